/*
 * Each test gets an empty texture cache and a freshly initialised device with no window, and the
 * cache is emptied again when the test ends.
 */
#include "tests/support/GraphicsFixture.h"

#include <stdexcept>

#include "engine/Texture.h"
#include "platform/testing.h"

void forgetTextures() {
    for (TextureEntry* entry : textureCache) {
        if (entry->texture)
            entry->texture->Release();
        delete entry;
    }
    textureCache.clear();
}

HeadlessGraphicsTest::HeadlessGraphicsTest() {
    forgetTextures();
    graphics.setWindow(nullptr, false, 1024, 768);
    graphics.init();
}

// This body runs before the graphics member is destroyed, so the cached textures are released
// while that object still exists.
HeadlessGraphicsTest::~HeadlessGraphicsTest() { forgetTextures(); }

void HeadlessGraphicsTest::writeSolidPng(const std::string& path, int width, int height, std::uint32_t argb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
    if (!platform::testing::writePng(path, width, height, pixels))
        throw std::runtime_error("cannot write " + path);
}

void HeadlessGraphicsTest::beginFrame(std::uint32_t clearColour) {
    graphics.getDevice()->BeginScene();
    graphics.getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 0.0f, 0);
}

/*
 * Checks how textures share loaded images through the global textureCache, and how one is drawn. A
 * texture looks its file up by lower-cased name; the first request loads the image and appends an
 * entry, and later ones take the same entry and raise its refCount. A failed load throws and
 * leaves no entry. Images are written into the test's own directory before a texture asks for
 * them.
 */
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Texture.h"
#include "platform/testing.h"
#include "tests/support/GraphicsFixture.h"

namespace {

using TextureCacheTest = HeadlessGraphicsTest;

TEST_F(TextureCacheTest, AMixedCaseFileIsFoundThroughItsLowerCaseNameAndLoadedOnce) {
    writeSolidPng("Images/FenceVertical.PNG", 6, 30, 0xFF806040);
    Texture first(&graphics, "images\\fenceVertical.png");
    EXPECT_STREQ(first.getName(), "images\\fencevertical.png");
    EXPECT_EQ(first.getImageWidth(), 6);
    EXPECT_EQ(first.getImageHeight(), 30);

    // Gone from the disk: a second request in any case is served from memory.
    std::filesystem::remove("Images/FenceVertical.PNG");
    Texture second(&graphics, "IMAGES\\FENCEVERTICAL.png");
    // Equal pointers show one shared entry and one Direct3D texture, not two equal copies.
    EXPECT_EQ(second.getEntry(), first.getEntry());
    EXPECT_EQ(second.getTexture(), first.getTexture());
    EXPECT_EQ(first.getEntry()->refCount, 2);
    EXPECT_EQ(textureCache.size(), 1u);
}

TEST_F(TextureCacheTest, EntriesKeepTheOrderOfFirstLoading) {
    writeSolidPng("images/a.png", 1, 1, 0xFFFFFFFF);
    writeSolidPng("images/b.png", 1, 1, 0xFFFFFFFF);
    Texture a(&graphics, "images\\a.png");
    Texture b(&graphics, "images\\b.png");
    Texture again(&graphics, "images\\A.png");
    ASSERT_EQ(textureCache.size(), 2u);
    // Asking for a.png again raises its count to 2 but does not move it behind b.png.
    EXPECT_EQ(textureCache.front()->name, "images\\a.png");
    EXPECT_EQ(textureCache.back()->name, "images\\b.png");
    EXPECT_EQ(textureCache.front()->refCount, 2);
    EXPECT_EQ(textureCache.back()->refCount, 1);
}

TEST_F(TextureCacheTest, AnImageThatCannotBeLoadedIsReportedAndNotCached) {
    scratch.write("images/broken.png", "no picture here");
    ASSERT_TRUE(platform::testing::writePngHeader("images\\huge.png", 1000000, 1000000));
    // Three ways to fail: no file, a file that is no PNG, and a valid header claiming a million
    // pixels each way. The message names the lower-cased file, not the name as requested.
    const std::pair<const char*, const char*> cases[] = {
        {"Images\\Missing.PNG", "Cannot create texture: images\\missing.png"},
        {"images\\Broken.png", "Cannot create texture: images\\broken.png"},
        {"images\\Huge.png", "Cannot create texture: images\\huge.png"},
    };
    for (const auto& [file, message] : cases) {
        try {
            Texture texture(&graphics, file);
            // Reached only if the constructor returned instead of throwing.
            ADD_FAILURE() << file << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_TRUE(textureCache.empty());
}

TEST_F(TextureCacheTest, SurfaceAndImageSizesComeFromTheFile) {
    writeSolidPng("images/wide.png", 100, 50, 0xFFFFFFFF);
    Texture texture(&graphics, "images\\wide.png");
    const TextureEntry& entry = *texture.getEntry();
    EXPECT_EQ(entry.imageWidth, 100);
    EXPECT_EQ(entry.imageHeight, 50);
    // The surface is not rounded up to powers of two, which would give 128 by 64.
    EXPECT_EQ(entry.surfaceWidth, 100);
    EXPECT_EQ(entry.surfaceHeight, 50);
}

TEST_F(TextureCacheTest, DrawingAtOnceReturnsTheBlitsResult) {
    writeSolidPng("images/dot.png", 2, 2, 0xFF00FF00);
    Texture texture(&graphics, "images\\dot.png");
    beginFrame();
    EXPECT_EQ(texture.draw(&graphics, 7, 9, 0xFFFFFFFF, 0.0f), S_OK);
    auto picture = platform::testing::readBackBuffer();
    // Two pixels from (7, 9) cover x 7 to 8 and y 9 to 10. The three black pixels lie just outside
    // the left, right and bottom edges, so a shift or stretch by one pixel shows.
    EXPECT_EQ(picture.at(6, 9), 0xFF000000u);
    EXPECT_EQ(picture.at(7, 9), 0xFF00FF00u);
    EXPECT_EQ(picture.at(8, 10), 0xFF00FF00u);
    EXPECT_EQ(picture.at(9, 10), 0xFF000000u);
    EXPECT_EQ(picture.at(8, 11), 0xFF000000u);

    // Without its quad buffer (released for a device reset) the blit fails, and so does the draw.
    graphics.releaseVertexBuffer();
    EXPECT_EQ(texture.draw(&graphics, 7, 9, 0xFFFFFFFF, 0.0f), E_FAIL);
    EXPECT_STREQ(graphics.getErrorText(), "Blit Failed");
}

}  // namespace

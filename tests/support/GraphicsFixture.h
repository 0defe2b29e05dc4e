// A drawing device without a window (the software renderer on an off-screen 1024 by 768
// picture) and an empty texture cache, for tests that load images and look at what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Graphics.h"
#include "tests/support/ScratchDirectory.h"

// Empties the texture cache, so that an image name of one test is not the image of another.
void forgetTextures();

class HeadlessGraphicsTest : public ScratchTest {
protected:
    HeadlessGraphicsTest();
    ~HeadlessGraphicsTest() override;

    // A w by h PNG of one colour in the working directory (the path as the game writes it).
    static void writeSolidPng(const std::string& path, int width, int height, std::uint32_t argb);

    // BeginScene and a clear to the colour.
    void beginFrame(std::uint32_t clearColour = 0xFF000000);

    Graphics graphics;
};

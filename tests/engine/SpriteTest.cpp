/*
 * Checks a Sprite by itself: its starting state, size, overlap tests, image switching, animation
 * ticks and the pixels it leaves on the back buffer. The tests write small images and
 * one-animation definitions to the scratch directory, then drive a sprite through loadSpriteFile,
 * setAnimation and animate, in that order. Images go through the fixture's texture cache, where
 * the newest entry is at the back, and the reference counts there show what a switch did. The
 * drawing tests call beginFrame first and read the back buffer afterwards.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "platform/testing.h"
#include "tests/support/Colours.h"
#include "tests/support/GraphicsFixture.h"

namespace {

using namespace colour;

class SpriteTest : public HeadlessGraphicsTest {
protected:
    // The 20 by 10 size is what the starting size and the rectangle edges below are worked out
    // from.
    SpriteTest() { writeSolidPng("images/sheep.png", 20, 10, white); }

    // A definition with one strip of `frames` frames, `steps` ticks each.
    void writeStripDefinition(const std::string& path, const std::string& strip, int frames, int steps = 1,
                              const std::string& repeat = "true") {
        std::string content = "<sprite animations=\"1\"><animation1 file=\"" + strip + "\" repeat=\"" + repeat +
                              "\" frames=\"" + std::to_string(frames) + "\">";
        // Frame tags are numbered from 1, while getCurrentFrame counts from 0: <frame4> is frame
        // 3.
        for (int i = 1; i <= frames; ++i)
            content += "<frame" + std::to_string(i) + " steps=\"" + std::to_string(steps) + "\"/>";
        scratch.write(path, content + "</animation1></sprite>");
    }
};

TEST_F(SpriteTest, ANewSprite) {
    Sprite sprite("sheep", &graphics, "images\\Sheep.png", false);
    // The starting x is 1, not 0 like y.
    EXPECT_EQ(sprite.getX(), 1);
    EXPECT_EQ(sprite.getY(), 0);
    EXPECT_EQ(sprite.getLayer(), 0);
    EXPECT_EQ(sprite.getScaleX(), 1.0f);
    EXPECT_EQ(sprite.getScaleY(), 1.0f);
    EXPECT_EQ(sprite.getRotation(), 0.0f);
    EXPECT_EQ(sprite.getColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(sprite.isVisible());
    EXPECT_EQ(sprite.getAnimationIndex(), 0);
    EXPECT_EQ(sprite.getCurrentFrame(), 0);
    EXPECT_FALSE(sprite.isAnimationFinished());
    EXPECT_EQ(sprite.getWidth(), 20);
    EXPECT_EQ(sprite.getHeight(), 10);
    EXPECT_STREQ(sprite.getName(), "sheep");
}

TEST_F(SpriteTest, NamesAreCopiedWhole) {
    // A name this long would show any cut to a short fixed buffer, and overwriting it afterwards
    // shows whether the sprite holds its own copy.
    std::string name(300, 'n');
    Sprite sprite(name.c_str(), &graphics, "images\\sheep.png", false);
    name.assign(300, 'x');
    EXPECT_EQ(std::string(sprite.getName()), std::string(300, 'n'));
}

TEST_F(SpriteTest, AnImageThatCannotBeLoadedFailsTheSprite) {
    try {
        Sprite sprite("wolf", &graphics, "Images\\Wolf.png", false);
        FAIL() << "made a sprite without its image";
    } catch (const std::runtime_error& error) {
        // The path comes back in lower case, although the sprite was given Images\Wolf.png.
        EXPECT_STREQ(error.what(), "Cannot create texture: images\\wolf.png");
    }
}

TEST_F(SpriteTest, AnAnimatedSpriteIsOneFrameWide) {
    writeSolidPng("images/walk.png", 130, 12, white);
    writeStripDefinition("sprites/walk.xml", "images\\walk.png", 4);
    Sprite sprite("walker", &graphics, "images\\sheep.png", true);
    sprite.loadSpriteFile("sprites\\walk.xml");
    sprite.setAnimation(0);
    // 130 / 4 is cut to 32, so the last 2 pixels of the strip belong to no frame.
    EXPECT_EQ(sprite.getWidth(), 32);
    EXPECT_EQ(sprite.getHeight(), 12);
    // Selecting the animation replaced the sheep image with the strip, the texture loaded last.
    EXPECT_EQ(sprite.getTexture(), textureCache.back()->texture);
}

TEST_F(SpriteTest, RectangleTests) {
    Sprite sprite("sheep", &graphics, "images\\sheep.png", false);
    sprite.setPosition(100, 50);  // covers x 100..120, y 50..60, edges included
    struct Case {
        int x1, y1, x2, y2;
        bool expected;
    };
    // Touching counts as overlap: a rectangle starting at x 120 hits and one at 121 misses. The
    // corners may come in either order.
    const Case cases[] = {
        {120, 55, 130, 56, true},   // touches the right edge
        {130, 56, 120, 55, true},   // the same, corners swapped
        {121, 55, 130, 56, false},  // just right of it
        {90, 40, 99, 49, false},    // above and left
        {90, 40, 100, 50, true},    // touches the top-left corner
        {110, 61, 111, 70, false},  // just below
        {105, 55, 105, 55, true},   // a point inside
        {0, 0, 1000, 1000, true},   // around it
    };
    for (const Case& c : cases)
        EXPECT_EQ(sprite.intersects(c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;

    Sprite other("other", &graphics, "images\\sheep.png", false);
    // The two sprites now share the single point 120,60, which is enough; one pixel further right
    // they are apart.
    other.setPosition(120, 60);
    EXPECT_TRUE(sprite.collides(&other));
    other.setPosition(121, 60);
    EXPECT_FALSE(sprite.collides(&other));
    EXPECT_FALSE(sprite.collides(nullptr));
}

TEST_F(SpriteTest, SwitchingImages) {
    writeSolidPng("images/Shorn.png", 4, 4, white);
    Sprite sprite("sheep", &graphics, "images\\sheep.png", false);
    TextureEntry* sheep = textureCache.front();

    // The name shown, as the cache keeps it: nothing happens.
    sprite.setTexture("images\\sheep.png");
    // Still the one reference the constructor took.
    EXPECT_EQ(sheep->refCount, 1);
    // Capital letters never equal the kept name: a fresh handle each call, the image loaded once.
    EXPECT_EQ(sprite.setTexture("images\\Shorn.png"), 0);
    EXPECT_EQ(sprite.setTexture("images\\Shorn.png"), 0);
    EXPECT_EQ(sprite.setTexture("images\\Shorn.png"), 0);
    ASSERT_EQ(textureCache.size(), 2u);
    // One reference for each of the three calls, all on a single entry: the sprite takes a new one
    // even when the image is already the one shown.
    EXPECT_EQ(textureCache.back()->refCount, 3);
    EXPECT_EQ(sprite.getWidth(), 4);

    // The load has to fail before the sprite gives up its current texture, or it would be left
    // with nothing to draw.
    EXPECT_THROW(sprite.setTexture("images\\missing.png"), std::runtime_error);
    // A failed switch keeps the image shown.
    EXPECT_EQ(sprite.getTexture(), textureCache.back()->texture);
}

TEST_F(SpriteTest, AnimationIndexesOutsideTheDefinitionThrow) {
    writeSolidPng("images/walk.png", 8, 2, white);
    writeStripDefinition("sprites/walk.xml", "images\\walk.png", 2);
    Sprite sprite("walker", &graphics, "images\\sheep.png", true);
    sprite.loadSpriteFile("sprites\\walk.xml");
    const std::string message =
        "Animation index specified for sprite walker is higher than the number of animations this sprite contains. "
        "You may simply need to increase the animation count in relevant sprite tag.";
    // With one animation only index 0 is valid. Index 1 equals the count, the first value past the
    // end, and -1 gets the same message although it is not too high.
    for (int index : {1, 2, -1}) {
        try {
            sprite.setAnimation(index);
            ADD_FAILURE() << "selected animation " << index;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message) << index;
        }
    }
    EXPECT_EQ(sprite.setAnimation(0), 0);
    EXPECT_EQ(sprite.getAnimationIndex(), 0);

    // The lowest count a definition can give leaves no valid index.
    scratch.write("sprites/none.xml", "<sprite animations=\"-2147483648\"/>");
    Sprite empty("empty", &graphics, "images\\sheep.png", true);
    // This count loads without an error, so the refusal has to come from setAnimation. A test of
    // the form index > count - 1 would overflow here, while comparing the index with the count
    // itself does not.
    empty.loadSpriteFile("sprites\\none.xml");
    EXPECT_THROW(empty.setAnimation(0), std::runtime_error);
}

TEST_F(SpriteTest, AnimationTicks) {
    writeSolidPng("images/walk.png", 8, 2, white);
    // Two frames of one tick, played once: the second effective tick wraps.
    writeStripDefinition("sprites/walk.xml", "images\\walk.png", 2, 1, "false");
    Sprite sprite("walker", &graphics, "images\\sheep.png", true);
    sprite.loadSpriteFile("sprites\\walk.xml");
    sprite.setAnimation(0);

    // Invisible, paused or not animated: nothing moves.
    sprite.hide();
    // An idle call returns 0, the same value as a tick that stays on frame 0. The frame check
    // further down confirms that none of these calls moved the sprite.
    EXPECT_EQ(sprite.animate(), 0);
    sprite.show();
    sprite.pauseAnimation();
    EXPECT_EQ(sprite.animate(), 0);
    sprite.resumeAnimation();
    Sprite still("still", &graphics, "images\\sheep.png", false);
    EXPECT_EQ(still.animate(), 0);
    EXPECT_EQ(sprite.getCurrentFrame(), 0);

    // Hidden on the tick that wraps; later ticks do nothing until it is shown again.
    sprite.setHideWhenDone(true);
    EXPECT_EQ(sprite.animate(), 1);
    EXPECT_EQ(sprite.getCurrentFrame(), 1);
    // The wrapping tick does three things at once: it goes back to frame 0, marks the animation
    // finished and hides the sprite.
    EXPECT_EQ(sprite.animate(), -1);
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_TRUE(sprite.isAnimationFinished());
    EXPECT_EQ(sprite.animate(), 0);
    EXPECT_EQ(sprite.getCurrentFrame(), 0);
    sprite.show();
    // Showing the sprite is enough to set it going again; being finished does not stop the ticks.
    EXPECT_EQ(sprite.animate(), 1);
}

TEST_F(SpriteTest, DrawingAtOnce) {
    writeSolidPng("images/dot.png", 2, 1, red);
    Sprite sprite("dot", &graphics, "images\\dot.png", false);
    sprite.setPosition(30, 40);
    beginFrame(background);
    sprite.hide();
    // Drawing a hidden sprite is a success that leaves the picture alone, not an error.
    EXPECT_EQ(sprite.drawNow(&graphics), S_OK);
    EXPECT_EQ(platform::testing::readBackBuffer().at(30, 40), background);
    sprite.show();
    EXPECT_EQ(sprite.drawNow(&graphics), S_OK);
    auto picture = platform::testing::readBackBuffer();
    EXPECT_EQ(picture.at(30, 40), red);
    EXPECT_EQ(picture.at(31, 40), red);
    // The image is 2 pixels wide, so x 32 is the first column past it.
    EXPECT_EQ(picture.at(32, 40), background);
    // drawNow draws through the graphics object's vertex buffer; without one it reports E_FAIL.
    graphics.releaseVertexBuffer();
    EXPECT_EQ(sprite.drawNow(&graphics), E_FAIL);
}

// A sprite drawn the way the frame draws it: frame f's rectangle of the strip, its scale,
// rotation, position and colour through the sprite object.
void drawAsTheFrameDoes(Graphics& graphics, const Sprite& sprite) {
    ID3DXSprite* spriteObject = nullptr;
    ASSERT_EQ(D3DXCreateSprite(graphics.getDevice(), &spriteObject), D3D_OK);
    const int width = sprite.getWidth();
    // Frames lie side by side, so frame 3 of a strip with 3-pixel frames starts at x 9. The max
    // keeps a negative frame number from giving a rectangle left of the texture.
    const int left = std::max(0, width * sprite.getCurrentFrame());
    // Right and bottom are exclusive: frame 3 takes columns 9 to 11.
    RECT source{left, 0, left + width, sprite.getHeight()};
    D3DXVECTOR2 scaling{sprite.getScaleX(), sprite.getScaleY()};
    D3DXVECTOR2 translation{static_cast<float>(sprite.getX()), static_cast<float>(sprite.getY())};
    spriteObject->Begin();
    // The null argument is the rotation centre, which makes the sprite turn about its top-left
    // corner.
    EXPECT_EQ(spriteObject->Draw(sprite.getTexture(), &source, &scaling, nullptr, sprite.getRotation(), &translation,
                                 sprite.getColor()),
              D3D_OK);
    // Drawing has to be closed with End before the object is released, and the pixels are read
    // only after that.
    spriteObject->End();
    spriteObject->Release();
}

TEST_F(SpriteTest, PixelsOfFrameThreeOfAStrip) {
    // Four frames of 3 by 2; frame 3 has a magenta texel, keyed out.
    std::vector<std::uint32_t> strip(12 * 2, green);
    // The strip is stored row by row, 12 texels each. Indexes 9 to 11 are frame 3's top row, and
    // 12 + 9 is the first texel of its bottom row.
    strip[9] = red;
    strip[10] = magenta;
    strip[11] = blue;
    strip[12 + 9] = white;
    ASSERT_TRUE(platform::testing::writePng("images/strip.png", 12, 2, strip));
    writeStripDefinition("sprites/strip.xml", "images\\strip.png", 4);
    Sprite sprite("strip", &graphics, "images\\strip.png", true);
    sprite.loadSpriteFile("sprites\\strip.xml");
    sprite.setAnimation(0);
    // At one tick per frame, three calls go from frame 0 to frame 3 without a wrap.
    sprite.animate();
    sprite.animate();
    sprite.animate();
    ASSERT_EQ(sprite.getCurrentFrame(), 3);
    sprite.setPosition(200, 100);

    beginFrame(background);
    drawAsTheFrameDoes(graphics, sprite);
    sprite.setPosition(200, 110);
    // The colour multiplies each texel. With red at zero, the red texel turns black and the white
    // one cyan, while blue and green stay as they are.
    sprite.setColor(0xFF00FFFF);  // no red
    drawAsTheFrameDoes(graphics, sprite);

    auto picture = platform::testing::readBackBuffer();
    // Reads `count` pixels to the right of x. The checks start at 199 and take 5, so they cover
    // the 3-pixel frame and one background pixel on either side, where texels of a neighbouring
    // frame would show.
    auto row = [&](int x, int y, int count) {
        std::vector<std::uint32_t> pixels;
        for (int i = 0; i < count; ++i)
            pixels.push_back(picture.at(x + i, y));
        return pixels;
    };
    // The background between red and blue is the magenta texel, which was keyed out and left the
    // picture untouched.
    EXPECT_EQ(row(199, 100, 5), (std::vector<std::uint32_t>{background, red, background, blue, background}));
    EXPECT_EQ(row(199, 101, 5), (std::vector<std::uint32_t>{background, white, green, green, background}));
    // The frame is 2 rows high, so the row below it must be all background.
    EXPECT_EQ(row(199, 102, 5), (std::vector<std::uint32_t>(5, background)));
    EXPECT_EQ(row(199, 110, 5), (std::vector<std::uint32_t>{background, 0xFF000000, background, blue, background}));
    EXPECT_EQ(row(199, 111, 5), (std::vector<std::uint32_t>{background, 0xFF00FFFF, green, green, background}));
}

}  // namespace

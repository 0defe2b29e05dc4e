/*
 * Checks how an XML definition becomes the animations of a Sprite, and which definitions are
 * refused. The tests write a definition to the scratch directory, load it into a sprite made from
 * the sheep image, and judge it by the sprite's size, its tick results and finished flag, or the
 * exception text. Loading does not select an animation, so tests that look at one call
 * setAnimation between loadSpriteFile and animate. The failures tried here, a missing file
 * included, share a single message.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/support/GraphicsFixture.h"

namespace {

class SpriteDefinitionTest : public HeadlessGraphicsTest {
protected:
    // The images the definitions name exist, so a failed load comes from the definition itself.
    // Frames of walk.png and eat.png are 4 pixels wide when cut in 3 and 2.
    SpriteDefinitionTest() {
        writeSolidPng("images/sheep.png", 8, 4, 0xFFFFFFFF);
        writeSolidPng("images/walk.png", 12, 4, 0xFFFFFFFF);
        writeSolidPng("images/eat.png", 8, 4, 0xFFFFFFFF);
    }

    // The loading message of a definition that cannot be read, or "" when it loads.
    std::string loadFailure(const std::string& content) {
        scratch.write("sprites/sheep.xml", content);
        // Made outside the try block, so a failure to load the image is not mistaken for a bad
        // definition.
        Sprite sprite("sheep", &graphics, "images\\sheep.png", true);
        try {
            sprite.loadSpriteFile("sprites\\sheep.xml");
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Being a std::string, it is compared with what() by content and not by pointer.
const std::string malformed = "Unable to load sprite: sprites\\sheep.xml. Sprite file is probably malformed!";

TEST_F(SpriteDefinitionTest, AnimationsLoadInNumberOrderWhereverTheyStand) {
    // The file is written as Sprites/Sheep.XML and loaded as sprites\sheep.xml, and Walk.png is
    // named with a capital: neither letter case nor the kind of slash may matter.
    scratch.write("Sprites/Sheep.XML", R"(<?xml version="1.0"?>
<sprite animations="2" name="ignored">
  <animation2 file="images\eat.png" repeat="false" times="2" frames="2">
    <frame2 steps="1"/>
    <frame1 steps="1"/>
  </animation2>
  <animation1 file="images\Walk.png" repeat="true" frames="3">
    <frame1 steps="2"/><frame2 steps="2"/><frame3 steps="2"/>
  </animation1>
</sprite>)");
    Sprite sprite("sheep", &graphics, "images\\sheep.png", true);
    sprite.loadSpriteFile("sprites\\sheep.xml");
    // The sprite keeps its image until its owner picks an animation, cut into the frames of animation 1.
    EXPECT_EQ(sprite.getWidth(), 8 / 3);
    sprite.setAnimation(0);
    EXPECT_EQ(sprite.getWidth(), 4);  // walk.png: 12 pixels in 3 frames
    EXPECT_EQ(sprite.getHeight(), 4);
    sprite.setAnimation(1);
    EXPECT_EQ(sprite.getWidth(), 4);  // eat.png: 8 pixels in 2 frames
    // Two frames of one tick each: the first tick shows frame 1, the second wraps and returns -1.
    // As `times` is 2, the animation counts as finished only at the second wrap.
    EXPECT_EQ(sprite.animate(), 1);
    EXPECT_EQ(sprite.animate(), -1);
    EXPECT_FALSE(sprite.isAnimationFinished());
    sprite.animate();
    EXPECT_EQ(sprite.animate(), -1);
    EXPECT_TRUE(sprite.isAnimationFinished());
}

TEST_F(SpriteDefinitionTest, RepeatIsOnlyTheLowerCaseWordTrue) {
    // An empty value still loads and means play once, whereas leaving the attribute out is
    // malformed, as MalformedDefinitions shows.
    const char* values[] = {"TRUE", "True", "yes", "1", ""};
    for (const char* value : values) {
        scratch.write("sprites/sheep.xml", std::string(R"(<sprite animations="1"><animation1 file="images\walk.png" repeat=")") +
                                               value + R"(" frames="1"><frame1 steps="1"/></animation1></sprite>)");
        Sprite sprite("sheep", &graphics, "images\\sheep.png", true);
        sprite.loadSpriteFile("sprites\\sheep.xml");
        sprite.setAnimation(0);
        // One frame of one tick wraps on the very first call.
        sprite.animate();
        // Without `times` a play-once animation is finished after its first wrap.
        EXPECT_TRUE(sprite.isAnimationFinished()) << value;
    }
}

TEST_F(SpriteDefinitionTest, NumbersReadAsFarAsTheirDigits) {
    // These read as 1 animation, 3 frames, and steps of 2, 0 and 1: leading blanks and a plus sign
    // are accepted, and text after the digits is dropped.
    scratch.write("sprites/sheep.xml", R"(<sprite animations=" 1 animation"><animation1 file="images\walk.png" repeat="true" frames="3 frames">
        <frame1 steps="2x"/><frame2 steps="none"/><frame3 steps="+1"/></animation1></sprite>)");
    Sprite sprite("sheep", &graphics, "images\\sheep.png", true);
    sprite.loadSpriteFile("sprites\\sheep.xml");
    sprite.setAnimation(0);
    // Frame 0 stays two ticks; frame 1 ("none" reads 0) and frame 2 one tick each.
    std::vector<int> results;
    for (int i = 0; i < 6; ++i)
        results.push_back(sprite.animate());
    // The first tick stays on frame 0 and returns 0, the next two reach frames 1 and 2, and the
    // fourth wraps. The wrapping tick counts as the first of frame 0's two, so frame 1 follows on
    // the next call.
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2, -1, 1, 2}));
}

TEST_F(SpriteDefinitionTest, MalformedDefinitions) {
    const std::string good = R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true" frames="1"><frame1 steps="1"/></animation1></sprite>)";
    // Most cases below are this definition with one thing changed. If it did not load, their
    // failures would prove nothing.
    ASSERT_EQ(loadFailure(good), "");
    // The last entry passes its length: 12 ASCII characters and the byte 0xD1, which opens a
    // two-byte UTF-8 character, so the text stops in the middle of it. The deeply nested entry
    // must end in the ordinary exception too, however deep the parser has to go.
    const std::string cases[] = {
        // animations says two, only one is there
        R"(<sprite animations="2"><animation1 file="images\walk.png" repeat="true" frames="1"><frame1 steps="1"/></animation1></sprite>)",
        // no sprite element
        R"(<sprites animations="1"/>)",
        // no animation count
        R"(<sprite><animation1 file="images\walk.png" repeat="true" frames="1"><frame1 steps="1"/></animation1></sprite>)",
        // no file, no repeat, no frames
        R"(<sprite animations="1"><animation1 repeat="true" frames="1"><frame1 steps="1"/></animation1></sprite>)",
        R"(<sprite animations="1"><animation1 file="images\walk.png" frames="1"><frame1 steps="1"/></animation1></sprite>)",
        R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true"><frame1 steps="1"/></animation1></sprite>)",
        // a frame missing or without steps
        R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true" frames="2"><frame1 steps="1"/></animation1></sprite>)",
        R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true" frames="1"><frame1/></animation1></sprite>)",
        // an animation needs at least one frame
        R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true" frames="0"></animation1></sprite>)",
        R"(<sprite animations="1"><animation1 file="images\walk.png" repeat="true" frames="-2"></animation1></sprite>)",
        // not XML
        R"(<sprite animations="1"><animation1)",
        // nested 60,000 deep, and a declaration that ends inside a UTF-8 character
        R"(<sprite animations="1">)" + repeated("<animation1>", 60000),
        std::string("<?xml><l v=\"\xD1", 13),
    };
    for (const std::string& content : cases)
        EXPECT_EQ(loadFailure(content), malformed) << content;
}

TEST_F(SpriteDefinitionTest, AMissingFileIsMalformedToo) {
    Sprite sprite("sheep", &graphics, "images\\sheep.png", true);
    // FAIL records the failure and returns from the test; it is not an exception that the catch
    // below would swallow.
    try {
        sprite.loadSpriteFile("sprites\\sheep.xml");
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), malformed);
    }
}

}  // namespace

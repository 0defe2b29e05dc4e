// The frame: what covers what, the log of a frame, waiting out a lost display, and frames that fail.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "platform/clock.h"
#include "platform/image.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/FontFixtures.h"

namespace {

// Runs single frames of a whole engine on the headless platform and checks them from outside: by
// the pixels presented, the log lines, the result of render, the ticks slept and the sound heard.
// The fixture's helpers write one-colour images and register them as sprites, menus, cursors or
// fonts, so that a pixel's colour names the thing drawn last there. Tests of the log call
// newLogLines just before the frame to drop what the setup wrote. Scripted platform failures and a
// display switched to lost drive the error paths, up to an engine that has given its device back.
constexpr DWORD white = 0xFFFFFFFF;
const std::string invalidCall = "-2005530516 (D3DERR_INVALIDCALL )";

class EngineFrameTest : public EngineTest {
protected:
    // A one-colour image of its own for each name: "images\<name>.png".
    Sprite* addSprite(const char* name, int x, int y, int layer, std::uint32_t colour, bool toFront = false,
                      int width = 100, int height = 40) {
        std::string file = std::string("images\\") + name + ".png";
        // Each name gets its own file, so a sprite's picture is not already decoded for another
        // one; the tests that count decoded pictures depend on this.
        writeImage(file, width, height, colour);
        Sprite* sprite = engine->addSprite(name, file.c_str(), toFront, false);
        sprite->setPosition(x, y);
        sprite->setLayer(layer);
        return sprite;
    }

    Menu* addMenu(const char* name, const char* optionFile, int x, int y, std::uint32_t colour) {
        writeImage("images\\menuBack.png", 20, 20, 0xFF202020);
        writeImage(optionFile, 100, 40, colour);
        Menu* menu = engine->addMenu(name, "images\\menuBack.png", "images\\menuBack.png", nullptr);
        // The option's image is what the tests look for: it lies at the menu's position and, at
        // 100 by 40, is larger than the 20 by 20 back image.
        menu->addOption(u"", nullptr, optionFile, nullptr, nullptr, nullptr, nullptr, white);
        menu->setPosition(x, y);
        return menu;
    }

    Sprite* addCursor(const char* name, int x, int y, std::uint32_t colour) {
        std::string file = std::string("images\\") + name + ".png";
        writeImage(file, 100, 40, colour);
        Sprite* cursor = engine->addCursor(name, file.c_str());
        // The engine does not delete its cursors, so the fixture has to, and it does so only after
        // the engine is gone.
        cursorsToFree.push_back(cursor);
        cursor->setPosition(x, y);
        return cursor;
    }

    // A font whose letters are 6-pixel white blocks (fonts\<name>.png, .dat, no index).
    BitmapFont* addFont(const std::string& name) {
        fonts::writeSheet("fonts\\" + name + ".png", 16, fonts::usualWidths());
        scratch.write("fonts/" + name + ".dat", fonts::bytesOf(fonts::usualWidths()));
        // The .idx file is never written, so the font maps the first 256 characters straight to
        // their glyphs, which is enough for the letters used here.
        return engine->addFont(("fonts\\" + name + ".png").c_str(), ("fonts\\" + name + ".dat").c_str(),
                               ("fonts\\" + name + ".idx").c_str());
    }

    // The frame that was presented, or an empty one.
    platform::testing::Picture renderCaptured(HRESULT expected) {
        // Capture is switched off and on again to start afresh. A frame kept from an earlier
        // render would otherwise pass for this one when the render presents nothing.
        platform::testing::capturePresentedFrames(false);
        platform::testing::capturePresentedFrames(true);
        EXPECT_EQ(engine->render(0), expected);
        return platform::testing::presentedFrame();
    }
};

// The comparison is tested in both directions, since a sort needs a strict order: for two equal
// sprites neither may come before the other.
TEST_F(EngineFrameTest, DrawOrderIsLayerThenTopEdge) {
    start();
    struct Case {
        int layerA, yA, layerB, yB;
        bool aFirst, bFirst;
    } cases[] = {
        {1, 500, 2, 0, true, false},      // the layer counts before the height
        {3, 50, 3, 100, true, false},     // within a layer, higher on the screen first
        {-1, 900, 0, -900, true, false},  // negative layers before layer 0
        {0, 10, 0, 10, false, false},     // equals keep their order
    };
    Sprite* a = addSprite("a", 0, 0, 0, white);
    Sprite* b = addSprite("b", 0, 0, 0, white);
    for (const Case& c : cases) {
        a->setLayer(c.layerA);
        a->setPosition(0, c.yA);
        b->setLayer(c.layerB);
        b->setPosition(0, c.yB);
        EXPECT_EQ(spriteDrawOrderLess(a, b), c.aFirst) << c.layerA << "," << c.yA;
        EXPECT_EQ(spriteDrawOrderLess(b, a), c.bFirst) << c.layerA << "," << c.yA;
    }
}

TEST_F(EngineFrameTest, SpritesThenMenusNewestOnTopThenTextByFontThenCursors) {
    start();
    // Each thing starts 10 pixels right of the one it must cover and reaches past all the
    // others, so the column 10 k + 5 (+ 2 for text) shows thing k only when everything after
    // it was drawn later. The additions go in a scrambled order on purpose.
    const std::uint32_t colours[] = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040, 0xFF505050,
                                     0xFF606060, 0xFF707070, 0xFFFF0000, 0xFF0000FF, 0xFF909090};
    // The sprites sort to mud (layer -1), piglet and pig (layer 0, y 10), sheep (layer 0, y 20)
    // and cloud (layer 200), whatever the order of these calls.
    addSprite("cloud", 40, 0, 200, colours[4]);
    addSprite("sheep", 30, 20, 0, colours[3]);
    addSprite("mud", 0, 20, -1, colours[0]);
    addSprite("pig", 20, 10, 0, colours[2]);
    // Piglet ties with pig in layer and y, so their order in the list decides. Added to the front,
    // it is drawn before pig although it comes later; without that it would cover pig, and column
    // 25 would show colours[1].
    addSprite("piglet", 10, 10, 0, colours[1], true);
    addCursor("hand", 90, 20, colours[9]);
    addMenu("older", "images\\older.png", 50, 20, colours[5]);
    addMenu("newer", "images\\newer.png", 60, 20, colours[6]);
    // The fonts are added small first and the labels big first. Text is drawn font by font, so the
    // small font's label still ends up under the big one's.
    BitmapFont* small = addFont("small");
    BitmapFont* big = addFont("big");
    std::u16string line(20, u'A');
    engine->addTextSprite(&line, big, 80, 28, colours[8], 1000);
    engine->addTextSprite(&line, small, 70, 28, colours[7], 1000);

    platform::testing::Picture frame = renderCaptured(S_OK);
    ASSERT_FALSE(frame.pixels.empty());
    for (int k = 0; k < 10; ++k) {
        // Row 30 crosses every thing: the sprites' tops lie between 0 and 20 and they are 40 high,
        // and the text starts at 28. For k = 3, column 35 is covered by mud, piglet, pig and
        // sheep, and sheep has to win.
        int x = 10 * k + (k == 7 || k == 8 ? 2 : 5);
        EXPECT_EQ(frame.at(x, 30), colours[k]) << "thing " << k;
    }
}

// A picture that hides the whole screen: the sprites drawn before it are neither drawn nor
// decoded while it hides them, and are once it does not; what comes after it shows on top.
TEST_F(EngineFrameTest, WhatAPictureOverTheWholeScreenHidesIsNotDrawn) {
    start();
    constexpr std::uint32_t grey = 0xFF808080;
    ASSERT_TRUE(platform::testing::writeJpeg("images\\publisher.jpg", 1024, 768,
                                             std::vector<std::uint32_t>(1024 * 768, grey)));
    Sprite* under = addSprite("under", 10, 10, 0, 0xFF00FF00);
    Sprite* cover = engine->addSprite("publisher", "images\\publisher.jpg", false, false);
    cover->setPosition(0, 0);
    cover->setLayer(5);
    addSprite("over", 300, 300, 5, 0xFFFF0000);
    addMenu("barn", "images\\barn.png", 500, 500, 0xFF0000FF);

    // Pictures are decoded when they are first drawn, not when they are added, so the growth of
    // this counter tells which of them a frame needed.
    std::size_t decoded = platform::image::picturesDecoded();
    platform::testing::Picture frame = renderCaptured(S_OK);
    ASSERT_FALSE(frame.pixels.empty());
    // The cover, the sprite over it and the menu's option.
    EXPECT_EQ(platform::image::picturesDecoded() - decoded, 3u);
    // Both points lie on the cover alone. They are compared with each other because JPEG is lossy
    // and need not give back the exact grey.
    EXPECT_EQ(frame.at(15, 15), frame.at(900, 100));
    EXPECT_EQ(frame.at(305, 305), 0xFFFF0000u);
    EXPECT_EQ(frame.at(505, 505), 0xFF0000FFu);

    cover->hide();
    decoded = platform::image::picturesDecoded();
    frame = renderCaptured(S_OK);
    // Only "under" is new to this frame; the sprite over the cover and the menu's option were
    // decoded in the frame before.
    EXPECT_EQ(platform::image::picturesDecoded() - decoded, 1u);
    EXPECT_EQ(frame.at(15, 15), 0xFF00FF00u);
    cover->show();
    frame = renderCaptured(S_OK);
    EXPECT_EQ(frame.at(15, 15), frame.at(900, 100));
    engine->deleteSprite(under);
    engine->deleteSprite(cover);

    // Pictures that do not quite hide the whole screen: what is under them is drawn.
    struct Case {
        const char* name;
        int x, y, width, height;
        float scaleY;
        DWORD colour;
        std::uint32_t corner;  // the picture's bottom-right pixel
    } cases[] = {
        {"seeThrough", 0, 0, 1024, 768, 1.0f, 0xFEFFFFFF, grey},
        {"moved", 0, 1, 1024, 768, 1.0f, white, grey},
        {"narrow", 0, 0, 1023, 768, 1.0f, white, grey},
        {"squashed", 0, 0, 1024, 768, 0.5f, white, grey},
        {"transparentPixel", 0, 0, 1024, 768, 1.0f, white, 0x00808080},
        {"keyedOut", 0, 0, 1024, 768, 1.0f, white, 0xFFFF00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* below = addSprite((std::string("below_") + c.name).c_str(), 10, 10, 0, 0xFF00FF00);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, grey);
        pixels.back() = c.corner;
        const std::string file = std::string("images\\") + c.name + ".png";
        ASSERT_TRUE(platform::testing::writePng(file, c.width, c.height, pixels));
        Sprite* almost = engine->addSprite(c.name, file.c_str(), false, false);
        almost->setPosition(c.x, c.y);
        almost->setLayer(1);
        almost->setScaleY(c.scaleY);
        almost->setColor(c.colour);
        decoded = platform::image::picturesDecoded();
        ASSERT_EQ(engine->render(0), S_OK);
        // The two are the almost covering picture and the sprite below it, both with files new to
        // this case. The red sprite and the menu are still there but were decoded earlier, so they
        // add nothing.
        EXPECT_EQ(platform::image::picturesDecoded() - decoded, 2u);
        engine->deleteSprite(below);
        engine->deleteSprite(almost);
    }
}

// Tells the lines that describe one drawn sprite from those that name the stages of a frame. rfind
// with position 0 can match only at the start of the line, so a label further along does not
// count.
bool isPropertyLine(const std::string& line) {
    for (const char* label : {"Sprite Properties:", "Name:", "vector.x:", "vector.y:", "vectorScale.x:",
                              "vectorScale.y:", "currentFrame:", "width:", "srcRect:", "color:", "rotate:"})
        if (line.rfind(label, 0) == 0)
            return true;
    return false;
}

TEST_F(EngineFrameTest, LoggedFrameNamesEachStageAndEachDrawnSprite) {
    start();
    Sprite* pig = addSprite("pig", -3, 7, 0, white, false, 20, 10);
    pig->setScaleX(1.5f);
    pig->setScaleY(0.25f);
    // The log prints the colour as an unsigned decimal: 0x80FFFFFF is 2164260863.
    pig->setColor(0x80FFFFFF);
    addSprite("sheep", 100, 100, 0, white);
    addSprite("hidden", 0, 0, 0, white)->hide();
    addMenu("barn", "images\\barn.png", 200, 200, white);
    addCursor("hand", 300, 300, white);
    newLogLines();
    ASSERT_EQ(engine->render(0), S_OK);

    std::istringstream log(newLogLines());
    std::string frameLines;
    std::string propertyLines;
    int properties = 0;
    for (std::string line; std::getline(log, line);) {
        if (isPropertyLine(line)) {
            ++properties;
            propertyLines += line + "\n";
        } else {
            frameLines += line + "\n";
        }
    }
    EXPECT_EQ(frameLines,
              "Beginning rendering.\nSorting sprites\nCreating DX Sprite Object\n"
              "Rendering sprite list.\nEnding sprite rendering.\n"
              "Rendering all menus\nRendering menu sprites\nRendering sprite list.\nEnding sprite rendering.\n"
              "Rending all fonts\n"
              "Rendering all cursors\nRendering sprite list.\nEnding sprite rendering.\n"
              "Ending scene.\nPresenting scene.\nReleasing Sprite object.\nReturning S_OK.\n");
    // Each drawn sprite logs 11 lines and four are drawn: pig, sheep, the menu's option and the
    // cursor. 4 * 11 = 44 leaves no room for the hidden sprite.
    EXPECT_EQ(properties, 44);
    // The search starts at 1 to skip the heading at 0 and find the second one, which cuts out the
    // first block. That is pig's, as its y of 7 sorts before the sheep's 100. Its width is the
    // unscaled 20 despite the scale of 1.5.
    EXPECT_EQ(propertyLines.substr(0, propertyLines.find("Sprite Properties:", 1)),
              "Sprite Properties:\nName:pig\nvector.x:-3\nvector.y:7\nvectorScale.x:1.5\nvectorScale.y:0.25\n"
              "currentFrame:0\nwidth:20\nsrcRect:0,0,20,10\ncolor:2164260863\nrotate:0\n");
    EXPECT_EQ(propertyLines.find("Name:hidden"), std::string::npos);
}

TEST_F(EngineFrameTest, AnimationStepsMoveOnlyWhatIsShownAndTheFrameCutsItsFrame) {
    start();
    writeImage("images\\walk.png", 256, 12, white);
    scratch.write("sprites/walk.xml",
                  "<sprite animations=\"1\"><animation1 file=\"images\\walk.png\" repeat=\"true\" frames=\"4\">"
                  "<frame1 steps=\"1\"/><frame2 steps=\"1\"/><frame3 steps=\"1\"/><frame4 steps=\"1\"/>"
                  "</animation1></sprite>");
    Sprite* shown = engine->addSprite("walker", "images\\walk.png", false, true);
    Sprite* hidden = engine->addSprite("sleeper", "images\\walk.png", false, true);
    for (Sprite* sprite : {shown, hidden}) {
        sprite->loadSpriteFile("sprites\\walk.xml");
        sprite->setAnimation(0);
    }
    hidden->hide();
    newLogLines();
    // With one step per frame, three calls go from frame 0 to 1, 2 and 3; a fourth would wrap
    // round. The engine logs each call once, not once per sprite.
    for (int step = 0; step < 3; ++step)
        engine->incrementAnimations();
    EXPECT_EQ(newLogLines(), "Incrementing animations.\nIncrementing animations.\nIncrementing animations.\n");
    EXPECT_EQ(shown->getCurrentFrame(), 3);
    EXPECT_EQ(hidden->getCurrentFrame(), 0);
    ASSERT_EQ(engine->render(0), S_OK);
    // The strip of 256 pixels holds four frames of 64, so frame 3 is cut from 3 * 64 = 192 to 256.
    EXPECT_NE(newLogLines().find("Name:walker\nvector.x:1\nvector.y:0\nvectorScale.x:1\nvectorScale.y:1\n"
                                 "currentFrame:3\nwidth:64\nsrcRect:192,0,256,12\n"),
              std::string::npos);
}

// What the engine logs when it lets go of everything that cannot survive a reset. A lost frame
// logs it in full even when the frame before was lost too, and so does the frame that tries the
// reset.
const char* const freeing =
    "Freeing volatile resources.\nReleasing back buffer.\nReleasing vertex buffer.\nDestroying bitmap fonts.\n"
    "Finished freeing volatile resources.\n";

TEST_F(EngineFrameTest, LostDisplayIsWaitedOutAndResetWithTheSoundHeld) {
    start();
    Sprite* pig = addSprite("pig", 0, 0, 0, 0xFF00FF00, false, 20, 20);
    std::u16string label = u"AAAA";
    engine->addTextSprite(&label, addFont("small"), 200, 200, 0xFFFF0000, 1000);
    platform::testing::writeWaveFile("sounds\\wind.wav", 44100, 1, std::vector<std::int16_t>(4000, 16384));
    Sample* wind = engine->addSample("sounds\\wind.wav", "wind", true);
    wind->play();
    // The wave is a constant 16384, half of the 16-bit full scale, so one value well inside the
    // rendered block is enough to tell playing from silence.
    auto sounding = [] {
        std::vector<float> heard = platform::testing::renderAudio(500);
        return !heard.empty() && std::fabs(heard[600]) > 0.1f;
    };
    ASSERT_TRUE(sounding());

    struct Step {
        bool lost;
        std::int64_t resetFailure;  // 0: Reset succeeds
        HRESULT result;
        Tick slept;
        std::string log;
        bool drawn;
        bool sound;
    };
    const std::string lost =
        std::string("Beginning rendering.\nDevice is lost and cannot be reset yet\nPausing all samples.\n") + freeing;
    // The steps build on each other, so their order matters: two lost frames, a reset that works,
    // a normal frame, a new loss, a reset that fails because the display is lost again, and one
    // that fails for good. A frame that resets draws nothing even when it succeeds; drawing starts
    // with the next one. A repeated loss counts as waiting and returns S_OK, while another error
    // returns E_FAIL. The sound resumes before the reset is tried, so it is heard after a failed
    // one as well.
    const Step steps[] = {
        {true, 0, S_OK, 500, lost, false, false},
        {true, 0, S_OK, 500, lost, false, false},
        {false, 0, renderDeviceReset, 0,
         std::string("Beginning rendering.\nDevice was lost, but we can reset it now\n") + freeing +
             "Resuming all samples.\nInitializing volatile resources.\n",
         false, true},
        {false, 0, S_OK, 0, "", true, true},
        {true, 0, S_OK, 500, lost, false, false},
        {false, D3DERR_DEVICELOST, S_OK, 0,
         std::string("Beginning rendering.\nDevice was lost, but we can reset it now\n") + freeing +
             "Resuming all samples.\n",
         false, true},
        {false, D3DERR_INVALIDCALL, E_FAIL, 0,
         std::string("Beginning rendering.\nDevice was lost, but we can reset it now\n") + freeing +
             "Resuming all samples.\nERROR: Error rendering: unable to reset the device. Error code: " + invalidCall +
             "\n",
         false, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        platform::testing::setDeviceLost(step.lost);
        // The failure is set up only for the steps that name one; 0 leaves Reset to succeed.
        if (step.resetFailure)
            platform::testing::failCall("IDirect3DDevice8::Reset", 1, step.resetFailure);
        // Each step the pig stands somewhere else, so a frame of this step shows it there.
        pig->setPosition(30 * index, 0);
        // The clock is the fixture's fake one, so this measures the wait the engine asked for: 500
        // ticks in a lost frame and none in the others.
        Tick before = GetTickCount();
        newLogLines();
        platform::testing::Picture frame = renderCaptured(step.result);
        EXPECT_EQ(GetTickCount() - before, step.slept);
        // An empty log means that the text is not compared. This is the case only for the normal
        // frame, which is checked by its pixels.
        if (!step.log.empty()) {
            EXPECT_EQ(newLogLines(), step.log);
        }
        // The pig is 20 wide and moves 30 a step, so its old and new places never overlap. In step
        // 4 it stands at 120 and is looked for at (125, 5).
        EXPECT_EQ(!frame.pixels.empty() && frame.at(30 * index + 5, 5) == 0xFF00FF00u, step.drawn);
        if (step.drawn) {
            // The font was made anew after the reset.
            EXPECT_EQ(frame.at(202, 202), 0xFFFF0000u);
        }
        EXPECT_EQ(sounding(), step.sound);
    }
    // The text of the last failed reset stays available to the caller, without the "ERROR: " that
    // the log puts before it.
    EXPECT_EQ(std::string(engine->getErrorText()),
              "Error rendering: unable to reset the device. Error code: " + invalidCall);
}

// One scripted failure in a frame of a sprite, a menu image and a cursor, in that order.
struct FrameFailure {
    const char* call;
    // Each list holds one picture to draw, so it makes one Begin and one Draw, and the count of
    // calls let through selects the list.
    int skip;  // calls that succeed first: 0 for the sprites, 1 for the menu images, 2 for the cursors
    HRESULT result;
    // The menu cases expect a text here as well, although their frame returns S_OK: the failure is
    // recorded but does not end the frame.
    const char* errorText;
    // The end of the frame's log, without the property lines. A failed Draw writes an "ERROR: "
    // line, while a failed Begin or sprite creation leaves only the error text.
    const char* lastLines;
    bool presented;
};

// GoogleTest finds this by its name and uses it to print the parameter of a failed case; a struct
// without it would be shown as raw bytes.
void PrintTo(const FrameFailure& c, std::ostream* out) { *out << c.call << " after " << c.skip; }

class EngineFrameFailureTest : public EngineFrameTest, public ::testing::WithParamInterface<FrameFailure> {};

TEST_P(EngineFrameFailureTest, FailureEndsTheFrameUnlessItIsAMenuImage) {
    const FrameFailure& c = GetParam();
    start();
    addSprite("pig", 0, 0, 0, 0xFF00FF00);
    addMenu("barn", "images\\barn.png", 200, 0, 0xFF0000FF);
    addCursor("hand", 400, 0, 0xFFFF0000);
    // Set up after the scene is built and just before the frame, so that the calls counted are
    // those of the frame.
    platform::testing::failCallAfter(c.call, c.skip);
    newLogLines();
    platform::testing::Picture frame = renderCaptured(c.result);
    EXPECT_STREQ(engine->getErrorText(), c.errorText);
    // The property lines of the drawn sprites are left out.
    std::istringstream lines(newLogLines());
    std::string log;
    for (std::string line; std::getline(lines, line);)
        if (!isPropertyLine(line))
            log += line + "\n";
    std::string last = c.lastLines;
    // The min keeps the start position from going below zero when the log is shorter than the
    // expected ending; the whole log is then compared and the difference shown.
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), last.size())), last);
    // A failure among the sprites or cursors ends the frame before it is presented, so there is no
    // picture to look at.
    ASSERT_EQ(!frame.pixels.empty(), c.presented);
    if (c.presented) {
        // The failed batch was closed: the cursors after it were drawn.
        EXPECT_EQ(frame.at(405, 5), 0xFFFF0000u);
        EXPECT_EQ(frame.at(5, 5), 0xFF00FF00u);
    }
    // What is drawn next is no concern of a failed frame, but nothing of the failure is kept.
    platform::testing::clearFailures();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EngineFrameFailureTest,
    ::testing::Values(
        FrameFailure{"D3DXCreateSprite", 0, E_FAIL, "Error rendering: unable to create the sprite renderer",
                     "Sorting sprites\nCreating DX Sprite Object\n", false},
        FrameFailure{"ID3DXSprite::Begin", 0, E_FAIL, "Error rendering: unable to begin sprite renderer ",
                     "Creating DX Sprite Object\nRendering sprite list.\n", false},
        FrameFailure{"ID3DXSprite::Draw", 0, E_FAIL,
                     "Error rendering: unable to blit sprite named pig. Error code: -2005530516 (D3DERR_INVALIDCALL )",
                     "Creating DX Sprite Object\nRendering sprite list.\nERROR: Error rendering: unable to blit "
                     "sprite named pig. Error code: -2005530516 (D3DERR_INVALIDCALL )\n",
                     false},
        FrameFailure{"ID3DXSprite::Begin", 1, S_OK, "Error rendering: unable to begin sprite renderer ",
                     "Rendering menu sprites\nRendering sprite list.\nRending all fonts\nRendering all cursors\n"
                     "Rendering sprite list.\nEnding sprite rendering.\nEnding scene.\nPresenting scene.\n"
                     "Releasing Sprite object.\nReturning S_OK.\n",
                     true},
        FrameFailure{"ID3DXSprite::Draw", 1, S_OK,
                     "Error rendering: unable to blit sprite named images\\barn.png. Error code: -2005530516 "
                     "(D3DERR_INVALIDCALL )",
                     "Rendering menu sprites\nRendering sprite list.\nERROR: Error rendering: unable to blit sprite "
                     "named images\\barn.png. Error code: -2005530516 (D3DERR_INVALIDCALL )\nRending all fonts\n"
                     "Rendering all cursors\nRendering sprite list.\nEnding sprite rendering.\nEnding scene.\n"
                     "Presenting scene.\nReleasing Sprite object.\nReturning S_OK.\n",
                     true},
        FrameFailure{"ID3DXSprite::Begin", 2, E_FAIL, "Error rendering: unable to begin sprite renderer ",
                     "Rendering all cursors\nRendering sprite list.\n", false},
        FrameFailure{"ID3DXSprite::Draw", 2, E_FAIL,
                     "Error rendering: unable to blit sprite named hand. Error code: -2005530516 (D3DERR_INVALIDCALL )",
                     "Rendering all cursors\nRendering sprite list.\nERROR: Error rendering: unable to blit sprite "
                     "named hand. Error code: -2005530516 (D3DERR_INVALIDCALL )\n",
                     false}));

TEST_F(EngineFrameTest, AfterTheErrorBoxNothingCanBeDrawn) {
    start();
    addSprite("pig", 0, 0, 0, white);
    engine->setErrorText("Error rendering: something broke");
    newLogLines();
    Tick before = GetTickCount();
    engine->displayErrorMessage();
    // The wait before the box runs on the fake clock and takes no real time.
    EXPECT_EQ(GetTickCount() - before, 1000u);
    EXPECT_EQ(newLogLines(), "Displaying error message Error rendering: something broke\n");
    ASSERT_EQ(platform::testing::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::testing::messageBoxes()[0].caption, "Engine Error");
    EXPECT_EQ(platform::testing::messageBoxes()[0].text, "Error rendering: something broke");

    EXPECT_FALSE(engine->isDeviceReady());
    // Rendering is tried twice because the state has to last: without a device each frame fails in
    // the same way, and none brings the device back.
    EXPECT_EQ(engine->render(0), E_FAIL);
    EXPECT_EQ(engine->render(0), E_FAIL);
}

// The fatal path: a frame fails, the error box gives the display back, and then the game is
// deleted with its fonts, menus and labels still listed. Nothing may reach the released device.
TEST_F(EngineFrameTest, AfterTheErrorBoxFontsAndMenusLeaveTheReleasedDeviceAlone) {
    start();
    BitmapFont* font = addFont("caption");
    writeImage("images\\menuBack.png", 20, 20, 0xFF202020);
    writeImage("images\\quit.png", 100, 40, white);
    Menu* menu = engine->addMenu("title", "images\\menuBack.png", "images\\menuBack.png", nullptr);
    // The option uses the font too, so the menu and the label both depend on it when the device
    // goes.
    menu->addOption(u"Quit", nullptr, "images\\quit.png", nullptr, nullptr, nullptr, font, white);
    std::u16string cash = u"Cash";
    engine->addTextSprite(&cash, font, 10, 10, white, 500);
    addSprite("pig", 0, 0, 0, white);
    platform::testing::failCall("ID3DXSprite::Begin");
    // The failure comes from a real frame rather than from setErrorText, so the engine is left as
    // a broken frame leaves it when the box releases the device.
    ASSERT_EQ(engine->render(0), E_FAIL);
    engine->displayErrorMessage();

    // Drawing afterwards reaches nothing and fails where it can tell.
    menu->draw(0, 0);
    // begin() and end() still report success without a device, so their result does not tell that
    // nothing can be drawn. The null vertices do, and they have to be checked before they are
    // read.
    EXPECT_TRUE(font->begin());
    font->drawText(u"Cash", 0, 0, white, 1, 500);
    EXPECT_EQ(font->queuedVertices(), nullptr);
    EXPECT_TRUE(font->end());
    EXPECT_EQ(engine->render(0), E_FAIL);
    // The engine is destroyed here with its menu, font and label still listed, and getting through
    // it is the check. It has to come last, because the font and menu pointers are the engine's
    // and are not to be used after it.
    engine.reset();
}

}  // namespace

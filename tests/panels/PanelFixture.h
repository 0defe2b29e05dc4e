// A started headless engine over a copy of the game's assets, with the game's settings read
// from that copy: the ground on which a panel is built and pressed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/GraphicsFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/ScratchDirectory.h"

class PanelTest : public ScratchTest {
protected:
    PanelTest() {
        std::filesystem::copy(PIGS_ASSETS_DIR, scratch.path(), std::filesystem::copy_options::recursive);
        forgetTextures();
        platform::testing::useFakeClock(1000);
        // The game's settings are read once per process; a test reads this copy's afresh.
        Settings::instance().loadConfig();
        engine = std::make_unique<Engine>();
        EXPECT_EQ(engine->init(GetModuleHandleA(nullptr)), S_OK);
    }
    ~PanelTest() override {
        engine.reset();
        forgetTextures();
    }

    BitmapFont* bodyFont() {
        if (!font)
            font = engine->addFont("fonts\\en\\bodytext.png", "fonts\\en\\bodytext.dat", "fonts\\en\\bodytext.idx");
        return font;
    }
    Sample* clickSound() { return engine->addSample("sounds\\smoothbutton.wav", "sounds\\smoothbutton.wav", false); }

    // One frame: besides drawing, it lays the menus' options out where presses find them.
    void frame() { ASSERT_GE(engine->render(0), 0); }
    // One frame over a full-screen picture (frames are not cleared: the game always draws its
    // whole background), and the picture it drew.
    platform::testing::Picture drawn() {
        if (!backdrop) {
            backdrop = engine->addSprite("backdrop", "images\\titleBackground.jpg", false, false);
            backdrop->setLayer(-100);
        }
        frame();
        return platform::testing::readBackBuffer();
    }
    // Where two pictures of the same size differ: "" when nowhere, else the count of pixels and
    // the rectangle around them.
    static std::string difference(const platform::testing::Picture& a, const platform::testing::Picture& b) {
        return pictureDifference(a, b);
    }

    // A press on the middle of a menu's option, as the pointer handler passes it on.
    static int middleX(const Menu& menu, int option) {
        const Sprite* image = menu.getOption(option)->normalImage.get();
        return image->getX() + image->getWidth() / 2;
    }
    static int middleY(const Menu& menu, int option) {
        const Sprite* image = menu.getOption(option)->normalImage.get();
        return image->getY() + image->getHeight() / 2;
    }

    // Replaces a picture of the copied assets by a w by h one of one colour.
    static void writeImage(const std::string& path, int width, int height, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
        ASSERT_TRUE(platform::testing::writePng(path, width, height, pixels));
    }

    // The configuration file's element, attributes as given.
    void writeConfig(const std::string& attributes) {
        scratch.write("data/config.xml", "<config " + attributes + " />");
    }
    // The game switches to the language; its string table stays the one it read.
    void useLanguage(const std::string& code) {
        writeConfig(R"(showTips="true" logging="false" mode="none" language=")" + code + R"(")");
        Settings::instance().loadConfig();
    }

    std::unique_ptr<Engine> engine;

private:
    BitmapFont* font = nullptr;
    Sprite* backdrop = nullptr;
};

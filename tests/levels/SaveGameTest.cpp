/*
 * Checks what saving writes and what loading brings back, by way of three four-byte files for
 * level, difficulty and money. Some tests set up a running game, save it and read the raw bytes;
 * others lay the files down themselves and load them. The load tests then compare the HUD, cash
 * and mode with the saved values, or expect one error message when the save or the game data is
 * unusable.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "game/Dollar.h"
#include "game/Settings.h"
#include "game/panels/Hud.h"
#include "tests/levels/LevelsFixture.h"

namespace {

class SaveGameTest : public LevelsTest {
protected:
    void SetUp() override {
        // The tips dialog that a new game may open is left out unless a test wants it.
        scratch.write("data/config.xml", R"(<config showTips="false" logging="false" mode="none" language="en" />)");
        LevelsTest::SetUp();
    }

    // Counts up from the reset level, so playLevel(4) calls nextLevel four times and is saved as
    // 4.
    void playLevel(int level, bool timed = true) {
        app().hud->resetLevel();
        for (int i = 0; i < level; ++i)
            app().hud->nextLevel();
        app().hud->setTimed(timed);
    }

    // Returns an empty string when the load succeeds; an exception other than a runtime_error goes
    // on to the test.
    std::string loadError() {
        try {
            app().loadGame();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(SaveGameTest, TheThreeFilesByteForByte) {
    startPlaying();
    playLevel(4);
    app().difficulty = 0.75f;
    app().cash = 1234;
    app().saveGame();
    // The length is given because the literals hold zero bytes, at which a plain C string would
    // end. The order is little-endian: 1234 is 0x04D2, stored as D2 04 00 00, and 0.75f is
    // 0x3F400000.
    EXPECT_EQ(readSaveFile("level.sav"), std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(readSaveFile("diff.sav"), std::string("\x00\x00\x40\x3F", 4));
    EXPECT_EQ(readSaveFile("money.sav"), std::string("\xD2\x04\x00\x00", 4));

    // An untimed game is saved as level -1, over the old set.
    app().hud->setTimed(false);
    app().saveGame();
    EXPECT_EQ(readSaveFile("level.sav"), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_TRUE(app().hasSavedGame());
}

TEST_F(SaveGameTest, CoinsStillFlyingAreSaved) {
    startPlaying();
    playLevel(2);
    app().cash = 100;
    app().addDollar(50, 500, 500);
    app().addDollar(25, 300, 300);
    app().saveGame();
    // 100 in cash plus the flying 50 and 25. The list must then be empty, or the coins could be
    // counted again.
    EXPECT_EQ(readSaveFile("money.sav"), bytes(175u));
    EXPECT_TRUE(app().dollars.empty());
}

TEST_F(SaveGameTest, ResumingStartsTheSavedLevelAfresh) {
    scratch.write("data/goals.txt", "500\r\n600\r\n700\r\n800\r\n900\r\n");
    struct Case {
        int saved;
        float difficulty;
        int level;
        bool timed;
        int goal;
    };
    // The goal is the file's goal scaled by the difficulty once.
    for (const Case& c : {Case{4, 1.25f, 4, true, 1000}, Case{1, 1.25f, 1, true, 625}, Case{2, 0.75f, 2, true, 450},
                          Case{-1, 1.0f, 3, false, 700}}) {
        SCOPED_TRACE(c.saved);
        writeSave(c.saved, c.difficulty, 777);
        app().loadGame();
        EXPECT_EQ(app().hud->getLevel(), c.level);
        EXPECT_EQ(app().hud->isTimed(), c.timed);
        EXPECT_EQ(app().hud->getGoal(), c.goal);
        EXPECT_EQ(app().difficulty, c.difficulty);
        EXPECT_EQ(app().cash, 777);
        EXPECT_EQ(app().mainMenu, nullptr);
        EXPECT_FALSE(app().paused);
        EXPECT_EQ(app().mode, modePointer);
        // The saved game stays until the game is saved again or left.
        EXPECT_TRUE(app().hasSavedGame());
    }
}

TEST_F(SaveGameTest, ASavedGameComesBack) {
    startPlaying();
    playLevel(6);
    app().difficulty = 1.25f;
    app().cash = 2500;
    app().saveGame();
    app().returnToTitle();
    app().loadGame();
    EXPECT_EQ(app().hud->getLevel(), 6);
    EXPECT_EQ(app().difficulty, 1.25f);
    EXPECT_EQ(app().cash, 2500);
    EXPECT_FALSE(app().paused);
}

TEST_F(SaveGameTest, ASaveThatWentBadBeforeTheLoad) {
    writeSaveFile(saveFolder(), "level.sav", bytes(4u));
    writeSaveFile(saveFolder(), "diff.sav", bytes(1.0f));
    // Two bytes where four are needed.
    writeSaveFile(saveFolder(), "money.sav", "12");
    EXPECT_EQ(loadError(), "Unable to load save game.");

    // The save is whole this time, so the failure comes from the missing levels file.
    writeSave(4, 1.0f, 300);
    std::filesystem::remove("data/levels.xml");
    EXPECT_EQ(loadError(), "Unable to load save game.");
}

}  // namespace

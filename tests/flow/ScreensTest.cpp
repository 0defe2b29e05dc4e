// What each screen of the game's flow shows and plays: the main menu's pictures on the title,
// pause and game-over screens, the tune heard on each screen from the title to the next level, and
// what the store after the tutorial's level plays as it hands the player's game over.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/MenuOption.h"
#include "engine/Sprite.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/ScoreCard.h"
#include "platform/bass.h"
#include "platform/testing.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

// The screens a player reaches, in the order of a game: each way there starts from nothing.
enum class Screen { title, pauseMenu, levelOne, scoreCard, store, levelTwo, gameOver };

class ScreensTest : public FlowTest {
protected:
    void reach(Screen screen) {
        playNormalGameOr(screen == Screen::title);
        if (screen == Screen::title || screen == Screen::levelOne)
            return;
        if (screen == Screen::pauseMenu) {
            escape();
            return;
        }
        if (screen == Screen::gameOver) {
            app().cash = 100;
            runClockOut();
            ASSERT_EQ(app().mode, modeGameOver);
            return;
        }
        app().cash = 2000;
        runClockOut();
        ASSERT_NE(app().scoreCard, nullptr);
        if (screen == Screen::scoreCard)
            return;
        pass();
        pressMiddleOf(PanelProbe::continueMenu(*app().scoreCard));
        ASSERT_EQ(app().mode, modeStore);
        if (screen == Screen::store)
            return;
        pass();
        pressMiddleOf(PanelProbe::nextLevelMenu(*app().generalStore));
        ASSERT_EQ(app().mode, modePointer);
    }

private:
    void playNormalGameOr(bool titleOnly) {
        markTutorialPlayed();
        start();
        if (!titleOnly)
            newGameFromTitle(1);
    }
    void pressMiddleOf(const Menu& menu) {
        const Sprite* button = menu.getOption(0)->normalImage.get();
        click(button->getX() + button->getWidth() / 2, button->getY() + button->getHeight() / 2);
    }
};

// The main menu of each screen: its options' pictures, normal (also selected and disabled) and
// under the pointer.
struct MenuRow {
    const char* name;
    Screen screen;
    std::vector<std::string> options;
};

void PrintTo(const MenuRow& row, std::ostream* out) { *out << row.name; }

class MenuPicturesTest : public ScreensTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(MenuPicturesTest, EachScreensMenuShowsItsOwnOptions) {
    reach(GetParam().screen);
    const Menu* menu = app().mainMenu;
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string>& options = GetParam().options;
    ASSERT_EQ(menu->getOptionCount(), static_cast<int>(options.size()));
    for (int index = 0; index < menu->getOptionCount(); ++index) {
        const MenuOption* option = menu->getOption(index);
        const std::string normal = "images\\mainMenu\\en\\mainMenu" + options[index] + ".png";
        const std::string hover = "images\\mainMenu\\en\\mainMenu" + options[index] + "Selected.png";
        EXPECT_TRUE(shows(option->normalImage.get(), normal.c_str())) << normal;
        EXPECT_TRUE(shows(option->selectedImage.get(), normal.c_str())) << normal;
        EXPECT_TRUE(shows(option->disabledImage.get(), normal.c_str())) << normal;
        EXPECT_TRUE(shows(option->hoverImage.get(), hover.c_str())) << hover;
    }
}

const MenuRow menuRows[] = {
    {"title", Screen::title, {"Play", "Instructions", "Quit"}},
    {"pause", Screen::pauseMenu, {"Play", "MainMenu", "Quit"}},
    {"gameOver", Screen::gameOver, {"PlayAgain", "MainMenu", "Quit"}},
};

INSTANTIATE_TEST_SUITE_P(Each, MenuPicturesTest, ::testing::ValuesIn(menuRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The tunes, each replaced by a steady level of its own, a power of two: what the speakers play
// is the sum of the tunes that sound, and tells which they are.
struct Tune {
    const char* file;
    bool looped;
};
const Tune tunes[] = {{"music\\tillowen.ogg", true},
                      {"music\\barnyard blues.ogg", true},
                      {"music\\farm fresh.ogg", true},
                      {"music\\gameover.ogg", false},
                      {"music\\farmfare.ogg", false}};
constexpr int tuneCount = sizeof tunes / sizeof tunes[0];
constexpr int tuneRate = 8000;
constexpr int levelStep = 1024;

class ListeningTest : public ScreensTest {
protected:
    ListeningTest() {
        // A tune that does not loop lasts long enough to be heard on its screen.
        for (int k = 0; k < tuneCount; ++k) {
            const int seconds = tunes[k].looped ? 1 : 60;
            platform::testing::writeWaveFile(tunes[k].file, tuneRate, 1,
                                             std::vector<std::int16_t>(tuneRate * seconds, levelStep << k));
        }
        // The rooster's crow, half a second at a steady level below the tunes': up to three crows
        // at once leave the tunes told apart. The buttons click in silence.
        platform::testing::writeWaveFile("sounds\\rooster.wav", tuneRate, 1,
                                         std::vector<std::int16_t>(tuneRate / 2, levelStep / 4));
        platform::testing::writeWaveFile("sounds\\smoothbutton.wav", tuneRate, 1,
                                         std::vector<std::int16_t>(tuneRate / 10, 0));
    }

    // What the speakers play in the next few milliseconds: the tunes by file, and the level of the
    // rest, the rooster's crows, in steps of a sixteen-bit sample.
    struct Heard {
        std::vector<std::string> tunes;
        long crowing = 0;
    };
    static Heard hearNow() {
        const std::vector<float> heard = platform::testing::renderAudio(2000);
        std::vector<float> left;
        for (std::size_t i = 0; i < heard.size(); i += 2)
            left.push_back(heard[i]);
        std::sort(left.begin(), left.end());
        const long level = std::lround(left[left.size() / 2] * 32768.0f);
        Heard now;
        for (int k = 0; k < tuneCount; ++k)
            if ((level / levelStep) & (1L << k))
                now.tunes.push_back(tunes[k].file);
        now.crowing = level % levelStep;
        return now;
    }

    // The tunes heard now, by file, once the short sounds of the last clicks have died away.
    static std::vector<std::string> tunesHeard() {
        platform::testing::renderAudio(88200);
        return hearNow().tunes;
    }
};

struct TuneRow {
    const char* name;
    Screen screen;
    const char* tune;
};

void PrintTo(const TuneRow& row, std::ostream* out) { *out << row.name; }

class TunesTest : public ListeningTest, public ::testing::WithParamInterface<TuneRow> {};

TEST_P(TunesTest, EachScreenPlaysItsOwnTune) {
    reach(GetParam().screen);
    // The game plays its music at volume 0; the test turns it up.
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    EXPECT_EQ(tunesHeard(), std::vector<std::string>{GetParam().tune});
}

const TuneRow tuneRows[] = {
    {"title", Screen::title, "music\\tillowen.ogg"},
    {"levelOne", Screen::levelOne, "music\\barnyard blues.ogg"},
    {"wonLevel", Screen::scoreCard, "music\\farmfare.ogg"},
    {"store", Screen::store, "music\\tillowen.ogg"},
    {"levelTwo", Screen::levelTwo, "music\\farm fresh.ogg"},
    {"gameOver", Screen::gameOver, "music\\gameover.ogg"},
};

INSTANTIATE_TEST_SUITE_P(Each, TunesTest, ::testing::ValuesIn(tuneRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The store after the tutorial's level hands the player's game over as a game starts: the rooster
// crows once, as at the start of the tutorial's game, the store's tune stops, and the level's tune
// waits for the OK of the game's tips.
TEST_F(ListeningTest, TheTutorialsStoreHandsOverWithOneCrow) {
    configure(true, false);
    markTutorialPlayed();
    start();
    // The game plays its music at volume 0; the test turns it up.
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    clickOption(app().mainMenu, 1);
    ASSERT_NE(app().tutorial, nullptr);
    const long oneCrow = hearNow().crowing;
    ASSERT_GT(oneCrow, 0);
    ASSERT_NO_FATAL_FAILURE(winIntoTheStore());
    platform::testing::renderAudio(88200);

    GameTest::clickOption(&PanelProbe::nextLevelMenu(*app().generalStore), 0);
    ASSERT_EQ(app().tutorial, nullptr);
    ASSERT_NE(app().tipsDialog, nullptr);
    const Heard handOver = hearNow();
    EXPECT_EQ(std::lround(static_cast<double>(handOver.crowing) / oneCrow), 1) << "crows heard at once";
    EXPECT_EQ(handOver.tunes, std::vector<std::string>{});

    closeTips();
    EXPECT_EQ(tunesHeard(), std::vector<std::string>{"music\\farm fresh.ogg"});
}

}  // namespace

// What each screen of the game's flow shows and plays: the main menu's pictures on the title,
// pause and game-over screens, and the tune heard on each screen from the title to the next level.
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

struct TuneRow {
    const char* name;
    Screen screen;
    const char* tune;
};

void PrintTo(const TuneRow& row, std::ostream* out) { *out << row.name; }

class TunesTest : public ScreensTest, public ::testing::WithParamInterface<TuneRow> {
protected:
    TunesTest() {
        // A tune that does not loop lasts long enough to be heard on its screen.
        for (int k = 0; k < tuneCount; ++k) {
            const int seconds = tunes[k].looped ? 1 : 60;
            platform::testing::writeWaveFile(tunes[k].file, tuneRate, 1,
                                             std::vector<std::int16_t>(tuneRate * seconds, levelStep << k));
        }
    }

    // The tunes heard now, by file, once the short sounds of the last clicks have died away.
    std::vector<std::string> tunesHeard() {
        platform::testing::renderAudio(88200);
        const std::vector<float> heard = platform::testing::renderAudio(2000);
        std::vector<float> left;
        for (std::size_t i = 0; i < heard.size(); i += 2)
            left.push_back(heard[i]);
        std::sort(left.begin(), left.end());
        const long level = std::lround(left[left.size() / 2] * 32768.0f / levelStep);
        std::vector<std::string> files;
        for (int k = 0; k < tuneCount; ++k)
            if (level & (1L << k))
                files.push_back(tunes[k].file);
        return files;
    }
};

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

}  // namespace

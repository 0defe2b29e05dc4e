// How the window tests watch the screen, on screenshots the test makes up: a screenshot that
// cannot be read or is not of the whole screen fails the watch, whether it waits for a screen or
// makes sure a dialog stays away; a dialog that comes is seen; a screen is looked at again and
// again until it comes or the time is up; on a screen of another size, the game's picture is
// looked for scaled, between black bars.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/window/Desktop.h"
#include "tests/window/ExpectedScreen.h"
#include "tests/window/ScreenWatch.h"

namespace {

// The tips dialog's OK button, where the game puts it.
const char* const okButton = "images\\OKButtonTutorial.png";
constexpr int okX = 636;
constexpr int okY = 503;

desktop::Screenshot blankScreen() {
    desktop::Screenshot shot;
    shot.width = 1024;
    shot.height = 768;
    shot.pixels.assign(static_cast<std::size_t>(shot.width) * shot.height, 0x000000);
    return shot;
}

// The blank screen with the OK button drawn on it.
desktop::Screenshot screenWithTheButton() {
    platform::image::Image button;
    const std::filesystem::path file = std::filesystem::path(PIGS_ASSETS_DIR) / "images" / "OKButtonTutorial.png";
    if (platform::image::decodeFile(file.string(), button) != platform::image::DecodeResult::ok)
        throw std::runtime_error("cannot read " + file.string());
    desktop::Screenshot shot = blankScreen();
    for (int y = 0; y < button.height; ++y)
        for (int x = 0; x < button.width; ++x)
            shot.pixels[static_cast<std::size_t>(okY + y) * shot.width + okX + x] =
                button.pixels[static_cast<std::size_t>(y) * button.width + x] & 0xFFFFFF;
    return shot;
}

// The 1024x768 picture on a screen of another size, scaled as the full-screen game shows it
// at (left, top), each screen pixel taking the picture's pixel under its centre; `bar` around it.
desktop::Screenshot onScreen(const desktop::Screenshot& picture, int width, int height, float scale, int left,
                             int top, std::uint32_t bar) {
    desktop::Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.assign(static_cast<std::size_t>(width) * height, bar);
    for (int y = top; y < height; ++y)
        for (int x = left; x < width; ++x) {
            const int pictureX = static_cast<int>((x - left + 0.5f) / scale);
            const int pictureY = static_cast<int>((y - top + 0.5f) / scale);
            if (pictureX < picture.width && pictureY < picture.height)
                shot.pixels[static_cast<std::size_t>(y) * width + x] = picture.at(pictureX, pictureY);
        }
    return shot;
}

void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

using Shot = std::function<desktop::Screenshot(const std::string& file)>;

class ScreenWatchTest : public ::testing::Test {
protected:
    ScreenWatchTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pigs-screen-watch-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        button.place(okButton, okX, okY);
    }
    ~ScreenWatchTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A watch whose screenshots are these, one per look, the last one again once they run out.
    ScreenWatch watchOf(std::vector<Shot> shots, GameView view = GameView()) {
        return ScreenWatch(
            folder,
            [this, shots](const std::string& file) {
                const std::size_t index = looks < shots.size() ? looks : shots.size() - 1;
                ++looks;
                return shots[index](file);
            },
            [this] { return running; }, view);
    }

    std::filesystem::path folder;
    ExpectedScreen button{PIGS_ASSETS_DIR};
    std::size_t looks = 0;
    bool running = true;
};

const Shot blank = [](const std::string&) { return blankScreen(); };
const Shot withTheButton = [](const std::string&) { return screenWithTheButton(); };

struct UnreadableRow {
    const char* name;
    Shot shot;
    const char* problem;  // what the failure says
};

void PrintTo(const UnreadableRow& row, std::ostream* out) { *out << row.name; }

class UnreadableScreenshotTest : public ScreenWatchTest, public ::testing::WithParamInterface<UnreadableRow> {};

TEST_P(UnreadableScreenshotTest, FailsTheWatch) {
    const UnreadableRow& row = GetParam();
    ScreenWatch waiting = watchOf({row.shot});
    EXPECT_FALSE(waiting.waitFor("new-game", button, 5000));
    ASSERT_EQ(waiting.failures().size(), 1u);
    EXPECT_EQ(waiting.failures()[0].rfind("new-game: ", 0), 0u) << waiting.failures()[0];
    EXPECT_NE(waiting.failures()[0].find(row.problem), std::string::npos) << waiting.failures()[0];
    EXPECT_EQ(looks, 1u) << "a screenshot that says nothing is not waited past";

    // Nothing is seen on it, so it cannot tell that a dialog stayed away.
    looks = 0;
    ScreenWatch watching = watchOf({blank, row.shot});
    EXPECT_FALSE(watching.staysAway("second-tip", button, 5000));
    ASSERT_EQ(watching.failures().size(), 1u);
    EXPECT_EQ(watching.failures()[0].rfind("second-tip: ", 0), 0u) << watching.failures()[0];
    EXPECT_NE(watching.failures()[0].find(row.problem), std::string::npos) << watching.failures()[0];
    EXPECT_EQ(looks, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Screenshots, UnreadableScreenshotTest,
    ::testing::Values(
        UnreadableRow{"CutShort",
                      [](const std::string& file) {
                          writeFile(file, "P6\n1024 768\n255\n" + std::string(300, '\x7f'));
                          return desktop::readScreenshot(file);
                      },
                      "cannot be read: the screenshot"},
        UnreadableRow{"NotAPicture",
                      [](const std::string& file) {
                          writeFile(file, "import: unable to open X server\n");
                          return desktop::readScreenshot(file);
                      },
                      "cannot be read: the screenshot"},
        UnreadableRow{"NotTaken",
                      [](const std::string&) -> desktop::Screenshot {
                          throw std::runtime_error("`import` failed (status 1)");
                      },
                      "cannot be read: `import` failed"},
        UnreadableRow{"OfAnotherSize",
                      [](const std::string& file) {
                          writeFile(file, "P6\n800 600\n255\n" + std::string(800 * 600 * 3, '\0'));
                          return desktop::readScreenshot(file);
                      },
                      "the screenshot is 800x600, not the whole screen"}),
    [](const ::testing::TestParamInfo<UnreadableRow>& info) { return info.param.name; });

TEST_F(ScreenWatchTest, WaitsForTheScreenUntilItComes) {
    ScreenWatch watch = watchOf({blank, blank, withTheButton});
    EXPECT_TRUE(watch.waitFor("new-game", button, 20000));
    EXPECT_TRUE(watch.failures().empty());
    EXPECT_EQ(looks, 3u);
}

TEST_F(ScreenWatchTest, AScreenThatDoesNotComeInTimeIsAFailure) {
    ScreenWatch watch = watchOf({blank});
    EXPECT_FALSE(watch.waitFor("new-game", button, 500));
    ASSERT_EQ(watch.failures().size(), 1u);
    EXPECT_NE(watch.failures()[0].find("not seen: "), std::string::npos) << watch.failures()[0];
    EXPECT_GT(looks, 1u);
}

TEST_F(ScreenWatchTest, ADialogThatComesLateIsSeen) {
    ScreenWatch watch = watchOf({blank, blank, blank, withTheButton, blank});
    EXPECT_FALSE(watch.staysAway("second-tip", button, 20000));
    ASSERT_EQ(watch.failures().size(), 1u);
    EXPECT_NE(watch.failures()[0].find("came on the screen"), std::string::npos) << watch.failures()[0];
    EXPECT_EQ(looks, 4u);
}

TEST_F(ScreenWatchTest, ADialogThatStaysAwayIsLookedForTheWholeTime) {
    ScreenWatch watch = watchOf({blank});
    EXPECT_TRUE(watch.staysAway("second-tip", button, 700));
    EXPECT_TRUE(watch.failures().empty());
    EXPECT_GE(looks, 3u);
}

// Neither a dialog of which nothing can be checked, nor the screen of a game that has ended,
// says that the dialog stayed away.
TEST_F(ScreenWatchTest, NothingToLookAtIsAFailure) {
    ExpectedScreen nothing(PIGS_ASSETS_DIR);
    ScreenWatch watch = watchOf({blank});
    EXPECT_FALSE(watch.staysAway("second-tip", nothing, 700));
    running = false;
    EXPECT_FALSE(watch.staysAway("second-tip", button, 700));
    EXPECT_FALSE(watch.waitFor("new-game", button, 700));
    ASSERT_EQ(watch.failures().size(), 3u);
    EXPECT_NE(watch.failures()[0].find("no point of it can be checked"), std::string::npos);
    EXPECT_NE(watch.failures()[1].find("no longer running"), std::string::npos);
    EXPECT_NE(watch.failures()[2].find("no longer running"), std::string::npos);
}

// 1280x1024: the picture fills the width at 1.25 times its size, with 32 rows of bar above and below.
TEST_F(ScreenWatchTest, AScaledScreenIsSeenBetweenBlackBars) {
    const GameView screen(1280, 1024);
    const Shot scaled = [](const std::string&) { return onScreen(screenWithTheButton(), 1280, 1024, 1.25f, 0, 32, 0); };
    EXPECT_TRUE(watchOf({scaled}, screen).waitFor("new-game", button, 700));

    const std::vector<std::pair<const char*, Shot>> wrong = {
        {"bars not black",
         [](const std::string&) { return onScreen(screenWithTheButton(), 1280, 1024, 1.25f, 0, 32, 0x202020); }},
        {"the picture at its own size in the corner",
         [](const std::string&) { return onScreen(screenWithTheButton(), 1280, 1024, 1.0f, 0, 0, 0); }},
    };
    for (const auto& [name, shot] : wrong) {
        ScreenWatch watch = watchOf({shot}, screen);
        EXPECT_FALSE(watch.waitFor("new-game", button, 500)) << name;
    }
}

}  // namespace

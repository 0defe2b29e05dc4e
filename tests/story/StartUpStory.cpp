// Start-up, as the program does it on the sample assets: the title screen comes with no error box
// and nothing written to stderr; after the two splash pictures the screen shows the title's
// pictures and its menu, waiting for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "platform/image.h"
#include "tests/story/WholeGameTest.h"

namespace {

class StartUpStory : public WholeGameTest {
protected:
    // How many of the picture's opaque pixels in rows [top, bottom) the frame shows as they are,
    // the picture drawn at (x, y).
    static std::pair<int, int> pixelsShown(const platform::testing::Picture& frame, const char* file, int x, int y,
                                           int top, int bottom) {
        platform::image::Image picture;
        EXPECT_EQ(platform::image::decodeFile(file, picture), platform::image::DecodeResult::ok) << file;
        int opaque = 0;
        int shown = 0;
        for (int row = top; row < std::min(bottom, picture.height); row += 3) {
            for (int column = 0; column < picture.width; column += 3) {
                std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(row) * picture.width + column];
                if (pixel >> 24 != 0xFF)
                    continue;
                ++opaque;
                if ((frame.at(x + column, y + row) & 0xFFFFFF) == (pixel & 0xFFFFFF))
                    ++shown;
            }
        }
        return {shown, opaque};
    }
};

TEST_F(StartUpStory, TheTitleScreenComesQuietlyAndWaitsForThePlayer) {
    ::testing::internal::CaptureStderr();
    start();
    pass();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(boxes().empty());

    Application& game = app();
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(game.paused);
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_EQ(game.mainMenu->getOptionCount(), 3);
    EXPECT_EQ(game.mainMenu->getX(), 376);
    EXPECT_EQ(game.mainMenu->getY(), 506);
    EXPECT_EQ(game.cash, 400);

    // The publisher's picture for four seconds, the developer's for four more, then the title.
    // Each hides the whole screen: what start-up laid out under them (the title's background and
    // picture, the pasture, the bars) is decoded only when they go.
    ASSERT_NE(game.splashPicture, nullptr);
    const std::size_t decodedUnderTheSplash = platform::image::picturesDecoded();
    advance(7900);
    ASSERT_NE(game.splashPicture, nullptr);
    EXPECT_EQ(platform::image::picturesDecoded(), decodedUnderTheSplash + 1);  // the developer's picture
    advance(200);
    EXPECT_EQ(game.splashPicture, nullptr);
    moveTo(1000, 20);
    platform::testing::Picture title = frame();
    EXPECT_GT(platform::image::picturesDecoded(), decodedUnderTheSplash + 1);
    // The title picture above the wolf's eyes and below the version text; the three options.
    for (auto [file, x, y, top, bottom] : {std::tuple{"images/en/splash.png", 0, 0, 30, 400},
                                           std::tuple{"images/mainMenu/en/mainMenuPlay.png", 376, 506, 0, 72},
                                           std::tuple{"images/mainMenu/en/mainMenuInstructions.png", 376, 578, 0, 72},
                                           std::tuple{"images/mainMenu/en/mainMenuQuit.png", 376, 650, 0, 72}}) {
        auto [shown, opaque] = pixelsShown(title, file, x, y, top, bottom);
        EXPECT_GT(opaque, 0) << file;
        EXPECT_EQ(shown, opaque) << file;
    }
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

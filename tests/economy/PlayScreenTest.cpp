// One frame of the play screen as the player sees it: the buy bar with the items of the
// stage in their looks, the panel under it, the market with its full green gauges, and the
// cash label.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/TextSprite.h"
#include "game/panels/Market.h"
#include "platform/files.h"
#include "platform/image.h"
#include "tests/economy/EconomyGame.h"

namespace {

using platform::testing::Picture;

class PlayScreenTest : public EconomyGameTest {
protected:
    // Whether the picture shows the image file with its corner at (x, y), over its first rows:
    // every opaque pixel of the image is on the screen as it is in the file.
    ::testing::AssertionResult shows(const Picture& picture, const char* file, int x, int y, int rows) {
        platform::image::Image image;
        if (platform::image::decodeFile(resolvePath(file), image) != platform::image::DecodeResult::ok)
            return ::testing::AssertionFailure() << "cannot read " << file;
        int differing = 0;
        for (int row = 0; row < rows && row < image.height; ++row)
            for (int column = 0; column < image.width; ++column) {
                std::uint32_t pixel = image.pixels[static_cast<std::size_t>(row) * image.width + column];
                if (pixel >> 24 == 0xFF && picture.at(x + column, y + row) != pixel)
                    ++differing;
            }
        if (differing)
            return ::testing::AssertionFailure() << differing << " pixels of " << file << " differ";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PlayScreenTest, FrameShowsTheBarTheGaugesAndTheCash) {
    Application& game = playing(2);
    // Past the blinking of the two ready tools.
    advance(1300);
    game.cash = 60;
    game.refreshCash();
    Picture picture = frame();

    // The bar from (0, 193): the top of each button, above its price.
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarSheep.jpg", 0, 268, 40));
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarGrass.jpg", 0, 343, 40));
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarPigDisabled.jpg", 0, 418, 40)) << "$60 buys no pig";
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarSlop.jpg", 0, 493, 40));
    EXPECT_TRUE(shows(picture, "images\\menuBottom.png", 1, 568, 50)) << "the panel under the last item";
    EXPECT_FALSE(shows(picture, "images\\toolbar\\toolbarFence.jpg", 0, 568, 40));

    // The market: both tools ready beside their full gauges.
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarAxe.jpg", 949, 500, 75));
    EXPECT_TRUE(shows(picture, "images\\toolbar\\toolbarShears.jpg", 949, 575, 75));
    for (int y : {505, 565, 581, 641})
        EXPECT_EQ(picture.at(940, y), 0xFF00C800u) << y;

    // The cash label: its text drawn from (585, 705), and nothing of it without the label.
    game.cashLabel->hide();
    Picture bare = frame();
    int left = 1024, right = 0, top = 768, bottom = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (picture.at(x, y) != bare.at(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GE(left, 583);
    EXPECT_GE(top, 700);
    EXPECT_LT(bottom, 740);
    EXPECT_GT(right, 640);

    game.cash = 4000000;
    game.refreshCash();
    game.cashLabel->show();
    Picture richer = frame();
    int richerRight = 0;
    for (int y = 700; y < 740; ++y)
        for (int x = 583; x < 1024; ++x)
            if (richer.at(x, y) != bare.at(x, y))
                richerRight = std::max(richerRight, x);
    EXPECT_GT(richerRight, right + 40) << "four more digits";
}

}  // namespace

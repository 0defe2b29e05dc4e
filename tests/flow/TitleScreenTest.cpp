// The title screen as the player sees it, and the decorations of the screens: the big title
// pictures, the dimming overlay, the splash pictures and the choice of the level tune.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "platform/files.h"
#include "platform/image.h"
#include "tests/flow/FlowTest.h"

namespace {

using platform::image::Image;

Image picture(const std::string& gamePath) {
    Image image;
    EXPECT_EQ(platform::image::decodeFile(resolvePath(gamePath), image), platform::image::DecodeResult::ok)
        << gamePath;
    return image;
}

struct Point {
    int x;
    int y;
};

// A point of the picture, inside the given rectangle, whose alpha is the wanted one.
std::optional<Point> pointWithAlpha(const Image& image, std::uint32_t alpha, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom && y < image.height; y += 3)
        for (int x = left; x < right && x < image.width; x += 3)
            if (image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24 == alpha)
                return Point{x, y};
    return std::nullopt;
}

std::uint32_t pixel(const Image& image, Point p) { return image.pixels[static_cast<std::size_t>(p.y) * image.width + p.x]; }

class TitleScreenTest : public FlowTest {};

TEST_F(TitleScreenTest, ThePlayerSeesThePublisherThenTheTitlePictureUnderTheMenu) {
    start();
    const Image publisher = picture("images\\en\\splash_publisher.jpg");
    const Image play = picture("images\\mainMenu\\en\\mainMenuPlay.png");
    const Image playHover = picture("images\\mainMenu\\en\\mainMenuPlaySelected.png");
    const Image quit = picture("images\\mainMenu\\en\\mainMenuQuit.png");
    const std::optional<Point> inPlay = pointWithAlpha(play, 0xFF, 20, 20, 250, 60);
    const std::optional<Point> inQuit = pointWithAlpha(quit, 0xFF, 20, 20, 250, 60);
    ASSERT_TRUE(inPlay && inQuit);

    // The publisher's picture covers the screen; the menu is drawn over every picture.
    platform::testing::Picture shown = frame();
    ASSERT_EQ(shown.width, 1024);
    EXPECT_EQ(shown.at(700, 100), pixel(publisher, {700, 100}));
    EXPECT_EQ(shown.at(376 + inPlay->x, 506 + inPlay->y), pixel(play, *inPlay));
    EXPECT_EQ(shown.at(376 + inQuit->x, 650 + inQuit->y), pixel(quit, *inQuit));

    // After the publisher's and the developer's pictures: the title picture over its background.
    // The splash pictures go by the clock, not by the frames.
    wait(4100);
    pass();
    wait(4100);
    pass();
    ASSERT_EQ(app().splashPicture, nullptr);
    const Image splash = picture("images\\en\\splash.png");
    const Image background = picture("images\\titleBackground.jpg");
    // Away from the version text (top left), the wolf eyes and the menu.
    const std::optional<Point> opaque = pointWithAlpha(splash, 0xFF, 100, 40, 1000, 400);
    const std::optional<Point> clear = pointWithAlpha(splash, 0x00, 100, 40, 1000, 400);
    ASSERT_TRUE(opaque && clear);
    shown = frame();
    EXPECT_EQ(shown.at(opaque->x, opaque->y), pixel(splash, *opaque));
    EXPECT_EQ(shown.at(clear->x, clear->y), pixel(background, *clear));
    EXPECT_EQ(shown.at(376 + inPlay->x, 506 + inPlay->y), pixel(play, *inPlay));

    // Under the pointer the option lights up.
    moveTo(376 + inPlay->x, 506 + inPlay->y);
    shown = frame();
    EXPECT_EQ(shown.at(376 + inPlay->x, 506 + inPlay->y), pixel(playHover, *inPlay));
}

TEST_F(TitleScreenTest, TheTitleScreenHoldsItsSplashPicturesMenuAndTune) {
    Application& game = start();
    ASSERT_NE(game.titleBackground, nullptr);
    EXPECT_EQ(game.titleBackground->getLayer(), 999);
    ASSERT_NE(game.titleSplash, nullptr);
    EXPECT_EQ(game.titleSplash->getLayer(), 1001);
    ASSERT_NE(game.wolfEyes, nullptr);
    EXPECT_EQ(game.wolfEyes->getLayer(), 1002);
    EXPECT_EQ(game.wolfEyes->getX(), 280);
    EXPECT_EQ(game.wolfEyes->getY(), 410);
    EXPECT_TRUE(game.wolfEyes->isAnimated());
    ASSERT_NE(game.splashPicture, nullptr);
    EXPECT_EQ(game.splashPicture->getLayer(), 1002);
    EXPECT_TRUE(game.versionLabel->isVisible());
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_EQ(game.mainMenu->getX(), 376);
    EXPECT_EQ(game.mainMenu->getY(), 506);
    EXPECT_EQ(game.mainMenu->getOptionCount(), 3);
    EXPECT_EQ(game.difficultyMenu, nullptr);
}

TEST_F(TitleScreenTest, ATitlePictureReplacesTheOneBeforeCentredAtTheTop) {
    Application& game = start();
    startPlaying();
    // (file, width): the pictures' widths decide where they stand.
    const struct {
        int type;
        const char* file;
    } titles[] = {{0, "images\\titles\\en\\roundemup.png"},
                  {1, "images\\titles\\en\\pause.png"},
                  {2, "images\\titles\\en\\timesup.png"},
                  {3, "images\\titles\\en\\gameover.png"}};
    for (const auto& title : titles) {
        game.showTitle(title.type);
        ASSERT_NE(game.titleImage, nullptr);
        const int width = picture(title.file).width;
        EXPECT_STREQ(game.titleImage->getName(), title.file);
        EXPECT_EQ(game.titleImage->getX(), 512 - width / 2) << title.file;
        EXPECT_EQ(game.titleImage->getY(), 150);
        EXPECT_EQ(game.titleImage->getLayer(), 1002);
    }
    // Game over, then pause: the narrower pause picture alone is left, so the game-over
    // picture's edge no longer shows.
    const Image gameOver = picture("images\\titles\\en\\gameover.png");
    const std::optional<Point> edge = pointWithAlpha(gameOver, 0xFF, 0, 0, 40, gameOver.height);
    ASSERT_TRUE(edge);
    const Point onScreen{512 - gameOver.width / 2 + edge->x, 150 + edge->y};
    game.showTitle(3);
    EXPECT_EQ(frame().at(onScreen.x, onScreen.y), pixel(gameOver, *edge));
    game.showTitle(1);
    EXPECT_NE(frame().at(onScreen.x, onScreen.y), pixel(gameOver, *edge));
    EXPECT_NE(std::string(game.titleImage->getName()).find("pause"), std::string::npos);
}

TEST_F(TitleScreenTest, TheOverlayDimsTheGameOnceAndHidesTheBoneWhileItIsUp) {
    Application& game = start();
    startPlaying();
    placeDog(400, 400);
    game.showOverlay();
    Sprite* overlay = game.overlay;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getX(), 255);
    EXPECT_EQ(overlay->getY(), 132);
    EXPECT_FLOAT_EQ(overlay->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(overlay->getScaleY(), 0.5f);
    EXPECT_EQ(overlay->getLayer(), 1000);
    EXPECT_FALSE(game.bone->isVisible());

    // A second overlay changes nothing, not even a bone shown meanwhile.
    game.bone->show();
    game.showOverlay();
    EXPECT_EQ(game.overlay, overlay);
    EXPECT_TRUE(game.bone->isVisible());

    game.hideOverlay();
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_TRUE(game.bone->isVisible());
    // Without an overlay, hiding it leaves a hidden bone hidden.
    game.bone->hide();
    game.hideOverlay();
    EXPECT_FALSE(game.bone->isVisible());
}

TEST_F(TitleScreenTest, ResumingHidesThePauseTitleAndBringsTheCorralTitleBackWhileTheCorralIsOpen) {
    Application& game = start();
    startPlaying();
    HotSpot* corralPanel = game.corral;
    corralPanel->hide();
    game.pause();
    EXPECT_TRUE(game.paused);
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_NE(std::string(game.titleImage->getName()).find("pause"), std::string::npos);
    game.resume();
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(game.titleImage->isVisible());

    corralPanel->show();
    game.pause();
    game.resume();
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_TRUE(game.titleImage->isVisible());
    EXPECT_NE(std::string(game.titleImage->getName()).find("roundemup"), std::string::npos);
}

TEST_F(TitleScreenTest, TheLevelTuneFollowsTheParityOfTheLevel) {
    Application& game = start();
    startPlaying();
    // The HUD stands on level 1 after start-up.
    for (int level = 1; level <= 4; ++level) {
        game.playLevelMusic();
        EXPECT_EQ(game.levelMusic, level % 2 ? game.barnyardBluesMusic : game.farmFreshMusic) << level;
        game.hud->nextLevel();
    }
}

TEST_F(TitleScreenTest, ReleasingTheSplashTwiceIsHarmlessAndANewSplashReplacesAPublisherPictureStillUp) {
    Application& game = start();
    game.releaseSplash();
    EXPECT_EQ(game.titleBackground, nullptr);
    EXPECT_EQ(game.titleSplash, nullptr);
    EXPECT_EQ(game.wolfEyes, nullptr);
    EXPECT_FALSE(game.versionLabel->isVisible());
    ASSERT_NE(game.splashPicture, nullptr);
    game.releaseSplash();
    EXPECT_EQ(game.titleBackground, nullptr);

    // The publisher's picture still up when the title is built again: one picture, the new one.
    game.showSplash();
    EXPECT_TRUE(game.versionLabel->isVisible());
    wait(4100);
    pass();
    EXPECT_EQ(std::string(game.splashPicture->getName()), "splash_developer");
    wait(4100);
    pass();
    EXPECT_EQ(game.splashPicture, nullptr);
    const Image publisher = picture("images\\en\\splash_publisher.jpg");
    const platform::testing::Picture shown = frame();
    EXPECT_NE(shown.at(700, 100), pixel(publisher, {700, 100}));
}

// A game started while the start-up pictures are up is not covered by them: the publisher's
// picture goes at once and the developer's does not follow.
enum GameStart { playNormal, instructions, resumedSave, developerKey };

const char* const gameStartNames[] = {"Play", "Instructions", "ResumedSave", "DeveloperKey"};

class StartUnderTheSplashTest : public TitleScreenTest, public testing::WithParamInterface<GameStart> {};

TEST_P(StartUnderTheSplashTest, TakesTheSplashAwayAtOnce) {
    configure(false, GetParam() == developerKey);
    markTutorialPlayed();
    Application& game = start();
    ASSERT_NE(game.splashPicture, nullptr);
    advance(1000);
    switch (GetParam()) {
    case playNormal:
        clickOption(game.mainMenu, 0);
        clickOption(game.difficultyMenu, 1);
        break;
    case instructions:
        clickOption(game.mainMenu, 1);
        break;
    case resumedSave:
        writeSave(2, 1.0f, 900);
        clickOption(game.mainMenu, 0);
        answerPrompt(true, loadPromptHeight);
        pass();
        break;
    case developerKey:
        type("t");
        break;
    }
    ASSERT_EQ(game.mode, modePointer);
    ASSERT_FALSE(game.paused);
    EXPECT_EQ(game.splashPicture, nullptr);
    const Image publisher = picture("images\\en\\splash_publisher.jpg");
    const Image developer = picture("images\\en\\splash_developer.jpg");
    for (int second = 0; second < 9; ++second) {
        SCOPED_TRACE(second);
        const platform::testing::Picture shown = frame();
        EXPECT_EQ(game.splashPicture, nullptr);
        EXPECT_NE(shown.at(700, 100), pixel(publisher, {700, 100}));
        EXPECT_NE(shown.at(700, 100), pixel(developer, {700, 100}));
        advance(1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartUnderTheSplashTest,
                         testing::Values(playNormal, instructions, resumedSave, developerKey),
                         [](const testing::TestParamInfo<GameStart>& info) { return std::string(gameStartNames[info.param]); });

}  // namespace

// Title pictures, the splash screen, the dimming overlay and the level music.
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/Settings.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"

namespace {

// The big title pictures by type (TitleType): corral open, pause, time's up, game over.
const char* const titleFiles[] = {
    "images\\titles\\LANGUAGE\\roundemup.png",
    "images\\titles\\LANGUAGE\\pause.png",
    "images\\titles\\LANGUAGE\\timesup.png",
    "images\\titles\\LANGUAGE\\gameover.png",
};

// Layers of the screen decorations: all above the pasture; menus are drawn after every sprite.
constexpr int titleBackgroundLayer = 999;
constexpr int overlayLayer = 1000;
constexpr int splashLayer = 1001;
constexpr int frontLayer = 1002;

Sprite* addPicture(Engine* engine, const char* name, const std::string& file, int x, int y, int layer) {
    Sprite* picture = engine->addSprite(name, file.c_str(), false, false);
    picture->setPosition(x, y);
    picture->setLayer(layer);
    return picture;
}

}  // namespace

void Application::showTitle(int type) {
    if (type < 0 || type > 3)
        return;
    if (titleImage) {
        engine->deleteSprite(titleImage);
        titleImage = nullptr;
    }
    const std::string path = Settings::instance().localisePath(titleFiles[type]);
    titleImage = engine->addSprite(path.c_str(), path.c_str(), false, false);
    titleImage->setPosition(512 - titleImage->getWidth() / 2, 150);
    titleImage->setLayer(frontLayer);
    titleType = static_cast<TitleType>(type);
}

bool Application::showsCorralTitle() { return titleImage && titleImage->isVisible() && titleType == titleCorral; }

void Application::pause() {
    paused = true;
    showTitle(1);
    levelMusic->stop();
}

namespace {

// Whether the tutorial asks one of the two questions put over the pause menu: quit, or go back
// to the main menu.
bool asksOverPauseMenu(Tutorial* tutorial) { return tutorial && tutorial->asksOverPauseMenu(); }

}  // namespace

bool Application::isPlayHeld() {
    const bool question = asksOverPauseMenu(tutorial) || (tutorial && tutorial->getState() == Tutorial::loadPrompt);
    return mode == modeTitle || mode == modeStore || mode == modeGameOver || noGameInProgress || mainMenu ||
           difficultyMenu || question || tipsDialog || scoreCard || (generalStore && !generalStore->isClosed());
}

bool Application::isTipsDialogCovered() { return mainMenu || asksOverPauseMenu(tutorial); }

void Application::resume() {
    // Play waits for the tips dialog's OK, whoever asks it to go on.
    if (tipsDialog)
        return;
    paused = false;
    if (titleImage)
        titleImage->hide();
    levelMusic->play(false);
    if (corral->isVisible())
        showTitle(0);
}

void Application::showSplash() {
    const Settings& settings = Settings::instance();
    // A publisher picture still up from an earlier title screen would otherwise stay for good.
    if (splashPicture) {
        engine->deleteSprite(splashPicture);
        splashPicture = nullptr;
    }
    titleBackground = addPicture(engine, "titleBackground", "images\\titleBackground.jpg", 0, 0, titleBackgroundLayer);
    titleSplash = addPicture(engine, "splash", settings.localisePath("images\\LANGUAGE\\splash.png"), 0, 0, splashLayer);
    wolfEyes = engine->addSprite("Splash wolf eyes", "images\\wolf\\wolf_eyes_splash.png", false, false);
    wolfEyes->loadSpriteFile("sprites\\wolfSplash.xml");
    wolfEyes->setPosition(280, 410);
    wolfEyes->setLayer(frontLayer);
    if (versionLabel)
        versionLabel->show();
    splashPicture = addPicture(engine, "splash_publisher", settings.localisePath("images\\LANGUAGE\\splash_publisher.jpg"),
                               0, 0, frontLayer);
}

void Application::releaseSplash() {
    if (wolfEyes) {
        engine->deleteSprite(wolfEyes);
        wolfEyes = nullptr;
    }
    if (titleSplash) {
        engine->deleteSprite(titleSplash);
        titleSplash = nullptr;
    }
    if (titleBackground) {
        engine->deleteSprite(titleBackground);
        titleBackground = nullptr;
    }
    if (versionLabel)
        versionLabel->hide();
}

void Application::dropStartUpSplash() {
    if (splashPicture) {
        engine->deleteSprite(splashPicture);
        splashPicture = nullptr;
    }
    // The developer's picture follows the publisher's only for a player who waits on the title.
    developerSplashShown = true;
}

void Application::showOverlay() {
    if (overlay)
        return;
    overlay = engine->addSprite("images\\overlay.png", "images\\overlay.png", false, false);
    overlay->setScaleX(0.5f);
    overlay->setScaleY(0.5f);
    overlay->setPosition(255, 132);
    overlay->setLayer(overlayLayer);
    if (bone)
        bone->hide();
}

void Application::hideOverlay() {
    if (!overlay)
        return;
    engine->deleteSprite(overlay);
    overlay = nullptr;
    // The bone comes back with the pasture: between two levels it waits for the next one, or a
    // press on it would leave the store for that level without its Next Level.
    if (bone && !scoreCard && mode != modeStore)
        bone->show();
}

void Application::playLevelMusic() {
    farmFreshMusic->stop();
    barnyardBluesMusic->stop();
    levelMusic = hud->getLevel() % 2 == 0 ? farmFreshMusic : barnyardBluesMusic;
    levelMusic->play(true);
}

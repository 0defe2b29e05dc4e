// The keyboard: Space, Esc and the developer keys.
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/Settings.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"

namespace {

constexpr int escapeKey = 27;
constexpr int spaceKey = 32;

// A letter in upper case; anything else unchanged.
int upperCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

void showMessage(Application& app, const char16_t* text) {
    app.messageText = text;
    app.messageSeconds = 3;
    app.messageLabel->show();
}

}  // namespace

void Application::onChar(int character) {
    const bool developer = Settings::instance().isDeveloperMode();
    if (mode != modeTitle) {
        if (character == spaceKey && (mode == modeFenceHorizontal || mode == modeFenceVertical))
            toggleFenceOrientation();
    } else {
        if (character == escapeKey) {
            quitProgram();
            return;
        }
        if (developer) {
            // Any key skips the title's menus and starts a game.
            engine->deleteMenu("mainMenu");
            mainMenu = nullptr;
            if (difficultyMenu) {
                engine->deleteHotSpot(difficultyMenu);
                difficultyMenu = nullptr;
            }
            if (!buyToolbar->isVisible())
                newGame(false);
        }
    }

    if (character == escapeKey) {
        // The game-over menu stays until one of its options is chosen: the game is finished.
        if (mode == modeGameOver && noGameInProgress)
            return;
        if (generalStore->isClosed() && !scoreCard)
            togglePause();
        return;
    }
    if (!developer)
        return;

    switch (upperCase(character)) {
    case 'D':
        if (dumpLevel())
            showMessage(*this, u"Dumped");
        break;
    case 'F':
        toggleMetalFences();
        break;
    case 'G':
        // One dog at a time: a second would leave the first and its bone on the pasture for good.
        // The store has no pasture to put one on: a press on its bone would leave the store for
        // the next level without its Next Level.
        if (dog || mode == modeStore)
            break;
        dog = new Dog(engine);
        dog->setPosition(500.0f, 500.0f);
        bone = engine->addCursor("Bone", "images\\dog\\bone.png");
        bone->setPosition(560, 500);
        bone->setLayer(20);
        // The bar sells no second dog.
        refreshCash();
        break;
    case 'I':
        // Like the bar's button, only over play: a menu, a question, the tips dialog, the score
        // card, the store or a finished game takes no tool.
        if (!isPlayHeld())
            takeTool(modePlacePig);
        break;
    case 'L':
        // Past the last state there is nothing to show. Between two levels the tutorial waits for
        // the next one: stepped on to a question's answer it would leave the score card or the
        // store for the title, a saved game or the difficulty menu.
        if (scoreCard || mode == modeStore)
            break;
        if (tutorial && tutorial->getState() < Tutorial::lastState)
            tutorial->next();
        break;
    case 'M':
        cash += 10000;
        refreshCash();
        // Play goes on only where nothing holds it: under a menu, a question, a tips dialog, the
        // score card or the store a running clock would end the level beneath them.
        if (!isPlayHeld())
            resume();
        break;
    case 'N':
        market->chargeAll();
        break;
    case 'O':
        if (overlay)
            hideOverlay();
        else
            showOverlay();
        break;
    case 'P':
        pause();
        showMessage(*this, u"Paused");
        break;
    case 'Q':
        quitProgram();
        break;
    case 'S':
        // Between two levels there is no level to win: the next one would end at its first second.
        if (mode == modeStore)
            break;
        cancelTool();
        skipLevel = true;
        break;
    case 'T':
        hud->addSeconds(600);
        break;
    case 'U':
        removeOldestFence();
        break;
    case 'W':
        spawnWolf();
        break;
    case 'X':
        noPigMud = !noPigMud;
        break;
    case 'Y':
        hud->addSeconds(-10);
        break;
    case 'Z':
        hud->toggleFps();
        break;
    default:
        break;
    }
}

void Application::toggleMetalFences() {
    metalFences = !metalFences;
    if (metalFences) {
        fenceHorizontalCursor->setTexture("images\\fenceHorizontal_metal.png");
        fenceVerticalCursor->setTexture("images\\fenceVertical_metal.png");
    } else {
        fenceHorizontalCursor->setTexture("images\\fenceHorizontal.png");
        fenceVerticalCursor->setTexture("images\\fenceVertical.png");
    }
}

void Application::removeOldestFence() {
    if (fences.empty())
        return;
    Fence* oldest = fences.front();
    fences.pop_front();
    oldest->remove();
    delete oldest;
}

// The title and pause menus, the difficulty menu and the flow of a game.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/Dollar.h"
#include "game/Settings.h"
#include "game/animals/Pig.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

// The prompt states this flow opens.
constexpr int tutorialOffered = 2;
constexpr int tutorialWelcome = 3;
constexpr int returnConfirmed = 32;
constexpr int loadDeclined = 39;

// Seconds of play a new game gets with the tutorial, and after a finished or declined one.
constexpr int tutorialTimeLimit = 600;
constexpr int afterTutorialTimeLimit = 120;

// The main menu's option files by name; each has a hover file with "Selected" before ".png".
const char* const playOption = "Play";
const char* const playAgainOption = "PlayAgain";
const char* const instructionsOption = "Instructions";
const char* const mainMenuOption = "MainMenu";
const char* const quitOption = "Quit";

// The three options of the title, pause and game-over menus.
const char* const mainMenuOptions[3][3] = {
    {playOption, instructionsOption, quitOption},
    {playOption, mainMenuOption, quitOption},
    {playAgainOption, mainMenuOption, quitOption},
};

// The difficulty menu's options, in their order, with the difficulty each sets.
struct DifficultyChoice {
    const char* image;
    float difficulty;
};
const DifficultyChoice difficultyChoices[] = {
    {"Hard", 1.25f},
    {"Normal", 1.0f},
    {"Easy", 0.75f},
    {"Untimed", 1.0f},
};
constexpr int untimedChoice = 3;

std::string localised(const std::string& path) { return Settings::instance().localisePath(path); }

// One binding per Application and operation serves every menu built for it, for the whole run:
// menus never free their callbacks, and the title and pause menus are rebuilt again and again.
MenuCallback* binding(Application* app, void (Application::*operation)(int)) {
    struct Binding {
        Application* app;
        void (Application::*operation)(int);
        std::unique_ptr<MenuCallback> callback;
    };
    static std::vector<Binding> bindings;
    for (const Binding& entry : bindings)
        if (entry.app == app && entry.operation == operation)
            return entry.callback.get();
    bindings.push_back({app, operation, std::make_unique<BoundMenuCallback<Application>>(app, operation)});
    return bindings.back().callback.get();
}

// Adds an option whose only two looks are its picture and, under the pointer, the selected picture.
void addPictureOption(Menu* menu, MenuCallback* callback, const std::string& normal, const std::string& hover,
                      BitmapFont* font) {
    menu->addOption(u"", callback, normal.c_str(), hover.c_str(), normal.c_str(), normal.c_str(), font, 0xFFFFFFFF);
}

Tutorial* newTutorial(Application& app) { return new Tutorial(app.engine, app.altBodyFont, app.clickSound); }

void deleteTutorial(Application& app) {
    delete app.tutorial;
    app.tutorial = nullptr;
}

// An open tips dialog goes before a new game or the title screen replaces what it was shown over.
void closeTipsDialog(Application& app) {
    if (!app.tipsDialog)
        return;
    app.tipsDialog->destroy();
    delete app.tipsDialog;
    app.tipsDialog = nullptr;
}

// Only one tutorial at a time: the one put aside goes when a new game or the title replaces the
// game it was put aside in.
void dropPendingTutorial(Application& app) {
    delete app.pendingTutorial;
    app.pendingTutorial = nullptr;
}

// The pause menu puts the tutorial aside, hidden, just as it stands.
void putTutorialAside(Application& app) {
    dropPendingTutorial(app);
    app.tutorial->hide();
    app.pendingTutorial = app.tutorial;
    app.tutorial = nullptr;
}

// The tutorial put aside under the pause menu comes back as it was.
void bringBackTutorial(Application& app) {
    app.tutorial = app.pendingTutorial;
    app.pendingTutorial = nullptr;
    app.tutorial->reshow();
}

// The pause menu closes (or the developer's overlay that stands in for it) and what it put aside
// comes back; play itself is left held.
void closePauseMenu(Application& app) {
    app.hideOverlay();
    if (app.mainMenu) {
        app.engine->deleteHotSpot(app.mainMenu);
        app.mainMenu = nullptr;
    }
    app.releaseSplash();
    if (app.pendingTutorial && !app.tutorial) {
        bringBackTutorial(app);
    } else {
        dropPendingTutorial(app);
        if (app.tutorial)
            app.tutorial->reshow();
    }
}

// Play stays held after the pause menu: its tune stays silent and the menu's title goes, but a
// tips dialog keeps the title it came with.
void holdPlay(Application& app) {
    app.paused = true;
    if (!app.tipsDialog && app.titleImage)
        app.titleImage->hide();
}

// Once the pause menu has gone, play goes on unless what the menu lay over still holds it: a
// question waits for its answer, a tips dialog for its OK. Nothing of play (its tune, the open
// corral's title) comes in between.
void goOnUnlessHeld(Application& app) {
    if (app.isPlayHeld())
        holdPlay(app);
    else
        app.resume();
}

// A question asked from the pause menu: the menu closes, play stays paused, and a running
// tutorial keeps its step for the prompt, so that No returns to it.
void askOverPauseMenu(Application& app, int prompt) {
    closePauseMenu(app);
    holdPlay(app);
    // A question put aside, which the menu's closing brought back, gives way to this one: both
    // are asked over the same step.
    if (!app.tutorial)
        app.tutorial = newTutorial(app);
    else if (!app.tutorial->asksOverPauseMenu())
        app.tutorial->saveState();
    app.tutorial->setState(prompt);
}

}  // namespace

void Application::quitProgram() {
    engine->destroyWindow();
    PostQuitMessage(18);
}

void Application::showMainMenu(int yOffset, int type) {
    if (type < 0 || type > 2)
        return;
    if (mainMenu) {
        engine->deleteHotSpot(mainMenu);
        mainMenu = nullptr;
    }
    // The game-over menu answers the pointer only without a tutorial: a lost level ends it.
    if (type == 2) {
        deleteTutorial(*this);
        dropPendingTutorial(*this);
    }

    const std::string folder = "images\\mainMenu\\LANGUAGE\\mainMenu";
    mainMenu = engine->addMenu("mainMenu", localised(folder + "Play.png").c_str(),
                               localised(folder + "PlaySelected.png").c_str(), clickSound);
    mainMenu->setPosition(376, 506 + yOffset);
    mainMenu->deselect();
    MenuCallback* callback = binding(this, &Application::onMainMenuOption);
    for (const char* option : mainMenuOptions[type])
        addPictureOption(mainMenu, callback, localised(folder + option + ".png"),
                         localised(folder + option + "Selected.png"), headingFont);
}

void Application::onMainMenuOption(int index) {
    switch (index) {
    case 0:
        play();
        return;
    case 1:
        onInstructions();
        return;
    case 2:
        // On the title screen and after game over Quit needs no question.
        if (noGameInProgress || !buyToolbar->isVisible()) {
            quitProgram();
            return;
        }
        askOverPauseMenu(*this, Tutorial::quitPrompt);
        return;
    default:
        return;
    }
}

void Application::play() {
    const bool loadDeclinedNow = tutorial && tutorial->getState() == loadDeclined;
    if (mode == modeTitle || loadDeclinedNow) {
        if (!loadDeclinedNow && hasSavedGame()) {
            // The menu stays on screen, inert, until the question is answered.
            deleteTutorial(*this);
            tutorial = newTutorial(*this);
            tutorial->setState(Tutorial::loadPrompt);
            if (mainMenu)
                mainMenu->setAllOptionsEnabled(false);
            return;
        }
        deleteTutorial(*this);
        engine->deleteMenu("mainMenu");
        mainMenu = nullptr;
        showDifficultyMenu();
        return;
    }

    // Play on the pause menu, Play Again on the game-over menu.
    deleteTutorial(*this);
    engine->deleteMenu("mainMenu");
    mainMenu = nullptr;
    hideOverlay();
    if (noGameInProgress) {
        resume();
        // The same level again from where it was lost, with its full time. A lost level ended
        // the tutorial: this is a game of the player's own.
        tutorialGame = false;
        if (titleImage)
            titleImage->hide();
        noGameInProgress = false;
        collectAllDollars();
        corral->hide();
        carriedAnimal = nullptr;
        hud->resetTime();
        corral->close();
        if (pigs.empty() && sheep.empty()) {
            Pig* pig = new Pig(engine);
            pig->setPosition(400.0f, 300.0f);
            pigs.push_back(pig);
        }
        refreshCash();
        return;
    }
    if (pendingTutorial)
        bringBackTutorial(*this);
    goOnUnlessHeld(*this);
}

void Application::onInstructions() {
    if (mode == modeTitle) {
        engine->deleteMenu("mainMenu");
        mainMenu = nullptr;
        hideOverlay();
        resume();
        market->chargeAll();
        if (!buyToolbar->isVisible())
            newGame(true);
        return;
    }
    if (noGameInProgress) {
        // Main Menu after game over: no question; the tick goes back to the title.
        if (!tutorial)
            tutorial = newTutorial(*this);
        tutorial->hide();
        tutorial->setState(returnConfirmed);
        return;
    }
    // Main Menu on the pause menu asks first; No returns to the tutorial's step.
    askOverPauseMenu(*this, Tutorial::returnPrompt);
}

void Application::showDifficultyMenu() {
    if (difficultyMenu) {
        engine->deleteHotSpot(difficultyMenu);
        difficultyMenu = nullptr;
    }
    const std::string folder = "images\\mainMenu\\LANGUAGE\\difficulty";
    const std::string background = localised(folder + "Normal.png");
    difficultyMenu = engine->addMenu("difficulty", background.c_str(), background.c_str(), clickSound);
    MenuCallback* callback = binding(this, &Application::onDifficultyChosen);
    for (const DifficultyChoice& choice : difficultyChoices)
        addPictureOption(difficultyMenu, callback, localised(folder + choice.image + ".png"),
                         localised(folder + choice.image + "Selected.png"), headingFont);
    difficultyMenu->show();
    difficultyMenu->setPosition(371, 457);
}

void Application::onDifficultyChosen(int index) {
    if (index < 0 || index > untimedChoice)
        return;
    hideOverlay();
    resume();
    newGame(false);
    engine->deleteMenu("difficulty");
    difficultyMenu = nullptr;
    hud->setTimed(true);
    difficulty = difficultyChoices[index].difficulty;
    if (index == untimedChoice) {
        // Untimed play skips to the advanced levels with every item of the bar open.
        hud->setTimed(false);
        hud->nextLevel();
        hud->nextLevel();
        loadLevel();
        refreshCash();
    }
    hud->setGoal(scaleGoal(hud->getGoal()));
    hud->updateTexts();
}

void Application::newGame(bool forceTutorial) {
    closeTipsDialog(*this);
    // A tutorial put aside under the pause menu belongs to the game it was put aside in: the
    // developer's overlay, which the bar's Menu option takes away as it would the menu, must not
    // bring it back into this one.
    dropPendingTutorial(*this);
    noGameInProgress = false;
    cash = startingCash;
    hideOverlay();
    releaseSplash();
    // A game started while the start-up pictures are still up is not covered by them.
    dropStartUpSplash();
    cancelTool();
    titleMusic->stop();
    resetTimers();
    active = true;
    corral->close();
    resume();
    // The title took the hint line away with the cash label.
    cashLabel->show();
    tooltipLabel->show();
    buyToolbar->show();
    market->show();
    // Every game starts with both tools ready and no double sale, as the first of the run does:
    // the game the tutorial hands over keeps nothing of the tutorial's market.
    market->startAfresh();
    hud->show();
    refreshCash();
    playLevelMusic();
    roosterSound->play();

    if (!forceTutorial && hasPlayedTutorial()) {
        // The game after a finished or declined tutorial has its own short time.
        if (tutorial) {
            deleteTutorial(*this);
            hud->setTimeLimit(afterTutorialTimeLimit);
        }
        tutorialGame = false;
    } else {
        deleteTutorial(*this);
        tutorial = newTutorial(*this);
        tutorial->setState(forceTutorial ? tutorialWelcome : tutorialOffered);
        // Later games start without the offer.
        recordTutorialOffer();
        hud->setTimeLimit(tutorialTimeLimit);
        tutorialGame = true;
    }
    // The HUD shows this game's clock from the start, under its tips dialog too: not the time of
    // the level behind the title, nor the tutorial's of the game handed over.
    hud->updateTexts();

    // One dialog at a time, and one tips dialog for one start of play: the tutorial is the lesson
    // of its game, which opens none beside its offer or its steps; the game it hands over (its
    // offer declined, its end) is the start of play that opens one, over itself.
    if (Settings::instance().getShowTips() && !tutorial) {
        // Play waits until the tips dialog is closed.
        tipsDialog = new TipsDialog(engine, bodyFont, clickSound);
        paused = true;
        showTitle(1);
        levelMusic->stop();
    }
}

void Application::dropTutorialCash() {
    for (Dollar* coin : dollars)
        engine->deleteSprite(coin);
    dollars.clear();
    cash = startingCash;
    refreshCash();
}

void Application::togglePause() {
    if (overlay) {
        closePauseMenu(*this);
        // The developer's overlay stands in for the menu's: a question it lay over still waits.
        goOnUnlessHeld(*this);
        return;
    }

    // The pause menu may be up already, its overlay taken away by the developer's key.
    const bool menuWasUp = mainMenu != nullptr;
    showOverlay();
    paused = true;
    showTitle(1);
    levelMusic->stop();
    cancelTool();
    // The tool went back: a tutorial step that waited for its use asks for it to be picked again.
    followTutorialTool();
    showMainMenu(-270, 1);
    // The tutorial comes back as it is when the menu closes; a menu opened over itself keeps what
    // it put aside.
    if (tutorial)
        putTutorialAside(*this);
    else if (!menuWasUp)
        dropPendingTutorial(*this);
}

void Application::returnToTitle() {
    pause();
    cashLabel->hide();
    messageLabel->hide();
    tooltipLabel->hide();
    buyToolbar->hide();
    market->hide();
    // Every game is timed unless Untimed is chosen for it, and not every game passes that choice.
    hud->setTimed(true);
    hud->hide();
    corral->hide();
    if (titleImage)
        titleImage->hide();
    engine->deleteMenu("mainMenu");
    mainMenu = nullptr;
    hideOverlay();
    closeTipsDialog(*this);
    dropPendingTutorial(*this);
    noGameInProgress = true;
    tutorialGame = false;

    // The level behind the title is loaded at normal difficulty, so that the difficulty chosen
    // for the next game scales its goal once.
    difficulty = 1.0f;
    hud->resetLevel();
    loadLevel();
    hud->nextLevel();
    // A new game starts without the last game's upgrades.
    resetUpgrades();
    refreshCash();

    showSplash();
    showMainMenu(0, 0);
    takeTool(modeTitle);
    hud->setNextSecond(GetTickCount() + 1000);
    levelMusic->stop();
    titleMusic->play(true);
}

void Application::endRound() {
    corral->close();
    if (tutorial)
        tutorial->setState(1);
    paused = true;
    if (bone)
        bone->hide();
    levelMusic->stop();
    farmfareMusic->stop();
    tooltipText.clear();
    updateTooltip(nullptr);
    // The store plays the title tune.
    titleMusic->play(true);
    if (titleImage)
        titleImage->hide();
    buyToolbar->hide();
    market->hide();
    hud->hide();
    cashLabel->hide();
    messageLabel->hide();
}

void Application::completeLevel() {
    endRound();
    if (!skipLevel) {
        cash -= hud->getGoal();
        refreshCash();
    }
    skipLevel = false;
    // The HUD still shows the finished level's number, which is the index of the next one.
    clearLevel();
    loadLevel();
    if (bone)
        bone->hide();
    generalStore->open(hud->getLevel());
    takeTool(modeStore);
    hud->nextLevel();
    messageText = Settings::instance().getString(u"label_level");
    for (char digit : std::to_string(hud->getLevel()))
        messageText.push_back(static_cast<char16_t>(digit));
    messageSeconds = 3;
}

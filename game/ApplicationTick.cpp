// The tick: input edges, the frame, finished prompts and the periodic steps.
#include "game/Application.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/EntryPoint.h"
#include "game/Settings.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/bass.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/window.h"

namespace {

// A step is due once the clock has passed its timer, not when it reaches it.
bool due(Tick now, Tick timer) { return now > timer; }

constexpr Tick pigPeriod = 25;
constexpr Tick sheepPeriod = 20;
constexpr Tick wolfPeriod = 20;
constexpr Tick dogPeriod = 20;
constexpr Tick animationPeriod = 22;
constexpr Tick scoreCardPeriod = 100;
constexpr Tick flashPeriod = 200;
constexpr Tick splashTime = 4000;
constexpr Tick second = 1000;
// The time label turns white again this long before the next clock second.
constexpr Tick warningClearLead = 700;

// The tutorial's state, or -1 without a tutorial.
int stateOf(Tutorial* tutorial) { return tutorial ? tutorial->getState() : -1; }

bool offScreen(Wolf* wolf) {
    float x = wolf->getX();
    float y = wolf->getY();
    return (x < 0.0f || x > 1024.0f) && (y < 0.0f || y > 768.0f);
}

}  // namespace

int Application::tick() {
    const Tick now = GetTickCount();
    // Outside a level the clock waits at the present, as the other timers do while paused: the
    // first second of the level or game that follows comes at once, and the rest a second apart.
    // A hold in a level costs the clock nothing: play goes on with the part of the second that
    // was left when it was held.
    if (levelClock == LevelClock::noLevel)
        hud->setNextSecond(now);
    else if (levelClock == LevelClock::held && now > lastPassTick)
        hud->setNextSecond(hud->getNextSecond() + (now - lastPassTick));
    const int result = runPass(now);
    // Whatever the pass did after its frame (a level ended, a question answered), what the screen
    // shows next says so.
    refreshSigns();
    lastPassTick = now;
    levelClock = levelClockState();
    return result;
}

LevelClock Application::levelClockState() {
    if (mode == modeTitle || mode == modeStore || noGameInProgress || scoreCard)
        return LevelClock::noLevel;
    return paused || !engine->isDeviceReady() ? LevelClock::held : LevelClock::running;
}

int Application::runPass(Tick now) {
    if (paused && mode != modeTitle && mode != modeStore)
        active = false;
    else
        active = engine->isDeviceReady();

    // A paused game holds its timers at the present, so nothing catches up on resuming; the
    // title screen keeps its animations running.
    if (paused) {
        pigTimer = sheepTimer = wolfTimer = dogTimer = marketTimer = dollarTimer = flashTimer = now;
        if (mode != modeTitle)
            animationTimer = now;
    }

    if (engine->isDeviceReady()) {
        // The down test refreshes the buttons; the up test reads the same refresh.
        if (engine->isMouseButtonDown(0) && !leftButtonLatch)
            onLeftPress();
        if (engine->isMouseButtonUp(0) && leftButtonLatch)
            onLeftRelease();
        if (engine->isMouseButtonDown(1) && !rightButtonLatch)
            onRightPress();
        if (engine->isMouseButtonUp(1) && rightButtonLatch)
            rightButtonLatch = false;
        updateCursor();
    }
    // A key, a menu or another tool may have ended the carrying mode: the frame shows the animal
    // put down.
    putDownCarriedAnimal();
    followTutorialTool();

    if (active)
        hud->countFrame();
    refreshSigns();
    updateTooltip(nullptr);
    // Whatever opened or closed the pause menu or its question in this pass, the frame shows the
    // tips dialog only where nothing covers it.
    if (tipsDialog)
        tipsDialog->setShown(!isTipsDialogCovered());

    const HRESULT result = engine->render(0);
    if (FAILED(result)) {
        // Nothing more of this pass may run on a device that failed.
        frameFailed(result);
        return result;
    }

    if (engine->isDeviceReady()) {
        if (due(now, scoreCardTimer)) {
            if (scoreCard)
                scoreCard->tick();
            scoreCardTimer += scoreCardPeriod;
        }
    } else {
        scoreCardTimer = now;
    }
    frameFailed(result);

    // The tutorial is over (its last OK, its offer declined): the game it hands over is the
    // player's, and leaving saves it, though it begins only at the next clock second. (The store
    // after the tutorial's level hands it over at once.)
    if (stateOf(tutorial) == 0)
        tutorialGame = false;

    // The answers of finished prompts; each test looks at the tutorial afresh.
    if (stateOf(tutorial) == 40) {
        delete tutorial;
        tutorial = nullptr;
        loadGame();
    }
    if (stateOf(tutorial) == 39) {
        deleteSaveFiles();
        play();
    }
    for (int refused : {28, 31}) {
        if (stateOf(tutorial) == refused) {
            tutorial->restoreState();
            if (tutorial->getState() == 1) {
                delete tutorial;
                tutorial = nullptr;
            }
            // Back to play, unless a tips dialog still holds it, and with play what calls to it
            // (the open corral's title), as after the pause menu's Play.
            if (!isPlayHeld())
                resume();
        }
    }
    for (int confirmed : {32, 29}) {
        if (stateOf(tutorial) != confirmed)
            continue;
        // Asked over the tutorial's end, before the game it hands over has begun: the game left
        // is that one, as it will start.
        const bool handingOver = tutorial->getSavedState() == 0;
        delete tutorial;
        tutorial = nullptr;
        paused = false;
        // Leaving the tutorial's game neither saves it nor deletes the player's saved game.
        if (!tutorialGame) {
            if (!noGameInProgress) {
                if (handingOver)
                    dropTutorialCash();
                saveGame();
            } else {
                deleteSaveFiles();
            }
        }
        if (confirmed == 32) {
            returnToTitle();
        } else {
            engine->destroyWindow();
            PostQuitMessage(18);
        }
    }

    dropStaleAnimalReferences();
    updateHover();

    if (due(now, pigTimer) && active) {
        mudPuddles.sort(spriteDrawOrderLess);
        for (Pig* pig : pigs) {
            if (pig->tick(fences, trough, &slopLeft))
                refreshCash();
            if (!noPigMud) {
                if (Sprite* mud = pig->makeMud(engine, mudPuddles))
                    mudPuddles.push_back(mud);
            }
        }
        pigTimer += pigPeriod;
    }

    if (due(now, scoreCardTimer)) {
        if (scoreCard)
            scoreCard->tick();
        scoreCardTimer += scoreCardPeriod;
    }

    if (due(now, sheepTimer) && active) {
        for (Sheep* one : sheep) {
            one->tick(fences, dog);
            one->graze(engine, mudPuddles);
            one->updateHalo(sheep);
        }
        sheepTimer += sheepPeriod;
    }

    // The only step that catches up within one pass.
    while (due(now, animationTimer)) {
        engine->incrementAnimations();
        animationTimer += animationPeriod;
    }

    if (due(now, wolfTimer) && active) {
        if (platform::rand() / 32768.0 < wolfChance)
            spawnWolf();
        for (auto next = wolves.begin(); next != wolves.end();) {
            Wolf* wolf = *next++;
            if (wolf->tick(sheep, fences, dog, &carriedAnimal)) {
                if (!carriedAnimal && mode == modeCarrying)
                    takeTool(modeRope);
                // The sheep left through removeAnimal, which has already asked the corral for
                // another animal when it was the wanted one.
                dropStaleAnimalReferences();
                if (corral->isRequestDone())
                    hud->setTimeLimit(0);
                updateHover();
            }
            // Gone past a corner of the screen: the wolf has left the game.
            if (offScreen(wolf))
                removeAnimal(wolf);
        }
        wolfTimer += wolfPeriod;
    }

    if (due(now, dogTimer) && active) {
        if (dog)
            dog->moveTowards(fences, bone);
        dogTimer += dogPeriod;
    }

    updateDollars(now);

    if (now + warningClearLead > hud->getNextSecond() && active)
        hud->clearTimeWarning();

    if (due(now, marketTimer) && active) {
        if (market->chargeTick(false) && stateOf(tutorial) == 14) {
            tutorial->setState(15);
            refreshCash();
        }
        marketTimer += static_cast<Tick>(difficulty * 400.0f);
    }

    if (due(now, flashTimer) && active && !paused) {
        market->flash();
        if (corral->isVisible())
            corral->flashRope();
        flashTimer += flashPeriod;
    }

    if (due(now, splashTimer) && splashPicture) {
        engine->deleteSprite(splashPicture);
        splashPicture = nullptr;
        if (!developerSplashShown) {
            developerSplashShown = true;
            std::string file = Settings::instance().localisePath("images\\LANGUAGE\\splash_developer.jpg");
            splashPicture = engine->addSprite("splash_developer", file.c_str(), false, false);
            splashPicture->setPosition(0, 0);
            splashPicture->setLayer(1002);
            splashTimer = now + splashTime;
        }
    }

    if (due(now, hud->getNextSecond()) && active && !paused) {
        if (clockSecond(now))
            return E_FAIL;
    }
    // The end of the game leaves the carrying mode too.
    putDownCarriedAnimal();
    return result;
}

bool Application::clockSecond(Tick now) {
    bool timeUp = false;
    if (messageSeconds > 0) {
        --messageSeconds;
        if (messageSeconds == 0) {
            messageLabel->hide();
            if (titleImage)
                titleImage->hide();
        }
    }
    if (hud->getSecondsLeft() == 1)
        showTitle(titleTimesUp);
    if (!noGameInProgress) {
        timeUp = hud->tick();
        hud->setNextSecond(hud->getNextSecond() + second);
    }
    if (corral->openIfDue(hud->getSecondsLeft())) {
        showTitle(0);
        hud->playWarning();
        restoreMusicFrequency();
    }
    // The tutorial hands over to a game of the player's own: this second's end of the level, or
    // the developer's skip, belonged to the tutorial's level, which is gone.
    bool handedOver = false;
    if (stateOf(tutorial) == 0) {
        handOverFromTutorial();
        handedOver = true;
    }
    if (stateOf(tutorial) == 14 && market->isWoolGaugeFull())
        tutorial->setState(15);
    if ((timeUp || skipLevel) && !handedOver) {
        if (endLevel())
            return true;
    }
    // More than a second late: the clock takes up its rhythm from now.
    if (hud->getNextSecond() < now)
        hud->setNextSecond(now + second);
    return false;
}

void Application::handOverFromTutorial() {
    for (Sheep* one : sheep)
        one->resetWool();
    // The tutorial's corral (left open by the developer's key) is not the new game's.
    corral->hide();
    newGame(false);
    // The tutorial's coins still on their way stay behind with it.
    dropTutorialCash();
    // A skip asked for the tutorial's level went with it.
    skipLevel = false;
}

bool Application::endLevel() {
    restoreMusicFrequency();
    // Coins still flying count towards the goal: the last delivery of a level is often one.
    collectAllDollars();
    // The level's corral closes with it, won or lost: nothing under the score card or the
    // game-over menu asks for an animal.
    corral->hide();
    if (cash < hud->getGoal() && !skipLevel) {
        active = false;
        noGameInProgress = true;
        paused = true;
        takeTool(modeGameOver);
        showOverlay();
        levelMusic->stop();
        gameOverMusic->play(true);
        showTitle(titleGameOver);
        showMainMenu(-270, 2);
        refreshSigns();
        return frameFailed(engine->render(0));
    }
    messageLabel->hide();
    // The tutorial's bubble stands over play: with the won level it waits, shown nowhere, for
    // the next one, as it does in the store.
    if (tutorial)
        tutorial->setState(1);
    levelMusic->stop();
    farmfareMusic->play(true);
    cancelTool();
    hoveredAnimal = nullptr;
    // The animal on the rope is put down as at a lost level: held over the panels, it goes back
    // to where the rope took it, not under the score card.
    putDownCarriedAnimal();
    scoreCard = new ScoreCard(engine, headingFont, bodyFont, hud->getLevel(), cash, hud->getGoal());
    if (bone)
        bone->hide();
    paused = true;
    return false;
}

bool Application::frameFailed(HRESULT result) {
    if (result == renderDeviceReset) {
        resetTimers();
        return false;
    }
    if (SUCCEEDED(result))
        return false;
    engine->displayErrorMessage();
    engine->destroyWindow();
    // The game ends on an error, not by the player's choice: the process says so in its status.
    PostQuitMessage(quitOnErrorCode);
    return true;
}

void Application::restoreMusicFrequency() {
    DWORD frequency = 0;
    if (BASS_ChannelGetAttributes(levelMusic->getHandle(), &frequency, nullptr, nullptr))
        musicFrequency = frequency;
    BASS_ChannelSetAttributes(levelMusic->getHandle(), static_cast<int>(musicFrequency), -1, -101);
}

void Application::resetTimers() {
    Tick now = GetTickCount();
    pigTimer = sheepTimer = wolfTimer = dogTimer = marketTimer = dollarTimer = now;
    animationTimer = flashTimer = scoreCardTimer = now;
    splashTimer = now + splashTime;
}

// The mouse buttons: where a press goes, and what each tool does on the pasture.
#include "game/Application.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/Settings.h"
#include "game/ToolTable.h"
#include "game/animals/Dog.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"

namespace {

// No mud may touch the square this far around the point where the trough goes.
constexpr int troughMudClearance = 5;
// An option index that no menu has: the press is offered to none of its options.
constexpr int noOption = 1000;

int stateOf(Tutorial* tutorial) { return tutorial ? tutorial->getState() : -1; }

bool containsPoint(const Sprite* sprite, int x, int y) { return sprite->intersects(x, y, x, y); }

// The one option of the buy bar that the tutorial lets the player take in its state; the
// Menu option is always allowed besides.
int toolbarOptionForTutorial(int state) {
    switch (state) {
    case 8:
        return 1;
    case 10:
        return 2;
    case 16:
        return 3;
    case 18:
        return 4;
    default:
        return 0;
    }
}

int marketOptionForTutorial(int state) {
    if (state == 12 || state == 15)
        return Market::shearsOption;
    if (state == 20)
        return Market::cleaverOption;
    return noOption;
}

// The tutorial's steps that wait for the use of a tool: the modes that hold the tool, and the
// step that has the player pick it up. A tool left in hand with its work undone (the rope with
// nothing on it: the animal put down, or taken by a wolf) goes back to its own step instead.
struct ToolStep {
    int step;
    int mode;
    int otherMode;
    int pickStep;
    int undoneMode;
    int undoneStep;
};
constexpr ToolStep tutorialToolSteps[] = {
    {9, modePlaceSheep, modePlaceSheep, 8, -1, -1},
    {11, modeGrass, modeGrass, 10, -1, -1},
    {13, modeShears, modeShears, 12, -1, -1},
    {17, modePlacePig, modePlacePig, 16, -1, -1},
    {19, modeSlop, modeSlop, 18, -1, -1},
    {21, modeCleaver, modeCleaver, 20, -1, -1},
    {24, modeRope, modeRope, 23, -1, -1},
    // The pen waits for the animal on the rope; the empty rope asks for an animal to rope again.
    {25, modeCarrying, modeCarrying, 23, modeRope, 24},
    {35, modeFenceHorizontal, modeFenceVertical, 34, -1, -1},
};

}  // namespace

void Application::followTutorialTool() {
    if (!tutorial)
        return;
    const int state = tutorial->getState();
    for (const ToolStep& step : tutorialToolSteps) {
        if (step.step != state)
            continue;
        if (mode == step.mode || mode == step.otherMode)
            tutorial->noteToolInHand();
        else if (tutorial->hadToolInHand())
            tutorial->setState(mode == step.undoneMode ? step.undoneStep : step.pickStep);
        return;
    }
}

void Application::onLeftPress() {
    leftButtonLatch = true;
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    bool activated = false;

    // A press on the tips dialog's panel starts a drag and still goes on to its buttons; a dialog
    // out of sight under the pause menu or its question takes no press. The dialog holds play:
    // while it is up, nothing but the dialog and the bar's pause-menu button takes a press.
    const bool tipsShown = tipsDialog && !isTipsDialogCovered();
    if (tipsShown && containsPoint(tipsDialog->getBackground(), x, y)) {
        takeTool(modeDragTips);
        tipsDialog->startDrag(x, y);
    }

    if (bonePressableAt(x, y)) {
        takeTool(modeDragBone);
        if (dog)
            dog->bark();
        return;
    }

    if (mainMenu && !tutorial) {
        mainMenu->click(x, y, &activated, -1, -1);
        return;
    }

    if (scoreCard) {
        if (scoreCard->hitContinue(x, y, &activated)) {
            delete scoreCard;
            scoreCard = nullptr;
            resume();
            completeLevel();
        }
        return;
    }

    if (difficultyMenu && difficultyMenu->click(x, y, &activated, -1, -1))
        return;

    if (tutorial && tutorial->click(x, y, &activated))
        return;

    if (tipsShown) {
        if (tipsDialog->click(x, y, &activated)) {
            tipsDialog->destroy();
            delete tipsDialog;
            tipsDialog = nullptr;
            // Under a question play waits for its answer.
            if (!isPlayHeld())
                resume();
        } else {
            // As in the tutorial, the bar's pause-menu button answers beside the dialog.
            buyToolbar->click(x, y, &activated, 0, 0);
        }
        return;
    }

    // A press on an option takes its tool (its callback takes it); a press on the option of
    // the tool in hand puts the tool away.
    int only = tutorial ? toolbarOptionForTutorial(tutorial->getState()) : -1;
    if (buyToolbar->click(x, y, &activated, only, tutorial ? 0 : -1))
        return;
    if (activated)
        cancelTool();

    only = tutorial ? marketOptionForTutorial(tutorial->getState()) : -1;
    if (market->click(x, y, &activated, only))
        return;
    if (activated)
        cancelTool();

    if (!tutorial || tutorial->getState() == 14) {
        if (market->clickPumps(x, y, &activated)) {
            cancelTool();
            return;
        }
    }

    only = tutorial ? (tutorial->getState() == 23 ? Corral::ropeOption : noOption) : -1;
    activated = false;
    if (corral->click(x, y, &activated, only, -1))
        return;
    if (activated)
        cancelTool();

    generalStore->click(x, y);
    if (generalStore->takeNotEnoughMoney()) {
        // The refusal shows at the pointer until the button is let go.
        markCursorInvalid(pigCursor);
        centreOn(pigCursor, x, y);
        hideCursorsOnRelease = true;
    }

    usePastureTool(x, y);
}

void Application::usePastureTool(int x, int y) {
    switch (mode) {
    case modePlacePig:
    case modePlaceSheep:
        placeAnimal(x, y);
        break;
    case modeFenceHorizontal:
    case modeFenceVertical:
        placeFence(x, y);
        break;
    case modeGrass:
        spreadGrass();
        break;
    case modeSlop:
        placeSlop(x, y);
        break;
    case modePlaceDog:
        placeDog(x, y);
        break;
    case modeShears:
        useShearsOnPasture();
        return;
    case modeCleaver:
        useCleaverOnPasture();
        return;
    case modeRope:
        useRopeOnPasture();
        return;
    case modeDragBone:
        cancelTool();
        break;
    case modeStore:
        if (generalStore->isClosed())
            closeStore();
        break;
    case modeCarrying:
        deliverCarriedAnimal();
        return;
    default:
        break;
    }
    if (mode == modeGameOver)
        cancelTool();
}

int Application::priceInHand() {
    const Tool* tool = toolOf(mode);
    return tool && tool->panel == ToolPanel::buyBar ? toolbarItem(tool->option).price : 0;
}

void Application::placeAnimal(int x, int y) {
    const int price = priceInHand();
    Sprite* cursor = cursorInHand();
    // Animals are not tested: a new animal may stand on another.
    if (cash >= price && isOnPasture(cursor, true) && !overlapsFence(cursor, true)) {
        Animal* animal = nullptr;
        int tutorialStep = 0;
        if (mode == modePlacePig) {
            Pig* pig = new Pig(engine);
            pigs.push_back(pig);
            animal = pig;
            tutorialStep = 17;
        } else {
            Sheep* one = new Sheep(engine);
            sheep.push_back(one);
            animal = one;
            tutorialStep = 9;
        }
        animal->setPosition(static_cast<float>(x), static_cast<float>(y));
        animal->playSound();
        cash -= price;
        corral->repickWanted();
        refreshCash();
        if (stateOf(tutorial) == tutorialStep) {
            tutorial->setState(tutorialStep + 1);
            cancelTool();
        }
    }
    if (cash < price)
        cancelTool();
}

void Application::placeFence(int x, int y) {
    const int fencePrice = priceInHand();
    Sprite* cursor = cursorInHand();
    // Pieces may overlap other pieces, but no animal.
    if (cash >= fencePrice && isClearOfAnimals(cursor, true) && isOnPasture(cursor, true)) {
        Fence* fence = mode == modeFenceHorizontal ? static_cast<Fence*>(new HorizontalFence(engine, x, y, metalFences))
                                                   : static_cast<Fence*>(new VerticalFence(engine, x, y, metalFences));
        fence->setPosition(x - fence->getWidth() / 2, y - fence->getHeight() / 2);
        fences.push_back(fence);
        cash -= fencePrice;
        fenceSound->play();
        refreshCash();
        if (stateOf(tutorial) == 35) {
            tutorial->setState(12);
            market->chargeAll();
        }
    }
    if (cash < fencePrice)
        cancelTool();
}

void Application::spreadGrass() {
    const int grassPrice = priceInHand();
    if (cash >= grassPrice) {
        const int left = grassCursor->getX();
        const int top = grassCursor->getY();
        const int right = left + grassCursor->getWidth();
        const int bottom = top + grassCursor->getHeight();
        bool covered = false;
        for (auto puddle = mudPuddles.begin(); puddle != mudPuddles.end();) {
            if (!(*puddle)->intersects(left, top, right, bottom)) {
                ++puddle;
                continue;
            }
            engine->deleteSprite(*puddle);
            puddle = mudPuddles.erase(puddle);
            covered = true;
            if (stateOf(tutorial) == 11) {
                tutorial->setState(12);
                cancelTool();
            }
        }
        // One price per click, however many puddles it covered.
        if (covered) {
            clickSound->play();
            cash -= grassPrice;
            refreshCash();
        }
    }
    if (cash < grassPrice)
        cancelTool();
}

void Application::placeSlop(int x, int y) {
    const int slopPrice = priceInHand();
    if (cash >= slopPrice && isOnPasture(slopCursor, true) && !overlapsFence(slopCursor, true)) {
        const int d = troughMudClearance;
        bool muddy = std::any_of(mudPuddles.begin(), mudPuddles.end(),
                                 [&](Sprite* mud) { return mud->intersects(x - d, y - d, x + d, y + d); });
        if (muddy) {
            markCursorInvalid(slopCursor);
            return;
        }
        centreOn(trough, x, y);
        slopLeft = slopCapacity;
        cash -= slopPrice;
        fenceSound->play();
        refreshCash();
        cancelTool();
        if (stateOf(tutorial) == 19) {
            tutorial->setState(20);
            market->chargeAll();
        }
    }
    if (cash < slopPrice)
        cancelTool();
}

void Application::placeDog(int x, int y) {
    const int dogPrice = priceInHand();
    // There is only ever one dog: with one on the pasture the tool just goes back.
    if (dog) {
        cancelTool();
        return;
    }
    if (cash >= dogPrice && isOnPasture(dogCursor, true) && !overlapsFence(dogCursor, true)) {
        dog = new Dog(engine);
        dog->setPosition(static_cast<float>(x), static_cast<float>(y));
        if (bone)
            engine->deleteCursor(bone);
        bone = engine->addCursor("Bone", "images\\dog\\bone.png");
        bone->setPosition(x + 60, y);
        bone->setLayer(20);
        cash -= dogPrice;
        refreshCash();
        cancelTool();
        dog->bark();
    }
    if (cash < dogPrice)
        cancelTool();
}

void Application::useShearsOnPasture() {
    for (Sheep* one : sheep) {
        if (!useShears(shearsCursor, one))
            continue;
        market->onShearsUsed();
        moneySound->play();
        sweaterAnimation->setPosition(static_cast<int>(one->getX()) - 32, static_cast<int>(one->getY()) - 82);
        sweaterAnimation->show();
        int state = stateOf(tutorial);
        if (state == 13 || state == 15) {
            tutorial->setState(state + 1);
            refreshCash();
        }
        return;
    }
}

void Application::useCleaverOnPasture() {
    for (Pig* pig : pigs) {
        const int x = static_cast<int>(pig->getX());
        const int y = static_cast<int>(pig->getY());
        if (!useCleaver(axeCursor, pig))
            continue;
        // The cleaver has taken the pig out of the game and deleted it.
        market->onCleaverUsed();
        moneySound->play();
        pigMeatAnimation->setPosition(x - 32, y - 50);
        pigMeatAnimation->show();
        if (stateOf(tutorial) == 21) {
            tutorial->setState(22);
            hud->playWarning();
            corral->open();
        }
        return;
    }
    // The tutorial's cleaver step is for a pig.
    if (stateOf(tutorial) == 21)
        return;
    for (Sheep* one : sheep) {
        const int x = static_cast<int>(one->getX());
        const int y = static_cast<int>(one->getY());
        if (!useCleaver(axeCursor, one))
            continue;
        market->onCleaverUsed();
        moneySound->play();
        sheepMeatAnimation->setPosition(x - 32, y - 50);
        sheepMeatAnimation->show();
        return;
    }
}

void Application::useRopeOnPasture() {
    auto tryRope = [this](Animal* animal, std::uint8_t kind) {
        if (animal != hoveredAnimal || !animal->getSprite()->collides(ropeCursor))
            return false;
        carriedAnimal = animal;
        carriedKind = kind;
        carriedFromX = animal->getX();
        carriedFromY = animal->getY();
        animal->playSound();
        takeTool(modeCarrying);
        if (stateOf(tutorial) == 24)
            tutorial->setState(25);
        return true;
    };
    for (Sheep* one : sheep)
        if (tryRope(one, 0))
            return;
    for (Pig* pig : pigs)
        if (tryRope(pig, 1))
            return;
}

void Application::deliverCarriedAnimal() {
    if (!carriedAnimal)
        return;
    if (!corral->isWanted(carriedAnimal)) {
        // Dropped where it stands, but only on the pasture.
        if (isOnPasture(carriedAnimal->getSprite(), true)) {
            carriedAnimal = nullptr;
            takeTool(modeRope);
        }
        return;
    }
    if (stateOf(tutorial) == 25) {
        tutorial->setState(26);
        corral->hide();
        corral->close();
        cancelTool();
    }
    Animal* animal = carriedAnimal;
    bool listed = carriedKind == 1 ? std::find(pigs.begin(), pigs.end(), animal) != pigs.end()
                                   : std::find(sheep.begin(), sheep.end(), animal) != sheep.end();
    if (listed) {
        // The reward is paid by its coin when it reaches the cash, like every other sale.
        int reward = corral->nextReward();
        addDollar(reward, static_cast<int>(animal->getX()), static_cast<int>(animal->getY()));
        moneySound->play();
        // The corral picks the next animal itself, once.
        forgetAnimal(animal, false);
        delete animal;
        corral->pickWanted();
    }
    if (corral->isRequestDone())
        hud->setTimeLimit(0);
    carriedAnimal = nullptr;
    if (!tutorial)
        takeTool(modeRope);
}

void Application::putDownCarriedAnimal() {
    if (!carriedAnimal || mode == modeCarrying)
        return;
    // Off the pasture (over a bar, say) it goes back to where the rope took it.
    if (!isOnPasture(carriedAnimal->getSprite(), false))
        carriedAnimal->setPosition(carriedFromX, carriedFromY);
    carriedAnimal = nullptr;
}

void Application::closeStore() {
    if (tutorial) {
        // The store after the tutorial's level ends the tutorial: the player's own game begins at
        // once, on the next level with the upgrades bought there, under the tips dialog of its start.
        applyUpgrades();
        if (bone)
            bone->show();
        messageSeconds = 3;
        handOverFromTutorial();
        return;
    }
    resume();
    releaseSplash();
    if (bone)
        bone->show();
    buyToolbar->show();
    market->show();
    hud->show();
    cashLabel->show();
    messageSeconds = 3;
    cancelTool();
    resetTimers();
    titleMusic->stop();
    playLevelMusic();
    roosterSound->play();
    applyUpgrades();
    refreshCash();
    if (Settings::instance().getShowTips() && !tipsDialog)
        tipsDialog = new TipsDialog(engine, bodyFont, clickSound);
    // As at a new game, play waits until the tips dialog is closed.
    if (tipsDialog)
        pause();
}

void Application::onLeftRelease() {
    leftButtonLatch = false;
    if (mode == modeDragTips)
        cancelTool();
    if (cursorMarkedInvalid) {
        pigCursor->setTexture("images\\pig\\pig_small_left.png");
        sheepCursor->setTexture("images\\sheep\\sheep_small_left.png");
        slopCursor->setTexture("images\\slop.png");
        dogCursor->setTexture("images\\dog\\dog.png");
        fenceHorizontalCursor->setTexture(metalFences ? HorizontalFence::metalImage : HorizontalFence::woodImage);
        fenceVerticalCursor->setTexture(metalFences ? VerticalFence::metalImage : VerticalFence::woodImage);
        cursorMarkedInvalid = false;
        if (hideCursorsOnRelease) {
            hideCursors();
            hideCursorsOnRelease = false;
        }
    }
    market->releasePumps();
}

void Application::onRightPress() {
    if (rightButtonLatch)
        return;
    rightButtonLatch = true;
    if (mode == modeFenceHorizontal || mode == modeFenceVertical)
        toggleFenceOrientation();
    else if (mode == modeDragBone && dog)
        dog->bark();
}

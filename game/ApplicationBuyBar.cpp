// The buy bar, the cash label, price popups, tooltips and the hovered animal.
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/DecimalText.h"
#include "game/Settings.h"
#include "game/animals/Animal.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"

namespace {

// The buy bar's options.
enum ToolbarOption : int {
    optionMenu = 0,
    optionSheep = 1,
    optionGrass = 2,
    optionPig = 3,
    optionSlop = 4,
    optionFence = 5,
    optionDog = 6,
};

// What each item of the bar costs, the mode that places it, and the tutorial step that waits
// for it to be picked up (the step moves on to the next one).
struct ToolbarItem {
    int price;
    int mode;
    int tutorialStep;
};

const ToolbarItem& toolbarItem(int index) {
    static const ToolbarItem items[] = {
        {0, modePointer, -1},  // the pause menu
        {50, modePlaceSheep, 8},  // sheep
        {2, modeGrass, 10},  // grass
        {100, modePlacePig, 16},  // pig
        {50, modeSlop, 18},  // slop
        {10, modeFenceHorizontal, 34},  // fence, the horizontal piece first
        {30, modePlaceDog, -1},  // the dog
    };
    return items[index];
}

// Where the panel under the bar goes for each stage: right under the last option shown.
int menuBottomY(int stage) {
    if (stage == 1)
        return 418;
    if (stage == 2)
        return 568;
    return 718;
}

// The tooltip's string-table key for each mode; null for none.
const char16_t* tooltipKey(int mode) {
    switch (mode) {
    case modePlacePig:
    case modePlaceSheep:
    case modePlaceDog:
        return u"tooltip_animal";
    case modeFenceHorizontal:
    case modeFenceVertical:
        return u"tooltip_fence";
    case modeGrass:
        return u"tooltip_grass";
    case modeSlop:
        return u"tooltip_slop";
    case modeShears:
        return u"tooltip_shears";
    case modeCleaver:
        return u"tooltip_cleaver";
    case modeRope:
        return u"tooltip_rope";
    case modeDragBone:
        return u"tooltip_draggingBone";
    case modeCarrying:
        return u"tooltip_carryingAnimal";
    default:
        return nullptr;
    }
}

// The tutorial state from which the pig and the slop join the bar on the first level.
constexpr int tutorialPigStep = 16;

// Shows a price over an animal under a selling tool, when the tool touches that animal and
// it is the one the pointer picks.
bool showPrice(Application& app, Sprite* tool, Animal* animal, int price) {
    if (!tool->collides(animal->getSprite()) || animal != app.hoveredAnimal)
        return false;
    app.pricePopupText = decimal(u"$", price);
    app.pricePopupLabel->setPosition(static_cast<int>(animal->getX()), static_cast<int>(animal->getY()) - 45);
    app.pricePopupLabel->show();
    return true;
}

}  // namespace

void Application::onToolbarOption(int index) {
    if (index == optionMenu) {
        togglePause();
    } else if (index >= optionSheep && index <= optionFence) {
        const ToolbarItem& item = toolbarItem(index);
        if (cash >= item.price) {
            mode = item.mode;
            if (tutorial && tutorial->getState() == item.tutorialStep)
                tutorial->setState(item.tutorialStep + 1);
        } else {
            buyToolbar->deselect();
        }
    } else if (index == optionDog) {
        if (!dog && cash >= toolbarItem(optionDog).price)
            mode = modePlaceDog;
    }
    updateTooltip(nullptr);
}

void Application::refreshCash() {
    const int level = hud->getLevel();
    int stage = level;
    // The tutorial put aside under the pause menu keeps what its steps opened.
    Tutorial* lesson = tutorial ? tutorial : pendingTutorial;
    if (lesson && lesson->getState() >= tutorialPigStep && level == 1)
        stage = 2;

    cashText = Settings::instance().getString(u"label_cash") + u" $" + decimal(cash);

    auto affords = [this](int option) { return cash >= toolbarItem(option).price; };
    buyToolbar->setOptionEnabled(optionSheep, affords(optionSheep));
    buyToolbar->setOptionEnabled(optionGrass, affords(optionGrass));
    buyToolbar->setOptionEnabled(optionPig, affords(optionPig) && stage >= 2);
    buyToolbar->setOptionEnabled(optionSlop, slopLeft == 0 && affords(optionSlop) && stage >= 2);
    buyToolbar->setOptionEnabled(optionFence, affords(optionFence) && stage >= 3);
    buyToolbar->setOptionEnabled(optionDog, affords(optionDog) && stage >= 3 && !dog);
    buyToolbar->setOptionVisible(optionPig, stage >= 2);
    buyToolbar->setOptionVisible(optionSlop, stage >= 2);
    buyToolbar->setOptionVisible(optionFence, stage >= 3);
    buyToolbar->setOptionVisible(optionDog, stage >= 3);

    menuBottom->setPosition(1, menuBottomY(stage));
}

void Application::updatePricePopups() {
    pricePopupLabel->hide();
    // A price shows only over the hovered animal, so it alone is looked at: pigs and sheep sell
    // for meat, sheep for wool, wolves and the dog not at all.
    auto* hoveredSheep = dynamic_cast<Sheep*>(hoveredAnimal);
    auto* hoveredPig = dynamic_cast<Pig*>(hoveredAnimal);
    if (axeCursor->isVisible() && (hoveredPig || hoveredSheep) && showMeatPrice(axeCursor, hoveredAnimal))
        return;
    if (shearsCursor->isVisible() && hoveredSheep)
        showWoolPrice(shearsCursor, hoveredSheep);
}

bool Application::showMeatPrice(Sprite* tool, Animal* animal) {
    // The animal's own value: a double sale's bonus is a surprise at the till.
    return showPrice(*this, tool, animal, animal->getValue());
}

bool Application::showWoolPrice(Sprite* tool, Sheep* sheep) { return showPrice(*this, tool, sheep, sheep->getWool()); }

void Application::updateTooltip(const char16_t* text) {
    // While play is held the line keeps its text, but a tool put away takes its hint with it.
    if (paused) {
        if (!tooltipKey(mode))
            tooltipText.clear();
        return;
    }
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    if (dog && mode != modeDragBone && dog->getSprite()->intersects(x, y, x, y)) {
        tooltipText = u"Click on bone to move.";
    } else if (text) {
        tooltipText = text;
    } else if (const char16_t* key = tooltipKey(mode)) {
        tooltipText = Settings::instance().getString(key);
    } else {
        tooltipText.clear();
    }
}

void Application::updateHover() {
    if (paused) {
        highlight->hide();
        animalNameLabel->hide();
        return;
    }
    hoveredAnimal = findAnimalUnderCursor();
    if (!hoveredAnimal) {
        highlight->hide();
        animalNameLabel->hide();
        return;
    }
    const float x = hoveredAnimal->getX();
    const float y = hoveredAnimal->getY();
    highlight->setPosition(static_cast<int>(x - static_cast<float>(highlight->getWidth() / 2)),
                           static_cast<int>(y - static_cast<float>(highlight->getHeight() / 2)));
    highlight->show();
    animalNameText = hoveredAnimal->getName();
    animalNameLabel->setPosition(static_cast<int>(x), static_cast<int>(y + 5.0f));
    animalNameLabel->show();
}

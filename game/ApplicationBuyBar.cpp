// The buy bar, the cash label, price popups, tooltips and the hovered animal.
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/DecimalText.h"
#include "game/Settings.h"
#include "game/ToolTable.h"
#include "game/animals/Animal.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"

namespace {

// Where the panel under the bar goes for each stage: right under the last option shown.
int menuBottomY(int stage) {
    if (stage == 1)
        return 418;
    if (stage == 2)
        return 568;
    return 718;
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
        return;
    }
    const ToolbarItem& item = toolbarItem(index);
    // The bar sells one dog at a time.
    if (cash < item.price || (index == optionDog && dog)) {
        cancelTool();
        return;
    }
    takeTool(item.mode);
    if (tutorial && tutorial->getState() == item.tutorialStep)
        tutorial->setState(item.tutorialStep + 1);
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
        if (!toolOf(mode))
            tooltipText.clear();
        return;
    }
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    if (dog && mode != modeDragBone && dog->getSprite()->intersects(x, y, x, y)) {
        tooltipText = u"Click on bone to move.";
    } else if (text) {
        tooltipText = text;
    } else if (const Tool* tool = toolOf(mode)) {
        tooltipText = Settings::instance().getString(tool->hintKey);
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

// The signs of play on the screen: the pressed buttons of the bars, the corral's red arrow, the
// price over an animal under a selling tool and the mark of the hovered animal. Each shows only
// while what it points at is there, whatever took it away (a tutorial step, a menu, the end of a
// level, a developer's key...).
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"

namespace {

// The buy bar's option that holds the tool of the mode, or -1: sheep, grass, pig, slop, fence
// (either way round) and the dog. Option 0, the pause menu, holds no tool.
int toolbarOptionHolding(int mode) {
    switch (mode) {
    case modePlaceSheep:
        return 1;
    case modeGrass:
        return 2;
    case modePlacePig:
        return 3;
    case modeSlop:
        return 4;
    case modeFenceHorizontal:
    case modeFenceVertical:
        return 5;
    case modePlaceDog:
        return 6;
    default:
        return -1;
    }
}

int marketOptionHolding(int mode) {
    if (mode == modeCleaver)
        return Market::cleaverOption;
    if (mode == modeShears)
        return Market::shearsOption;
    return -1;
}

// The rope is in hand with an animal on it or without.
int corralOptionHolding(int mode) { return mode == modeRope || mode == modeCarrying ? Corral::ropeOption : -1; }

// A button shows pressed only while its tool is in hand.
void pressOnly(Menu* menu, int option) {
    if (menu && menu->getSelectedIndex() != option)
        menu->deselect();
}

}  // namespace

void Application::refreshSigns() {
    // Pressing a button takes its tool, so a pressed button is always the tool of the mode.
    pressOnly(buyToolbar, toolbarOptionHolding(mode));
    pressOnly(market, marketOptionHolding(mode));
    pressOnly(corral, corralOptionHolding(mode));

    if (mode == modeCarrying && carriedAnimal)
        corral->showArrow();
    else
        corral->hideArrow();

    // A placing tool's refusal goes with the tool.
    if (toolbarOptionHolding(mode) == -1)
        noCursor->hide();

    // The price and the mark of the hovered animal belong to play: nothing held shows them.
    if (active)
        updatePricePopups();
    else
        pricePopupLabel->hide();
    if (paused) {
        highlight->hide();
        animalNameLabel->hide();
    }

    // The open corral's title calls to play: whatever holds play (a question, the score card)
    // puts it away, and resuming brings it back.
    if ((paused || !corral->isVisible()) && showsCorralTitle())
        titleImage->hide();
}

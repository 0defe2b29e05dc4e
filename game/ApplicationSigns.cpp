// The signs of play on the screen: the tool in hand, the corral's red arrow, the
// price over an animal under a selling tool and the mark of the hovered animal. Each shows only
// while what it points at is there, whatever took it away (a tutorial step, a menu, the end of a
// level, a developer's key...).
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/ToolTable.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"

void Application::refreshSigns() {
    showToolInHand();

    if (mode == modeCarrying && carriedAnimal)
        corral->showArrow();
    else
        corral->hideArrow();

    // A placing tool's refusal goes with the tool.
    const Tool* tool = toolOf(mode);
    if (!tool || tool->panel != ToolPanel::buyBar)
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

// The corral's rope.
#include "game/Application.h"
#include "game/panels/Corral.h"
#include "game/panels/Tutorial.h"

void Application::onCorralOption(int index) {
    if (index != Corral::ropeOption)
        return;
    takeTool(modeRope);
    // The tutorial's step that asks for the rope is done.
    if (tutorial && tutorial->getState() == 23)
        tutorial->setState(24);
}

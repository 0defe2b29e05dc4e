// The corral's rope.
#include "game/Application.h"

void Application::onCorralOption(int index) {
    // stub
}

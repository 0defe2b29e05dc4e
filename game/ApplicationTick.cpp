// The tick: input edges, the frame, finished prompts and the periodic steps.
#include "game/Application.h"

int Application::tick() {
    // stub
    return 0;
}

void Application::resetTimers() {
    // stub
}

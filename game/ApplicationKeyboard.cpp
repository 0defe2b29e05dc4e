// The keyboard: Space, Esc and the developer keys.
#include "game/Application.h"

void Application::onChar(int character) {
    // stub
}

void Application::toggleMetalFences() {
    // stub
}

void Application::removeOldestFence() {
    // stub
}

// The mouse buttons: where a press goes, and what each tool does on the pasture.
#include "game/Application.h"

void Application::onLeftPress() {
    // stub
}

void Application::onLeftRelease() {
    // stub
}

void Application::onRightPress() {
    // stub
}

// The buy bar, the cash label, price popups, tooltips and the hovered animal.
#include "game/Application.h"

void Application::onToolbarOption(int index) {
    // stub
}

void Application::refreshCash() {
    // stub
}

void Application::updatePricePopups() {
    // stub
}

bool Application::showMeatPrice(Sprite* tool, Animal* animal) {
    // stub
    return false;
}

bool Application::showWoolPrice(Sprite* tool, Sheep* sheep) {
    // stub
    return false;
}

void Application::updateTooltip(const char16_t* text) {
    // stub
}

void Application::updateHover() {
    // stub
}

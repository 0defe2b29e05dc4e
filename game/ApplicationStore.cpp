// Upgrades bought in the general store.
#include "game/Application.h"

void Application::applyUpgrades() {
    // stub
}

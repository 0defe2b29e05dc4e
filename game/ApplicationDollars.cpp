// Dollar coins flying to the cash.
#include "game/Application.h"

Dollar* Application::addDollar(int value, int x, int y) {
    // stub
    return nullptr;
}

void Application::updateDollars(Tick now) {
    // stub
}

void Application::collectAllDollars() {
    // stub
}

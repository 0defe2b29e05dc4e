// The market: the cleaver and the shears.
#include "game/Application.h"

void Application::onMarketOption(int option) {
    // stub
}

bool Application::useCleaver(Sprite* cursor, Animal* animal) {
    // stub
    return false;
}

bool Application::useShears(Sprite* cursor, Sheep* sheep) {
    // stub
    return false;
}

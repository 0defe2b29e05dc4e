// Dollar coins flying to the cash.
#include "engine/Engine.h"
#include "game/Application.h"
#include "game/Dollar.h"

namespace {

constexpr int screenWidth = 1024;
// Milliseconds between two steps of the coins.
constexpr Tick dollarPeriod = 25;

}  // namespace

Dollar* Application::addDollar(int value, int x, int y) {
    auto* coin = new Dollar(value, engine, headingFont);
    // Centred on the point, but never past the right edge of the screen.
    coin->setPosition(x - coin->getWidth() / 2, y - coin->getHeight() / 2);
    if (coin->getX() + coin->getWidth() > screenWidth)
        coin->setPosition(screenWidth - coin->getWidth(), coin->getY());
    engine->addCreatedSprite(coin);
    dollars.push_back(coin);
    return coin;
}

void Application::updateDollars(Tick now) {
    if (now <= dollarTimer || !active)
        return;
    for (auto it = dollars.begin(); it != dollars.end();) {
        Dollar* coin = *it;
        if (!coin->update(cashLabel)) {
            ++it;
            continue;
        }
        cash += coin->getValue();
        refreshCash();
        it = dollars.erase(it);
        engine->deleteSprite(coin);
    }
    dollarTimer += dollarPeriod;
}

void Application::collectAllDollars() {
    for (Dollar* coin : dollars) {
        cash += coin->getValue();
        engine->deleteSprite(coin);
    }
    dollars.clear();
    refreshCash();
}

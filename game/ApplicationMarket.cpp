// The market: the cleaver and the shears.
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/Dollar.h"
#include "game/animals/Animal.h"
#include "game/animals/Sheep.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"

namespace {

// Updates a coin from a sale waits hidden before it shows where the sale was made.
constexpr int saleCoinDelay = 20;
// Where the coin shows, from the animal's centre: over the meat, or over the sheep's back.
constexpr int saleCoinOffsetX = 32;
constexpr int meatCoinOffsetY = 36;
constexpr int woolCoinOffsetY = 68;

// The tutorial steps that wait for the cleaver and the shears to be picked up.
constexpr int tutorialCleaverStep = 20;
constexpr int tutorialShearsStep = 12;

// A sale needs the tool on the animal the pointer picks.
bool canSell(const Application& app, Sprite* cursor, Animal* animal) {
    return animal == app.hoveredAnimal && animal->getSprite()->collides(cursor);
}

}  // namespace

void Application::onMarketOption(int option) {
    if (option == Market::cleaverOption) {
        takeTool(modeCleaver);
        if (tutorial && tutorial->getState() == tutorialCleaverStep)
            tutorial->setState(tutorialCleaverStep + 1);
    } else if (option == Market::shearsOption) {
        takeTool(modeShears);
        if (tutorial && tutorial->getState() == tutorialShearsStep)
            tutorial->setState(tutorialShearsStep + 1);
    }
}

bool Application::useCleaver(Sprite* cursor, Animal* animal) {
    if (!canSell(*this, cursor, animal))
        return false;
    const int amount = market->getMeatMultiplier() * animal->getValue();
    Dollar* coin = addDollar(amount, 0, 0);
    coin->setPosition(static_cast<int>(animal->getX()) - saleCoinOffsetX,
                      static_cast<int>(animal->getY()) - meatCoinOffsetY);
    coin->setDelay(saleCoinDelay);
    // Out of its list and out of every reference the game holds, then deleted.
    removeAnimal(animal);
    pricePopupLabel->hide();
    cancelTool();
    return true;
}

bool Application::useShears(Sprite* cursor, Sheep* sheep) {
    if (!canSell(*this, cursor, sheep))
        return false;
    const int amount = market->getWoolMultiplier() * sheep->getWool();
    Dollar* coin = addDollar(amount, 0, 0);
    coin->setPosition(static_cast<int>(sheep->getX()) - saleCoinOffsetX,
                      static_cast<int>(sheep->getY()) - woolCoinOffsetY);
    coin->setDelay(saleCoinDelay);
    pricePopupLabel->hide();
    sheep->shear();
    cancelTool();
    return true;
}

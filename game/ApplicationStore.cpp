// Upgrades bought in the general store.
#include "engine/Sprite.h"
#include "game/Application.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Market.h"

namespace {

constexpr int plainSlopCapacity = 150;
constexpr int bigBucketSlopCapacity = 187;
// The repellant takes this share off the level's chance of a wolf.
constexpr double repellantShare = 0.4;

}  // namespace

void Application::applyUpgrades() {
    // Every value an upgrade raises goes back to its plain value when the upgrade was not bought
    // again: an upgrade lasts one level.
    metalFences = generalStore->isBought(GeneralStore::upgradeFences);
    fenceHorizontalCursor->setTexture(metalFences ? "images\\fenceHorizontal_metal.png" : "images\\fenceHorizontal.png");
    fenceVerticalCursor->setTexture(metalFences ? "images\\fenceVertical_metal.png" : "images\\fenceVertical.png");

    market->setMeatPumpRate(generalStore->isBought(GeneralStore::newAxeHandle) ? 2 : 1);
    market->setWoolPumpRate(generalStore->isBought(GeneralStore::superSharpShears) ? 2 : 1);

    // The level loaded before the store opened set the chance; the repellant lowers it for that level only.
    if (generalStore->isBought(GeneralStore::wolfRepellant))
        wolfChance = wolfChance - wolfChance * repellantShare;

    slopCapacity = generalStore->isBought(GeneralStore::bigBucket) ? bigBucketSlopCapacity : plainSlopCapacity;
}

void Application::resetUpgrades() {
    generalStore->reset();
    applyUpgrades();
}

#include "game/panels/Market.h"

#include "engine/Engine.h"
#include "game/panels/Thermometer.h"

Market::Market(const char* name, Engine* engine, const char* background, const char* selectedBackground,
               Sample* clickSound, bool horizontal)
    : Menu(name, engine->getGraphics(), background, selectedBackground, horizontal, clickSound),
      cleaverReady(true),
      shearsReady(true),
      meatMultiplier(1),
      woolMultiplier(1),
      chanceMeat(0.004),
      chanceWool(0.006),
      meatX2(nullptr),
      woolX2(nullptr),
      cleaverFlashes(0),
      shearsFlashes(0),
      cleaverFlashOn(false),
      shearsFlashOn(false),
      alert(nullptr),
      meatGauge(nullptr),
      woolGauge(nullptr),
      meatPumpRate(1),
      woolPumpRate(1) {
    // stub
}

Market::~Market() {
    // stub
}

void Market::setChanceMeat(double chance) {
    // stub
}

void Market::setChanceWool(double chance) {
    // stub
}

void Market::setMeatPumpRate(int rate) {
    // stub
}

void Market::setWoolPumpRate(int rate) {
    // stub
}

int Market::getMeatMultiplier() {
    // stub
    return 0;
}

int Market::getWoolMultiplier() {
    // stub
    return 0;
}

void Market::chargeAll() {
    // stub
}

bool Market::click(int x, int y, bool* activated, int onlyIndex) {
    // stub
    return false;
}

bool Market::clickPumps(int x, int y, bool* activated) {
    // stub
    return false;
}

void Market::releasePumps() {
    // stub
}

void Market::show() {
    // stub
}

void Market::hide() {
    // stub
}

bool Market::chargeTick(bool onlyPumped) {
    // stub
    return false;
}

void Market::flash() {
    // stub
}

void Market::onCleaverUsed() {
    // stub
}

void Market::onShearsUsed() {
    // stub
}

bool Market::isWoolGaugeFull() {
    // stub
    return false;
}

#include "game/panels/GeneralStore.h"

GeneralStore::GeneralStore(Engine* engine, Sample* clickSound, const char* fontPng, const char* fontDat,
                           const char* fontIdx, int* cash)
    : itemsMenu(nullptr), nextLevelMenu(nullptr), prices{}, priceTexts{}, bought{}, priceLabels{},
      storeCashLabel(nullptr), storeCashText(), engine(engine), storeBackground(nullptr), cash(cash), closed(true),
      descriptions{}, notEnoughMoney(false), boughtIcons() {
    // stub
}

void GeneralStore::open(int finishedLevel) {
    // stub
}

void GeneralStore::click(int x, int y) {
    // stub
}

bool GeneralStore::isClosed() {
    // stub
    return false;
}

bool GeneralStore::takeNotEnoughMoney() {
    // stub
    return false;
}

void GeneralStore::updateDescription(int x, int y) {
    // stub
}

bool GeneralStore::isBought(int item) {
    // stub
    return false;
}

void GeneralStore::buy(int item) {
    // stub
}

void GeneralStore::onNextLevel(int option) {
    // stub
}

void GeneralStore::show() {
    // stub
}

void GeneralStore::hide() {
    // stub
}

void GeneralStore::rollPrices() {
    // stub
}

void GeneralStore::updateCashText() {
    // stub
}

void GeneralStore::addBoughtIcon(int item) {
    // stub
}

/*
 * Runs the two tools of the market panel, each tied to a gauge, a ready flag, a sale multiplier
 * and a blink counter. Charge arrives through chargeTick, either on a plain pass or when a pump
 * press makes its gauge call back into the panel. The unit that fills a gauge readies the tool and
 * draws whether its next sale pays double; onCleaverUsed and onShearsUsed undo this after a sale.
 * Gauge and ready flag are separate state, so code that fills or empties a gauge must set the flag
 * too.
 */
#include "game/panels/Market.h"

#include "engine/Engine.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/panels/Thermometer.h"
#include "platform/random.h"

namespace {

constexpr const char* x2File = "images\\toolbar\\x2.png";
constexpr const char* axeFile = "images\\toolbar\\toolbarAxe.jpg";
constexpr const char* axeFlashFile = "images\\toolbar\\toolbarAxeFlash.jpg";
constexpr const char* shearsFile = "images\\toolbar\\toolbarShears.jpg";
constexpr const char* shearsFlashFile = "images\\toolbar\\toolbarShearsFlash.jpg";

// Blinks of a tool that has just become ready.
constexpr int readyFlashes = 3;

// A chance p comes true when a random number 0..32767, as a share of 32768, lies below it.
bool chance(double p) { return platform::rand() / 32768.0 < p; }

}  // namespace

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
      woolPumpRate(1),
      engine(engine) {
    meatX2 = engine->addCursor("Meat X2", x2File);
    meatX2->setPosition(947, 500);
    meatX2->hide();
    woolX2 = engine->addCursor("Wool X2", x2File);
    woolX2->setPosition(947, 572);
    woolX2->hide();
    alert = engine->addSample("sounds\\boop.wav", "alert", false);
    meatGauge = new Thermometer(engine, 935, 498, this);
    woolGauge = new Thermometer(engine, 935, 574, this);
    // A new Thermometer starts empty, so both are filled here to match the ready flags set true
    // above.
    meatGauge->fill();
    woolGauge->fill();
}

Market::~Market() {
    for (Thermometer* gauge : {meatGauge, woolGauge}) {
        // Release comes before the delete because a Thermometer's destructor hands nothing back to
        // the Engine.
        gauge->release();
        delete gauge;
    }
    // The engine never frees cursors: the marks go with the panel that made them.
    engine->deleteCursor(meatX2);
    engine->deleteCursor(woolX2);
}

void Market::setChanceMeat(double chance) { chanceMeat = chance; }

void Market::setChanceWool(double chance) { chanceWool = chance; }

void Market::setMeatPumpRate(int rate) { meatPumpRate = rate; }

void Market::setWoolPumpRate(int rate) { woolPumpRate = rate; }

int Market::getMeatMultiplier() { return meatMultiplier; }

int Market::getWoolMultiplier() { return woolMultiplier; }

void Market::chargeAll() {
    // Thermometer::fill does not report to the panel, so the flags are set by hand. The
    // multipliers are left alone; startAfresh clears them.
    cleaverReady = true;
    shearsReady = true;
    meatGauge->fill();
    woolGauge->fill();
    // A full gauge shows its tool ready, whatever holds play back from the next charge pass.
    enableReadyTools();
}

void Market::startAfresh() {
    chargeAll();
    clearDoubleSales();
}

void Market::enableReadyTools() {
    setOptionEnabled(cleaverOption, cleaverReady);
    setOptionEnabled(shearsOption, shearsReady);
}

void Market::clearDoubleSales() {
    meatMultiplier = 1;
    woolMultiplier = 1;
    meatX2->hide();
    woolX2->hide();
}

bool Market::click(int x, int y, bool* activated, int onlyIndex) { return Menu::click(x, y, activated, onlyIndex, -1); }

bool Market::clickPumps(int x, int y, bool* activated) {
    // The meat pump is tried only when the wool pump was missed, so one press works at most one
    // pump.
    return woolGauge->clickPump(x, y, activated) || meatGauge->clickPump(x, y, activated);
}

void Market::releasePumps() {
    meatGauge->releasePump();
    woolGauge->releasePump();
}

void Market::show() {
    meatGauge->show();
    woolGauge->show();
    HotSpot::show();
}

void Market::hide() {
    meatGauge->hide();
    woolGauge->hide();
    // Hiding the panel forfeits a double sale still waiting, while the charge and the ready flags
    // survive until the next show.
    clearDoubleSales();
    HotSpot::hide();
}

// Runs up to rate passes of one unit each. The tool is const, but its reference members still
// write to the panel's own fields.
bool Market::chargeGauge(Thermometer* gauge, int rate, bool onlyPumped, const Tool& tool) {
    bool filled = false;
    for (int pass = 0; pass < rate; ++pass) {
        // The first pumped pass clears the flag, so with onlyPumped the later passes are skipped:
        // a rate of 3 adds three units on a plain pass but one after a pump press.
        if (onlyPumped && !gauge->isPumped())
            continue;
        gauge->clearPumped();
        // True only for the filling unit. At 73 of 74 with a rate of 3, the first pass fills the
        // gauge and the other two change nothing, so the double sale is drawn once per filling.
        if (!gauge->charge())
            continue;
        filled = true;
        tool.flashes = 0;
        if (selectedIndex == tool.option)
            deselect();
        setOptionImage(tool.option, tool.flashFile);
        alert->play();
        tool.ready = true;
        // With odds of 0.1 the draws 0 to 3276 win, since 3276 / 32768 is just under 0.1 and 3277
        // / 32768 just over.
        if (chance(doubleSaleChance)) {
            tool.multiplier = 2;
            tool.x2->show();
        } else {
            tool.multiplier = 1;
            tool.x2->hide();
        }
    }
    return filled;
}

bool Market::chargeTick(bool onlyPumped) {
    // Both results are taken before they are combined; calling chargeGauge inside the || would
    // skip the wool whenever the meat filled.
    const bool meatFilled = chargeGauge(meatGauge, meatPumpRate, onlyPumped, cleaver());
    const bool woolFilled = chargeGauge(woolGauge, woolPumpRate, onlyPumped, shears());
    enableReadyTools();
    return meatFilled || woolFilled;
}

void Market::flashTool(const Tool& tool) {
    // Switching off is tested first and ignores ready, so a tool used in mid-blink still gets its
    // normal image back. A full run takes six calls, on and off three times; the seventh does
    // nothing.
    if (tool.flashOn) {
        setOptionImage(tool.option, tool.normalFile);
        tool.flashOn = false;
    } else if (tool.ready && tool.flashes < readyFlashes) {
        ++tool.flashes;
        setOptionImage(tool.option, tool.flashFile);
        tool.flashOn = true;
    }
}

void Market::flash() {
    flashTool(cleaver());
    flashTool(shears());
}

// Resets the multiplier, so a caller that prices the sale must read getMeatMultiplier before this
// call.
void Market::onCleaverUsed() {
    meatGauge->drain();
    // The double sale was this one: the next pays double only if the next filling draws it.
    meatMultiplier = 1;
    meatX2->hide();
    cleaverReady = false;
    enableReadyTools();
}

void Market::onShearsUsed() {
    woolGauge->drain();
    woolMultiplier = 1;
    woolX2->hide();
    shearsReady = false;
    enableReadyTools();
}

bool Market::isWoolGaugeFull() { return woolGauge->isFull(); }

Market::Tool Market::cleaver() {
    // The values follow the field order of Tool. Multiplier and flash count are both int
    // references, so swapping them would still compile. The references stay valid as long as the
    // panel does.
    return {cleaverOption, axeFile, axeFlashFile, cleaverReady, meatMultiplier, cleaverFlashes, cleaverFlashOn, meatX2};
}

Market::Tool Market::shears() {
    return {shearsOption, shearsFile, shearsFlashFile, shearsReady, woolMultiplier, shearsFlashes, shearsFlashOn, woolX2};
}

void Market::setOptionImage(int option, const char* file) {
    MenuOption* record = optionAtIndex(option);
    // An option that does not exist or has no normal image is left alone.
    if (record && record->normalImage)
        record->normalImage->setTexture(file);
}

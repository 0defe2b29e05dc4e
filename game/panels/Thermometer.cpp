/*
 * Holds one gauge's charge as a count from 0 to 74 and draws it as a bar whose height and colour
 * follow the count. Charge comes in through charge, called by the market, and through onPump,
 * which adds a unit and then asks the market for a pumped pass over its gauges. The pump button is
 * disabled while the gauge is full and enabled again by drain. The market must call release before
 * deleting a gauge, and use it for nothing else in between.
 */
#include "game/panels/Thermometer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/panels/Market.h"

namespace {

constexpr const char* frameFile = "images\\thermometer\\thermometer.png";
constexpr const char* barFile = "images\\thermometer\\thermometerRed.png";
constexpr const char* fillBackgroundFile = "images\\thermometer\\thermometerFillBackground.png";
constexpr const char* buttonFile = "images\\thermometer\\thermometerButton.png";
constexpr const char* buttonHoverFile = "images\\thermometer\\thermometerButtonHover.png";
constexpr const char* buttonDownFile = "images\\thermometer\\thermometerButtonDown.png";
constexpr const char* clickFile = "sounds\\smoothbutton.wav";

// The frame lies over the bar and the bar over its backing, so the bar shows inside the frame.
constexpr int frameLayer = 56;
constexpr int barLayer = 55;
constexpr int fillBackgroundLayer = 54;

// One unit of charge as a share of the bar.
constexpr float unitShare = 0.013513514f;
constexpr DWORD fullColour = 0xFF00C800;

}  // namespace

// The height is part of the name to give each pump menu its own: the market's gauges become
// Thermometer498 and Thermometer574. Here y is the parameter; the member y is not yet set when
// name is built.
Thermometer::Thermometer(Engine* engine, int x, int y, Market* owner)
    : name("Thermometer" + std::to_string(y)),
      engine(engine),
      gauge(nullptr),
      bar(nullptr),
      fillBackground(nullptr),
      pump(nullptr),
      count(0),
      x(x),
      y(y),
      clickSound(nullptr),
      owner(owner),
      pumped(false) {
    gauge = engine->addSprite(frameFile, frameFile, false, false);
    gauge->setPosition(x, y);
    gauge->setLayer(frameLayer);
    bar = engine->addSprite(barFile, barFile, false, false);
    bar->setPosition(x - 1, y + 2);
    bar->setLayer(barLayer);
    fillBackground = engine->addSprite(fillBackgroundFile, fillBackgroundFile, false, false);
    fillBackground->setPosition(x - 1, y + 2);
    fillBackground->setLayer(fillBackgroundLayer);

    clickSound = engine->addSample(clickFile, clickFile, false);
    pump = engine->addMenu(name.c_str(), buttonFile, buttonFile, clickSound);
    pump->setPosition(x - 28, y - 12);
    // The menu option gets a bare pointer, so this member must live as long as the button can be
    // pressed.
    pumpCallback = std::make_unique<BoundMenuCallback<Thermometer>>(this, &Thermometer::onPump);
    pump->addOption(u"", pumpCallback.get(), buttonFile, buttonHoverFile, buttonDownFile, buttonFile, nullptr,
                    0xFFFFFFFF);
    pump->deselect();
    pump->setOptionEnabled(0, true);
    updateFill();
}

Thermometer::~Thermometer() = default;

void Thermometer::release() {
    engine->deleteSprite(gauge);
    engine->deleteSprite(bar);
    engine->deleteSample(clickSound);
    // With these null, updateFill, show and hide can no longer be called.
    gauge = nullptr;
    bar = nullptr;
    clickSound = nullptr;
}

void Thermometer::updateFill() {
    // unitShare is 1/74 rounded, so the full count comes to 1 and the cap keeps rounding from
    // passing it. The test for exactly 1 below depends on this; 73 units give 0.986.
    const float fill = std::min(static_cast<float>(count) * unitShare, 1.0f);
    bar->setScaleY(fill);
    // The bar grows upward from the bottom of the gauge.
    const float top = (1.0f - fill) * static_cast<float>(bar->getHeight()) + static_cast<float>(y) + 2.0f;
    // At 37 units the fill is 0.5, so the top sits half of getHeight below y + 2.
    bar->setPosition(bar->getX(), static_cast<int>(top));
    if (fill == 1.0f) {
        bar->setColor(fullColour);
        return;
    }
    // Red when empty, through orange to yellow near full.
    const float shade = fill + 0.5f;
    // Half full gives 50 * 1 * 1 * 1 = 50, an orange red. At 73 units the product is 324 and is
    // cut to 255; unclamped, its low byte would leave a green of only 68.
    const int green = std::clamp(static_cast<int>(fill * 100.0f * shade * shade * shade), 0, 255);
    bar->setColor(0xFFFF0000 | static_cast<DWORD>(green) << 8);
}

void Thermometer::fill() {
    // Sets the count directly and tells the market nothing, so the caller must ready the tool
    // itself.
    count = fullCount;
    pump->disableOption(0);
    updateFill();
}

void Thermometer::drain() {
    pump->setOptionEnabled(0, true);
    count = 0;
    updateFill();
}

bool Thermometer::charge() {
    // A full gauge takes no more, so true comes back once per filling and the market's reaction
    // does not repeat.
    if (count >= fullCount)
        return false;
    ++count;
    updateFill();
    if (count < fullCount)
        return false;
    pump->disableOption(0);
    return true;
}

bool Thermometer::isFull() { return count == fullCount; }

void Thermometer::onPump(int option) {
    // The last unit always comes from a charge pass, which does what a full gauge does.
    if (count >= fullCount - 1)
        return;
    ++count;
    updateFill();
    // Set before the call, because the pass skips gauges that are not marked; the pass then clears
    // the mark. With a pump rate of 1 or more, a press at 10 units therefore ends at 12.
    pumped = true;
    owner->chargeTick(true);
}

// x and y are the press position here and hide the members that hold the gauge's own place.
bool Thermometer::clickPump(int x, int y, bool* activated) { return pump->click(x, y, activated, -1, -1); }

void Thermometer::releasePump() { pump->deselect(); }

void Thermometer::show() {
    pump->show();
    bar->show();
    fillBackground->show();
    gauge->show();
}

void Thermometer::hide() {
    pump->hide();
    bar->hide();
    fillBackground->hide();
    gauge->hide();
}

bool Thermometer::isPumped() { return pumped; }

void Thermometer::clearPumped() { pumped = false; }

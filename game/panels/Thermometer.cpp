#include "game/panels/Thermometer.h"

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
    // stub
}

void Thermometer::release() {
    // stub
}

void Thermometer::updateFill() {
    // stub
}

void Thermometer::fill() {
    // stub
}

void Thermometer::drain() {
    // stub
}

bool Thermometer::charge() {
    // stub
    return false;
}

bool Thermometer::isFull() {
    // stub
    return false;
}

void Thermometer::onPump(int option) {
    // stub
}

bool Thermometer::clickPump(int x, int y, bool* activated) {
    // stub
    return false;
}

void Thermometer::releasePump() {
    // stub
}

void Thermometer::show() {
    // stub
}

void Thermometer::hide() {
    // stub
}

bool Thermometer::isPumped() {
    // stub
    return false;
}

void Thermometer::clearPumped() {
    // stub
}

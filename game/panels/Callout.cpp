#include "game/panels/Callout.h"

Callout::Callout(Engine* engine, BitmapFont* font, const char16_t* text, bool singleLine)
    : top(nullptr),
      middle(nullptr),
      bottom(nullptr),
      engine(engine),
      label(nullptr),
      singleLine(singleLine),
      pointerSide(pointerNone),
      x(0),
      y(0),
      height(100) {
    // stub
}

void Callout::setPosition(int x, int y) {
    // stub
}

void Callout::setHeight(int height) {
    // stub
}

void Callout::setPointerSide(int side) {
    // stub
}

void Callout::setText(const char16_t* text) {
    // stub
}

void Callout::show() {
    // stub
}

void Callout::hide() {
    // stub
}

int Callout::getX() {
    // stub
    return 0;
}

int Callout::getY() {
    // stub
    return 0;
}

int Callout::getHeight() {
    // stub
    return 0;
}

void Callout::destroy() {
    // stub
}

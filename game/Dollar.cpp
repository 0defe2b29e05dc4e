#include "game/Dollar.h"

#include "engine/Engine.h"

Dollar::Dollar(int value, Engine* engine, BitmapFont* font)
    : Sprite("dollar", engine->getGraphics(), "images\\dollar.png", false),
      value(value),
      ticks(0),
      delay(0),
      label(nullptr),
      engine(engine) {
    // stub
}

Dollar::~Dollar() {
    // stub
}

void Dollar::setPosition(int x, int y) {
    // stub
}

void Dollar::setDelay(int updates) {
    // stub
}

int Dollar::getValue() {
    // stub
    return 0;
}

bool Dollar::update(TextSprite* target) {
    // stub
    return false;
}

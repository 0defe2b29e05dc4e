#include "game/panels/Hud.h"

Hud::Hud(Engine* engine, BitmapFont* font)
    : level(0),
      secondsLeft(0),
      goal(0),
      timeLimit(0),
      rememberedLimit(0),
      frameCount(0),
      fps(0),
      fpsShown(false),
      timed(true),
      goalLabel(nullptr),
      timeLabel(nullptr),
      levelLabel(nullptr),
      fpsLabel(nullptr),
      nextSecond(0),
      warningSound(nullptr) {
    // stub
}

int Hud::getLevel() {
    // stub
    return 0;
}

int Hud::getSecondsLeft() {
    // stub
    return 0;
}

int Hud::getGoal() {
    // stub
    return 0;
}

Tick Hud::getNextSecond() {
    // stub
    return 0;
}

void Hud::setNextSecond(Tick tick) {
    // stub
}

void Hud::resetLevel() {
    // stub
}

void Hud::setGoal(int newGoal) {
    // stub
}

void Hud::setTimeLimit(int t) {
    // stub
}

void Hud::resetTime() {
    // stub
}

void Hud::addSeconds(int n) {
    // stub
}

void Hud::nextLevel() {
    // stub
}

void Hud::updateTexts() {
    // stub
}

void Hud::setTimed(bool newTimed) {
    // stub
}

bool Hud::isTimed() {
    // stub
    return false;
}

void Hud::show() {
    // stub
}

void Hud::hide() {
    // stub
}

void Hud::toggleFps() {
    // stub
}

void Hud::countFrame() {
    // stub
}

void Hud::clearTimeWarning() {
    // stub
}

void Hud::playWarning() {
    // stub
}

bool Hud::tick() {
    // stub
    return false;
}

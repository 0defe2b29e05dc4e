#include "game/panels/Corral.h"

#include "game/panels/PenRequest.h"

Corral::Corral(const char* name, Graphics* graphics, const char* backgroundFile, const char* selectedBackgroundFile,
               Sample* clickSound, bool horizontal, Engine* engine, std::list<Pig*>* pigs, std::list<Sheep*>* sheep)
    : Menu(name, graphics, backgroundFile, selectedBackgroundFile, horizontal, clickSound),
      engine(engine),
      penRequest(nullptr),
      threshold(0),
      isOpen(false),
      deliveries(0),
      menuTop(nullptr),
      redArrow(nullptr),
      corralImage(nullptr),
      ropeFlashOn(true),
      ropeFlashCount(1) {
    // stub
}

Corral::~Corral() {
    // stub
}

void Corral::setThreshold(int seconds) {
    // stub
}

bool Corral::openIfDue(int secondsLeft) {
    // stub
    return false;
}

void Corral::open() {
    // stub
}

void Corral::close() {
    // stub
}

void Corral::hide() {
    // stub
}

void Corral::pickWanted() {
    // stub
}

void Corral::repickWanted() {
    // stub
}

bool Corral::isRequestDone() {
    // stub
    return false;
}

bool Corral::isWanted(Animal* animal) {
    // stub
    return false;
}

int Corral::nextReward() {
    // stub
    return 0;
}

void Corral::showArrow() {
    // stub
}

void Corral::hideArrow() {
    // stub
}

void Corral::flashRope() {
    // stub
}

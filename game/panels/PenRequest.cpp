#include "game/panels/PenRequest.h"

#include "game/panels/Callout.h"

PenRequest::PenRequest(Engine* engine, const char* pigPenImage, const char* sheepPenImage, int x, int y,
                       std::list<Sheep*>* sheep, std::list<Pig*>* pigs)
    : engine(engine),
      pigPen(nullptr),
      sheepPen(nullptr),
      callout(nullptr),
      sheepList(sheep),
      pigList(pigs),
      chosenList(ChosenList::none) {
    // stub
}

PenRequest::~PenRequest() {
    // stub
}

void PenRequest::show() {
    // stub
}

void PenRequest::hide() {
    // stub
}

void PenRequest::pick() {
    // stub
}

void PenRequest::refresh() {
    // stub
}

const char16_t* PenRequest::getWantedName() {
    // stub
    return nullptr;
}

Sprite* PenRequest::getShownPen() {
    // stub
    return nullptr;
}

bool PenRequest::isPenVisible() {
    // stub
    return false;
}

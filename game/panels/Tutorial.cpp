#include "game/panels/Tutorial.h"

Tutorial::Tutorial(Engine* engine, BitmapFont* font, Sample* clickSound)
    : state(1), savedState(1), callout(nullptr), engine(engine), okMenu(nullptr), noMenu(nullptr) {
    // stub
}

Tutorial::~Tutorial() {
    // stub
}

int Tutorial::getState() {
    // stub
    return 0;
}

void Tutorial::setState(int state) {
    // stub
}

void Tutorial::next() {
    // stub
}

void Tutorial::saveState() {
    // stub
}

void Tutorial::restoreState() {
    // stub
}

void Tutorial::hide() {
    // stub
}

void Tutorial::reshow() {
    // stub
}

bool Tutorial::click(int x, int y, bool* activated) {
    // stub
    return false;
}

void Tutorial::showOkButton() {
    // stub
}

void Tutorial::showOkAndNoButtons() {
    // stub
}

void Tutorial::onOk(int option) {
    // stub
}

void Tutorial::onNo(int option) {
    // stub
}

#include "game/panels/TipsDialog.h"

TipsDialog::TipsDialog(Engine* engine, BitmapFont* font, Sample* clickSound)
    : background(nullptr), engine(engine), tipLabel(nullptr), dragX(0), dragY(0), okMenu(nullptr),
      showTipsMenu(nullptr), tipText() {
    // stub
}

Sprite* TipsDialog::getBackground() {
    // stub
    return nullptr;
}

void TipsDialog::startDrag(int x, int y) {
    // stub
}

void TipsDialog::drag(int x, int y) {
    // stub
}

bool TipsDialog::click(int x, int y, bool* activated) {
    // stub
    return false;
}

void TipsDialog::destroy() {
    // stub
}

void TipsDialog::onOk(int option) {
    // stub
}

void TipsDialog::onShowTips(int option) {
    // stub
}

void TipsDialog::pickTip(std::u16string* out) {
    // stub
}

#include "game/panels/ScoreCard.h"

ScoreCard::ScoreCard(Engine* engine, BitmapFont* headingFont, BitmapFont* bodyFont, int level, int cash, int goal)
    : engine(engine), levelCaption(nullptr), levelCaptionText(), levelValue(nullptr), levelValueText(),
      cashCaption(nullptr), cashCaptionText(), cashValue(nullptr), cashValueText(), goalCaption(nullptr),
      goalCaptionText(), goalValue(nullptr), goalValueText(), totalCaption(nullptr), totalCaptionText(),
      totalValue(nullptr), totalValueText(), tipCaption(nullptr), tipCaptionText(), tipLabel(nullptr), tipText(),
      revealStep(-1), continueMenu(nullptr), typeSound(nullptr), continueClick(nullptr), backgroundSprite(nullptr),
      underlineSprite(nullptr) {
    // stub
}

ScoreCard::~ScoreCard() {
    // stub
}

void ScoreCard::tick() {
    // stub
}

bool ScoreCard::hitContinue(int x, int y, bool* activated) {
    // stub
    return false;
}

void ScoreCard::onContinue(int optionIndex) {
    // stub
}

void ScoreCard::pickTip(std::u16string* out, int level) {
    // stub
}

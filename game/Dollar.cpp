#include "game/Dollar.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/TextSprite.h"
#include "game/Settings.h"

namespace {

constexpr int dollarLayer = 52;
constexpr DWORD amountColour = 0xFF000000;
constexpr int amountWrap = 5000;
// Where the amount sits on the coin; Korean glyphs sit higher in their cells.
constexpr int amountOffsetY = 7;
constexpr int koreanAmountOffsetY = 11;
// The coin aims this far right of the label's corner, onto the amount.
constexpr int aimOffsetX = 50;
// Within this distance of the aim on both axes the coin has arrived.
constexpr int arrivalDistance = 60;

// One move of `distance` pixels from `from` toward `to`; none when already there.
int toward(int from, int to, int distance) {
    if (from == to)
        return from;
    return from < to ? from + distance : from - distance;
}

}  // namespace

Dollar::Dollar(int value, Engine* engine, BitmapFont* font)
    : Sprite("dollar", engine->getGraphics(), "images\\dollar.png", false),
      value(value),
      ticks(0),
      delay(0),
      label(nullptr),
      engine(engine) {
    std::string digits = std::to_string(value);
    text.assign(digits.begin(), digits.end());
    label = engine->addTextSprite(&text, font, getX() + getWidth() / 2 - 1, getY() + amountOffsetY, amountColour,
                                  amountWrap);
    label->alignCenter();
    setLayer(dollarLayer);
}

Dollar::~Dollar() { engine->deleteTextSprite(label); }

void Dollar::setPosition(int x, int y) {
    Sprite::setPosition(x, y);
    const int offsetY = Settings::instance().getLanguage() == "ko" ? koreanAmountOffsetY : amountOffsetY;
    label->setPosition(x + getWidth() / 2 - 1, y + offsetY);
    label->show();
}

void Dollar::setDelay(int updates) {
    delay = updates;
    hide();
    label->hide();
}

int Dollar::getValue() { return value; }

bool Dollar::update(TextSprite* target) {
    if (delay > 0) {
        --delay;
        return false;
    }
    show();
    label->show();
    if (++ticks <= restUpdates)
        return false;

    const int aimX = target->getX() + aimOffsetX;
    const int aimY = target->getY();
    const int dx = getX() - aimX;
    int dy = getY() - aimY;
    if (std::abs(dx) < arrivalDistance && std::abs(dy) < arrivalDistance)
        return true;

    if (dy == 0)
        dy = 1;
    int moveX;
    int moveY;
    if (dx == 0) {
        // Straight below or above the aim: straight up or down.
        moveX = 0;
        moveY = step;
    } else {
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        if (std::fabs(fy / fx) < 1.0f) {
            moveX = step;
            moveY = static_cast<int>(step * std::fabs(fy / fx));
        } else {
            moveX = static_cast<int>(step * std::fabs(fx / fy));
            moveY = step;
        }
    }
    setPosition(toward(getX(), aimX, moveX), toward(getY(), aimY, moveY));
    return false;
}

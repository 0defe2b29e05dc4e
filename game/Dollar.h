// A coin with the money just earned written on it: it waits where it was earned, then flies
// to the cash label and pays its amount when it gets there.
#pragma once

#include <string>

#include "engine/Sprite.h"

class BitmapFont;
class Engine;
class TextSprite;

class Dollar : public Sprite {
public:
    Dollar(int value, Engine* engine, BitmapFont* font);
    // Gives the amount label back to the Engine.
    ~Dollar() override;

    // Moves the amount label with the coin and shows it.
    void setPosition(int x, int y) override;
    // Hides the coin for that many updates.
    void setDelay(int updates);
    int getValue();
    // One step toward the target label; true when the coin has arrived.
    bool update(TextSprite* target);

    // Inspection of the amount shown on the coin.
    TextSprite* getLabel() const { return label; }
    const std::u16string& getText() const { return text; }

    // Updates the coin rests where it was earned before flying.
    static constexpr int restUpdates = 40;
    // Pixels the coin travels per update on its main axis.
    static constexpr int step = 60;

private:
    int value;
    int ticks;
    int delay;
    // The label shows this buffer.
    std::u16string text;
    TextSprite* label;
    Engine* engine;
};

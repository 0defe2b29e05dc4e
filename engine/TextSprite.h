// A piece of text on the screen with a one-pixel drop shadow. The text lives in a string that
// its owner keeps: the owner changes what is shown by writing into it, directly or through
// setText, and the next frame shows the new text.
#pragma once

#include <string>

#include "platform/types.h"

class BitmapFont;

class TextSprite {
public:
    // `text` stays the caller's and must outlive the sprite; a null text shows nothing.
    TextSprite(std::u16string* text, BitmapFont* font, int x, int y, DWORD colour, int wrapWidth);

    void setPosition(int newX, int newY) { x = newX; y = newY; }
    // Rewrites the owner's string; it grows as needed.
    void setText(const char16_t* newText);
    void setColor(DWORD newColour) { colour = newColour; }
    void show() { visible = true; }
    void hide() { visible = false; }
    void alignCenter() { align = 2; }
    void alignRight() { align = 3; }
    bool usesFont(const BitmapFont* other) const { return font == other; }
    // Queues the shadow and then the text in the font's batch, opening it when none is open.
    void draw();

    int getX() const { return x; }
    int getY() const { return y; }
    bool isVisible() const { return visible; }
    BitmapFont* getFont() const { return font; }
    // The pen x after the last character at the last draw.
    int getEndX() const { return endX; }

private:
    std::u16string* text;
    int x;
    int y;
    bool visible;
    int align;
    BitmapFont* font;
    DWORD colour;
    int wrapWidth;
    int endX;
};

// The game's speech bubble: a top with an optional pointer, a stretched middle and a bottom,
// with black text wrapped inside.
#pragma once

#include <string>

class BitmapFont;
class Engine;
class Sprite;
class TextSprite;

class Callout {
public:
    Callout(Engine* engine, BitmapFont* font, const char16_t* text, bool singleLine);

    Callout(const Callout&) = delete;
    Callout& operator=(const Callout&) = delete;

    void setPosition(int x, int y);
    void setHeight(int height);
    // 0 pointer on the left, 1 no pointer, 2 pointer on the right.
    void setPointerSide(int side);
    // The label shows the new text, whole, at the next frame.
    void setText(const char16_t* text);
    void show();
    void hide();
    int getX();
    int getY();
    int getHeight();
    // Gives the pictures and the label back to the Engine; the owner then deletes the bubble.
    void destroy();

    static constexpr int pointerLeft = 0;
    static constexpr int pointerNone = 1;
    static constexpr int pointerRight = 2;

private:
    // Places the three pictures and the label for the position, height and pointer side.
    void layOut();

    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Sprite* top;
    Sprite* middle;
    Sprite* bottom;
    Engine* engine;
    TextSprite* label;
    // The label shows this buffer.
    std::u16string text;
    bool singleLine;
    int pointerSide;
    int x;
    int y;
    int height;
};

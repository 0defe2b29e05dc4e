/*
 * Draws a string owned elsewhere twice through its font, the shadow first so that the text lies
 * over it. The string is read afresh at each draw.
 */
#include "engine/TextSprite.h"

#include "engine/BitmapFont.h"

namespace {

constexpr DWORD opaqueBlack = 0xFF000000;
constexpr DWORD opaqueWhite = 0xFFFFFFFF;

}  // namespace

TextSprite::TextSprite(std::u16string* text, BitmapFont* font, int x, int y, DWORD colour, int wrapWidth)
    : text(text), x(x), y(y), visible(true), align(1), font(font), colour(colour), wrapWidth(wrapWidth), endX(0) {}

void TextSprite::setText(const char16_t* newText) {
    if (text)
        text->assign(newText ? newText : u"");
}

void TextSprite::draw() {
    if (!visible || !font)
        return;
    font->begin();
    const char16_t* shown = text ? text->c_str() : nullptr;
    // Black text would vanish in a black shadow: it gets a white one.
    const DWORD shadow = colour == opaqueBlack ? opaqueWhite : opaqueBlack;
    // The shadow's return value is dropped, so endX comes from the text itself, not from the copy
    // one pixel left.
    font->drawText(shown, x - 1, y + 1, shadow, align, wrapWidth);
    endX = font->drawText(shown, x, y, colour, align, wrapWidth);
}

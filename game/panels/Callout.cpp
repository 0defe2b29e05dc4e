/*
 * Builds a speech bubble from three stacked sprites and one wrapped label, which the Engine
 * creates and this class keeps as raw pointers. Position, height and pointer side are stored first
 * and then applied together by layOut, so one change can't leave the pieces out of step. A
 * one-line bubble uses a single picture with two blank fillers and ignores the pointer side. No
 * destructor releases the pieces, so destroy has to run before the object is deleted; afterwards
 * only the getters, setText and destroy itself may be called.
 */
#include "game/panels/Callout.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"

namespace {

constexpr int bubbleLayer = 1200;
constexpr DWORD opaqueBlack = 0xFF000000;
constexpr int labelWrapWidth = 234;

// The three pictures of a multi-line bubble for each pointer side.
struct Pictures {
    const char* top;
    const char* middle;
    const char* bottom;
};

// Indexed by pointer side, so the rows must keep the order left 0, none 1, right 2. The bubble
// without a pointer shares its middle and bottom with the right-hand one.
constexpr Pictures pointerPictures[] = {
    {"images\\callout\\callout_top_left.png", "images\\callout\\callout_middle_left.png",
     "images\\callout\\callout_bottom_left.png"},
    {"images\\callout\\callout_top_none.png", "images\\callout\\callout_middle_right.png",
     "images\\callout\\callout_bottom_right.png"},
    {"images\\callout\\callout_top_right.png", "images\\callout\\callout_middle_right.png",
     "images\\callout\\callout_bottom_right.png"},
};

constexpr Pictures singleLinePictures = {"images\\callout\\callout_singleLine.png", "images\\blank.png",
                                         "images\\blank.png"};

}  // namespace

Callout::Callout(Engine* engine, BitmapFont* font, const char16_t* text, bool singleLine)
    : top(nullptr),
      middle(nullptr),
      bottom(nullptr),
      engine(engine),
      label(nullptr),
      text(text ? text : u""),
      singleLine(singleLine),
      pointerSide(pointerNone),
      x(0),
      y(0),
      height(100) {
    const Pictures& pictures = singleLine ? singleLinePictures : pointerPictures[pointerNone];
    top = engine->addSprite(pictures.top, pictures.top, false, false);
    middle = engine->addSprite(pictures.middle, pictures.middle, false, false);
    bottom = engine->addSprite(pictures.bottom, pictures.bottom, false, false);
    top->setLayer(bubbleLayer);
    // The blank pieces of a one-line bubble stay at the bottom of the picture.
    if (!singleLine) {
        middle->setLayer(bubbleLayer);
        bottom->setLayer(bubbleLayer);
    }
    // The parameter `text` hides the member, so `this->` is needed to hand over the address of the
    // string that setText later changes.
    label = engine->addTextSprite(&this->text, font, 10, 10, opaqueBlack, labelWrapWidth);
    // Comes last because layOut uses all three sprites and the label.
    setPosition(0, 0);
}

void Callout::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    layOut();
}

void Callout::setHeight(int newHeight) {
    height = newHeight;
    layOut();
}

void Callout::setPointerSide(int side) {
    if (singleLine)
        return;
    pointerSide = side;
    // The check guards the array index: a side outside 0 to 2 keeps the current pictures.
    if (side >= pointerLeft && side <= pointerRight) {
        const Pictures& pictures = pointerPictures[side];
        top->setTexture(pictures.top);
        middle->setTexture(pictures.middle);
        bottom->setTexture(pictures.bottom);
    }
    layOut();
}

void Callout::setText(const char16_t* newText) { text.assign(newText ? newText : u""); }

void Callout::show() {
    top->show();
    middle->show();
    bottom->show();
    label->show();
}

void Callout::hide() {
    top->hide();
    middle->hide();
    bottom->hide();
    label->hide();
}

int Callout::getX() { return x; }

int Callout::getY() { return y; }

int Callout::getHeight() { return height; }

void Callout::destroy() {
    // The label doubles as the mark of a live bubble, so a second call does nothing.
    if (!label)
        return;
    engine->deleteSprite(top);
    engine->deleteSprite(middle);
    engine->deleteSprite(bottom);
    engine->deleteTextSprite(label);
    top = middle = bottom = nullptr;
    label = nullptr;
}

void Callout::layOut() {
    // The middle strip is one pixel high: stretched, it fills the space between top and
    // bottom, so the bubble covers exactly `height` rows whatever the pictures' heights.
    const int topHeight = top->getHeight();
    const int bottomHeight = bottom->getHeight();
    top->setPosition(x, y);
    middle->setPosition(x, y + topHeight);
    // For a height of 100, a top of 30 and a bottom of 20, the scale is 50 and the bottom starts
    // at y + 80. The height should exceed both pictures together, or the scale is zero or
    // negative.
    middle->setScaleY(static_cast<float>(height - topHeight - bottomHeight));
    bottom->setPosition(x, y + height - bottomHeight);
    if (singleLine)
        label->setPosition(x + 10, y - 4);
    else if (pointerSide == pointerLeft)
        label->setPosition(x + 65, y + 5);
    else
        label->setPosition(x + 10, y + 5);
}

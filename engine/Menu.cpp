/*
 * One layout pass picks a look for each visible option, moves its images and passes them to the
 * frame's lists or draws them at once. That pass also leaves the normal images where the hit tests
 * for presses, pointer and collisions look for them, so a layout has to run before a press can
 * find an option. Presses and arrow keys change the selected index and end in activate(), which
 * runs the option's callback. Since the callback may delete the menu, selection, sound and results
 * are settled before it.
 */
#include "engine/Menu.h"

#include <stdexcept>
#include <utility>

#include "engine/BitmapFont.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"

namespace {

// The arrow keys' virtual-key codes.
constexpr int keyLeft = 37;
constexpr int keyUp = 38;
constexpr int keyRight = 39;
constexpr int keyDown = 40;

// Where a caption sits on its button, and how wide it may run.
constexpr int captionOffsetX = 14;
constexpr int captionOffsetY = 46;
constexpr int captionWrapWidth = 5000;

// A null file gives a null image, which layOut() reads as "no such look". The file name also
// serves as the sprite's name.
std::unique_ptr<Sprite> optionImage(const char* file, Graphics* graphics) {
    return file ? std::make_unique<Sprite>(file, graphics, file, false) : nullptr;
}

}  // namespace

Menu::Menu(const char* name, Graphics* graphics, const char* backgroundFile, const char* selectedBackgroundFile,
           bool horizontal, Sample* clickSound)
    : HotSpot(name),
      y(0),
      x(0),
      graphics(graphics),
      selectedIndex(-1),
      horizontal(horizontal),
      clickSound(clickSound),
      activateOnReclick(false),
      spacing(0) {
    background = std::make_unique<Sprite>("Menu Background", graphics, backgroundFile, false);
    selectedBackground = std::make_unique<Sprite>("Menu Background Selected", graphics, selectedBackgroundFile, false);
}

// The options' images and captions go with the menu; the callbacks stay the game's.
Menu::~Menu() = default;

void Menu::addOption(const char16_t* text, MenuCallback* callback, const char* normalFile, const char* hoverFile,
                     const char* selectedFile, const char* disabledFile, BitmapFont* font, DWORD colour) {
    // Built aside and moved in whole, so that an image that cannot be loaded adds nothing.
    std::list<MenuOption> added(1);
    MenuOption& option = added.front();
    option.text = text ? text : u"";
    option.callback = callback;
    option.normalImage = optionImage(normalFile, graphics);
    option.hoverImage = optionImage(hoverFile, graphics);
    option.selectedImage = optionImage(selectedFile, graphics);
    option.disabledImage = optionImage(disabledFile, graphics);
    // The text sprite is given the address of the option's own string, so the option must never
    // move in memory afterwards.
    if (!option.text.empty())
        option.textSprite = std::make_unique<TextSprite>(&option.text, font, 0, 0, colour, captionWrapWidth);
    // Splicing relinks the list node without copying it, so the address given to the text sprite
    // stays valid; a container that relocates its elements would break it.
    options.splice(options.end(), added);
}

// Indexes count from 0 in the order of adding, hidden and disabled options included. The -1 of
// "nothing selected" gives null like any other index out of range.
MenuOption* Menu::optionAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()))
        return nullptr;
    return &*std::next(options.begin(), index);
}

const MenuOption* Menu::getOption(int index) const {
    // The cast is only there to share the lookup, which changes nothing in the menu.
    return const_cast<Menu*>(this)->optionAtIndex(index);
}

void Menu::setOptionEnabled(int index, bool enabled) {
    if (MenuOption* option = optionAtIndex(index))
        option->enabled = enabled;
}

void Menu::setAllOptionsEnabled(bool enabled) {
    for (MenuOption& option : options)
        option.enabled = enabled;
}

void Menu::setOptionVisible(int index, bool visible) {
    if (MenuOption* option = optionAtIndex(index))
        option->visible = visible;
}

void Menu::layOut(int mouseX, int mouseY, const std::function<void(Sprite*, TextSprite*)>& place) {
    if (!visible)
        return;
    int penX = x;
    int penY = y;
    // Only the first option under the pointer lights up.
    bool hoverFree = true;
    int index = -1;
    for (MenuOption& option : options) {
        // Counted before hidden options are skipped, so the index still matches selectedIndex and
        // the one given to callbacks. With option 0 hidden, option 1 takes the first place but
        // remains 1.
        ++index;
        if (!option.visible)
            continue;

        Sprite* image;
        // The order decides which look wins: disabled over selected, selected over hover. An
        // option without a normal image shows the shared background and never lights up, as it has
        // no area to hit.
        if (!option.enabled) {
            if (!option.disabledImage)
                throw std::runtime_error("Option has been disabled but has no corresponding image!");
            image = option.disabledImage.get();
        } else if (index == selectedIndex) {
            image = option.selectedImage ? option.selectedImage.get() : selectedBackground.get();
        } else if (!option.normalImage) {
            // Tests the place the normal image got in the previous layout, since this pass moves
            // it only further down.
            image = background.get();
        } else if (hoverFree && option.contains(mouseX, mouseY)) {
            hoverFree = false;
            image = option.hoverImage ? option.hoverImage.get() : option.normalImage.get();
        } else {
            image = option.normalImage.get();
        }

        // The normal image follows the layout, so that presses find the option where it is shown.
        image->setPosition(penX, penY);
        if (option.normalImage)
            option.normalImage->setPosition(penX, penY);
        TextSprite* caption = option.textSprite.get();
        if (caption)
            caption->setPosition(penX + captionOffsetX, penY + captionOffsetY);
        place(image, caption);

        // The step follows the image actually shown: from x 10, an image 100 wide and a spacing of
        // 5 put the next option at 115. Hidden options take up no room.
        if (horizontal)
            penX += image->getWidth() + spacing;
        else
            penY += image->getHeight() + spacing;
    }
}

void Menu::collectForRender(int mouseX, int mouseY, std::list<Sprite*>& sprites, std::list<TextSprite*>& texts) {
    layOut(mouseX, mouseY, [&](Sprite* image, TextSprite* caption) {
        // Pushing to the front reverses the order: options A and B added to a list holding S give
        // B, A, S.
        sprites.push_front(image);
        if (caption)
            texts.push_front(caption);
    });
}

void Menu::draw(int mouseX, int mouseY) {
    layOut(mouseX, mouseY, [&](Sprite* image, TextSprite* caption) {
        image->drawNow(graphics);
        if (!caption || !caption->getFont())
            return;
        // Drawn at once: a batch opened here is sent here; one the caller opened stays open.
        BitmapFont* font = caption->getFont();
        const bool opened = font->begin();
        caption->draw();
        if (opened)
            font->end();
    });
}

void Menu::activate(int index) {
    // With nothing selected the index remains -1, and the lookup below turns that into no call.
    if (index == -1)
        index = selectedIndex;
    MenuOption* option = optionAtIndex(index);
    if (!option || !option->callback || !option->enabled)
        return;
    // The last thing done: the callback may delete this menu.
    option->callback->invoke(index);
}

// Finds the first enabled option under the press, applies the index filter, then either selects or
// lets go. Disabled options are passed over here, so an enabled one overlapping them can still be
// found.
bool Menu::click(int pressX, int pressY, bool* activated, int onlyIndex, int orIndex) {
    if (activated)
        *activated = false;
    if (!visible)
        return false;

    int found = -1;
    int index = 0;
    for (const MenuOption& option : options) {
        if (option.enabled && option.contains(pressX, pressY)) {
            found = index;
            break;
        }
        ++index;
    }
    if (found == -1)
        return false;
    // With onlyIndex 2 and orIndex 4, presses on 2 and 4 count and one on 3 is refused. While
    // onlyIndex is -1, orIndex has no effect.
    if (onlyIndex != -1 && found != onlyIndex && !(orIndex != -1 && found == orIndex))
        return false;

    if (found == selectedIndex) {
        // Pressed again: the selection is let go, and called back only when the menu asks for it.
        if (clickSound)
            clickSound->play();
        if (activated)
            *activated = true;
        // Cleared before the callback, which may delete the menu; the index is therefore handed to
        // activate() explicitly.
        selectedIndex = -1;
        if (activateOnReclick)
            activate(found);
        return false;
    }

    // Set first, so a callback that asks for the selected index already sees the new one.
    selectedIndex = found;
    if (clickSound)
        clickSound->play();
    activate(found);
    return true;
}

// Unlike click(), stops at the first option under the point: if that one is disabled the answer is
// -1, even if an enabled one lies beneath.
int Menu::optionAt(int pointX, int pointY) const {
    if (!visible)
        return -1;
    int index = 0;
    for (const MenuOption& option : options) {
        if (option.contains(pointX, pointY))
            return option.enabled ? index : -1;
        ++index;
    }
    return -1;
}

// Compares against the places from the last layout; options without a normal image are left out.
bool Menu::anyVisibleOptionCollides(const Sprite* sprite) const {
    for (const MenuOption& option : options)
        if (option.visible && option.normalImage && option.normalImage->collides(sprite))
            return true;
    return false;
}

bool Menu::hitsEnabledVisibleOption(int x1, int y1, int x2, int y2) const {
    for (const MenuOption& option : options)
        if (option.visible && option.enabled && option.normalImage && option.normalImage->intersects(x1, y1, x2, y2))
            return true;
    return false;
}

// Steps back and wraps round: with three options, 0 goes to 2, and so does -1, when nothing is
// selected. A disabled option is selected too, but activate() does not call it.
void Menu::selectPrevious() {
    if (options.empty())
        return;
    int index = selectedIndex - 1;
    if (index < 0)
        index = static_cast<int>(options.size()) - 1;
    selectedIndex = index;
    activate(index);
}

// With three options, 2 wraps to 0, and -1 moves to 0. The callback comes last because it may
// delete the menu.
void Menu::selectNext() {
    if (options.empty())
        return;
    int index = selectedIndex + 1;
    if (index > static_cast<int>(options.size()) - 1)
        index = 0;
    selectedIndex = index;
    activate(index);
}

// Only the two arrows along the menu's direction act; other keys are ignored.
void Menu::onKey(int virtualKey) {
    if (virtualKey == (horizontal ? keyLeft : keyUp))
        selectPrevious();
    else if (virtualKey == (horizontal ? keyRight : keyDown))
        selectNext();
}

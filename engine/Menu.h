// A menu: image buttons laid out in a column or a row from the menu's position, each with a
// normal, hover, selected and disabled look, an optional caption and a callback into the game.
// The game passes it the pointer presses; the frame collects its images and captions.
#pragma once

#include <functional>
#include <list>

#include "engine/HotSpot.h"
#include "engine/MenuOption.h"
#include "platform/types.h"

class BitmapFont;
class Graphics;
class MenuCallback;
class Sample;

class Menu : public HotSpot {
public:
    // Both background files are required; the name is copied.
    Menu(const char* name, Graphics* graphics, const char* backgroundFile, const char* selectedBackgroundFile,
         bool horizontal, Sample* clickSound);
    ~Menu() override;

    // Appends an option; files that are null leave that look out, an empty caption gives no text.
    void addOption(const char16_t* text, MenuCallback* callback, const char* normalFile, const char* hoverFile,
                   const char* selectedFile, const char* disabledFile, BitmapFont* font, DWORD colour);

    void setPosition(int newX, int newY) { x = newX; y = newY; }
    int getX() const { return x; }
    int getY() const { return y; }
    void deselect() { selectedIndex = -1; }
    // Selects without calling back or sounding.
    void setSelected(int index) { selectedIndex = index; }
    int getSelectedIndex() const { return selectedIndex; }
    void setActivateOnReclick(bool activate) { activateOnReclick = activate; }
    void setSpacing(int pixels) { spacing = pixels; }
    int getOptionCount() const { return static_cast<int>(options.size()); }

    void setOptionEnabled(int index, bool enabled);
    void disableOption(int index) { setOptionEnabled(index, false); }
    void setAllOptionsEnabled(bool enabled);
    void setOptionVisible(int index, bool visible);
    void hideOption(int index) { setOptionVisible(index, false); }

    // Runs the callback of the option (-1: the selected one) when it has one and is enabled.
    // Nothing of the menu is touched after the callback, which may delete the menu.
    void activate(int index);
    // A pointer press: selects the enabled option under the point and calls it back (true), or
    // un-selects the selected one when it is pressed again (false, `activated` set). With
    // `onlyIndex` other than -1 only that option, or `orIndex`, takes the press.
    bool click(int pressX, int pressY, bool* activated, int onlyIndex, int orIndex);
    // The enabled option under the point, or -1.
    int optionAt(int pointX, int pointY) const;
    bool anyVisibleOptionCollides(const Sprite* sprite) const;
    bool hitsEnabledVisibleOption(int x1, int y1, int x2, int y2) const;
    void selectPrevious();
    void selectNext();

    void draw(int mouseX, int mouseY) override;
    void collectForRender(int mouseX, int mouseY, std::list<Sprite*>& sprites, std::list<TextSprite*>& texts) override;
    void onKey(int virtualKey) override;

    // The option record at the index, or null (for the game's panels and for inspection).
    const MenuOption* getOption(int index) const;

protected:
    // The option record at the index, or null.
    MenuOption* optionAtIndex(int index);
    // Places every visible option from the menu's position and hands each chosen image and
    // caption to `place`, in option order.
    void layOut(int mouseX, int mouseY, const std::function<void(Sprite* image, TextSprite* caption)>& place);

    // The game's panels built on a menu reach these directly.
    std::unique_ptr<Sprite> background;
    std::unique_ptr<Sprite> selectedBackground;
    int y;
    int x;
    Graphics* graphics;
    std::list<MenuOption> options;
    int selectedIndex;
    bool horizontal;
    Sample* clickSound;
    bool activateOnReclick;
    int spacing;
};

// Something clickable on the screen that the engine keeps and draws after the sprites: the
// menus and the game's panels built on them.
#pragma once

#include <list>
#include <string>

class Sprite;
class TextSprite;

class HotSpot {
public:
    explicit HotSpot(const char* name);
    virtual ~HotSpot();

    HotSpot(const HotSpot&) = delete;
    HotSpot& operator=(const HotSpot&) = delete;

    // Draws at once.
    virtual void draw(int mouseX, int mouseY) = 0;
    // Puts this frame's images and captions at the front of the frame's lists.
    virtual void collectForRender(int mouseX, int mouseY, std::list<Sprite*>& sprites,
                                  std::list<TextSprite*>& texts) = 0;
    // Keyboard navigation.
    virtual void onKey(int virtualKey) = 0;

    void show() { visible = true; }
    void hide() { visible = false; }
    bool isVisible() const { return visible; }
    const char* getName() const { return name.c_str(); }

protected:
    // A hidden hotspot is not drawn and answers no click.
    bool visible;
    // A copy of the name it was given.
    std::string name;
};

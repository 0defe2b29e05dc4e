// One button of a menu: its images for the four looks, its caption and what it does.
#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/TextSprite.h"

class MenuCallback;

struct MenuOption {
    // The caption; the caption's text sprite shows this copy.
    std::u16string text;
    // Each null when the option has no such image. The normal image is also where the option
    // is hit: an option without one cannot be clicked.
    std::unique_ptr<Sprite> normalImage;
    std::unique_ptr<Sprite> hoverImage;
    std::unique_ptr<Sprite> selectedImage;
    std::unique_ptr<Sprite> disabledImage;
    // Null when the caption is empty.
    std::unique_ptr<TextSprite> textSprite;
    // The game's; may be shared by every option of the menu, and may be null.
    MenuCallback* callback = nullptr;
    bool enabled = true;
    bool visible = true;

    // Whether the point lies on the normal image, edges included.
    bool contains(int x, int y) const { return normalImage && normalImage->intersects(x, y, x, y); }
};

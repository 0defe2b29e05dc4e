// A named image on the screen: position, layer, scale, rotation, colour and visibility,
// showing a whole image or one frame of an animation strip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Texture.h"
#include "platform/types.h"

class Graphics;

class Sprite {
public:
    // Takes the image from the texture cache; throws "Cannot create texture: " and the
    // lower-cased file name when it cannot be loaded.
    Sprite(const char* name, Graphics* graphics, const char* textureFile, bool animated);

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A dollar moves its label with it.
    virtual void setPosition(int x, int y);
    virtual ~Sprite();

    int getX() const { return x; }
    int getY() const { return y; }
    int getLayer() const { return layer; }
    void setLayer(int newLayer) { layer = newLayer; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    void setScaleX(float scale) { scaleX = scale; }
    void setScaleY(float scale) { scaleY = scale; }
    float getRotation() const { return rotation; }
    DWORD getColor() const { return colour; }
    void setColor(DWORD newColour) { colour = newColour; }
    bool isVisible() const { return visible; }
    void show() { visible = true; }
    void hide() { visible = false; }
    const char* getName() const { return name.c_str(); }
    IDirect3DTexture8* getTexture() const { return texture.getTexture(); }
    bool isAnimated() const { return animated; }
    void setHideWhenDone(bool hide) { hideWhenDone = hide; }
    int getAnimationIndex() const { return currentAnimation; }
    void pauseAnimation() { paused = true; }
    void resumeAnimation() { paused = false; }

    // The width of one frame: the image's, divided by the frame count when animated.
    int getWidth() const;
    int getHeight() const;
    // The frame shown; 0 when not animated.
    int getCurrentFrame() const;
    bool isAnimationFinished() const;
    // One animation tick: the frame shown, -1 when the animation wrapped, 0 when nothing moved.
    int animate();
    // Whether the rectangle between the two corners touches or overlaps the sprite.
    bool intersects(int x1, int y1, int x2, int y2) const;
    bool collides(const Sprite* other) const;
    // Shows another image; the same name as now changes nothing. Always 0.
    int setTexture(const char* file);
    // Selects an animation and its strip; throws when there is no such animation.
    int setAnimation(int index);
    // Reads the animations of a sprite definition file.
    void loadSpriteFile(const char* path);
    // Draws the whole image at once when visible; the draw's result, or 0.
    HRESULT drawNow(Graphics* graphics);

private:
    const Animation* currentAnimationRecord() const;

    int x;
    int y;
    int layer;
    float scaleX;
    float scaleY;
    float rotation;
    std::string name;
    Texture texture;
    Graphics* graphics;
    bool visible;
    std::vector<std::unique_ptr<Animation>> animations;
    bool animated;
    bool paused;
    bool hideWhenDone;
    int animationCount;
    int currentAnimation;
    DWORD colour;
};

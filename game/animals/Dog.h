// The dog: walks to the bone the player drags, sliding along fences; sheep run from it and
// wolves flee from it.
#pragma once

#include <list>

#include "game/animals/Animal.h"

class Engine;
class Fence;
class Sprite;

class Dog : public Animal {
public:
    // The dog's step in pixels on its longer axis.
    static constexpr float stepLength = 3.0f;
    // Above this y the dog is beyond the top of the pasture, behind the scenery.
    static constexpr float pastureTopEdge = 75.0f;
    static constexpr int behindScenery = -1;
    // A slide step below this counts as none (so does any step to the left): the dog stands.
    static constexpr float slideStill = 0.005f;

    explicit Dog(Engine* engine);
    ~Dog() override;

    void setPosition(float x, float y);
    void bark();
    // True when the dog's sprite touches any fence piece.
    bool touchesFence(const std::list<Fence*>& fences);
    // One 3-pixel step toward the bone.
    void moveTowards(const std::list<Fence*>& fences, Sprite* bone);
    // Heading and layer from the step (fx, fy) just made.
    void updateFacing(float fx, float fy);

private:
    int facingHysteresis;

    friend struct AnimalTestAccess;
};

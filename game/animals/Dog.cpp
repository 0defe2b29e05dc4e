/*
 * Walks the dog toward the bone in steps that fences may bend or stop. moveTowards makes a step
 * and asks touchesFence about the result; a touch leads to tries along one axis, each from the
 * starting point again. What remains of the step goes to updateFacing, which sets layer and
 * heading, and the heading picks the animation.
 */
#include "game/animals/Dog.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/animals/Fence.h"

Dog::Dog(Engine* engine)
    : Animal(engine, "images\\dog\\dog_left.png", "images\\dog\\dog_right.png", "sounds\\dog.wav", true),
      facingHysteresis(0)
{
    sprite->loadSpriteFile("sprites\\dog.xml");
    pickRandomName(Settings::instance().localisePath("names\\LANGUAGE\\dog.txt").c_str());
}

Dog::~Dog() = default;

void Dog::setPosition(float x, float y)
{
    Animal::setPosition(x, y);
}

void Dog::bark()
{
    playSound();
}

bool Dog::touchesFence(const std::list<Fence*>& fences)
{
    for (Fence* fence : fences) {
        const int fx = fence->getX();
        const int fy = fence->getY();
        if (sprite->intersects(fx, fy, fx + fence->getWidth(), fy + fence->getHeight()))
            return true;
    }
    return false;
}

void Dog::moveTowards(const std::list<Fence*>& fences, Sprite* bone)
{
    const float x0 = x;
    const float y0 = y;
    const int width = sprite->getWidth();
    const int boneX = bone->getX();
    const int boneY = bone->getY();

    // The dog's left edge comes to the bone's left edge and its centre to the bone's top edge.
    const float aimX = static_cast<float>(boneX + width / 2);
    const float aimY = static_cast<float>(boneY);
    const float dx = x0 - aimX;
    // dy is a divisor below, so a level bone gets 1 instead of 0; stepY still comes out 0 because
    // it compares aimY with y0.
    const float dy = y0 - aimY == 0 ? 1.0f : y0 - aimY;

    if (std::abs(static_cast<int>(x0 - (boneX + width * 0.5f))) < stepLength &&
        std::abs(static_cast<int>(y0 - aimY)) < stepLength) {
        sprite->pauseAnimation();
        return;
    }

    // Three pixels on the longer axis; a level x (dx 0) counts as the shorter one.
    float xs;
    float ys;
    // With dx -30 and dy -10 the ratio is 0.33, so the dog goes 3 right and 1 down.
    if (dx != 0 && std::abs(dy / dx) < 1) {
        xs = stepLength;
        ys = stepLength * std::abs(dy / dx);
    } else {
        xs = stepLength * std::abs(dx / dy);
        ys = stepLength;
    }
    const bool aimLeft = aimX < x0;
    const bool aimAbove = aimY < y0;
    float stepX = aimLeft ? -xs : aimX > x0 ? xs : 0.0f;
    float stepY = aimAbove ? -ys : aimY > y0 ? ys : 0.0f;
    float fx = aimLeft ? -xs : xs;
    float fy = aimAbove ? -ys : ys;

    setPosition(x0 + stepX, y0 + stepY);
    if (x == x0 && y == y0)
        sprite->pauseAnimation();
    else
        sprite->resumeAnimation();

    if (touchesFence(fences)) {
        // Slide along the fence: first in x alone, then in y alone, else stay put.
        if (std::abs(sprite->getX() - boneX) > stepLength)
            stepX = stepX > 0 ? stepLength : stepX < 0 ? -stepLength : 0.0f;
        // More than three pixels from the bone's left edge, a small x share such as 1 has been
        // raised to a full 3.
        setPosition(x0 + stepX, y0);
        if (!touchesFence(fences)) {
            if (stepX < slideStill)
                sprite->pauseAnimation();
            // The blocked axis must not count in the heading, or the dog would face into the fence
            // it slides along.
            fy = 0;
        } else {
            if (std::abs(static_cast<int>(y0) - boneY) > stepLength)
                stepY = stepY > 0 ? stepLength : stepY < 0 ? -stepLength : 0.0f;
            setPosition(x0, y0 + stepY);
            if (stepY < slideStill)
                sprite->pauseAnimation();
            fx = 0;
            if (touchesFence(fences)) {
                sprite->pauseAnimation();
                setPosition(x0, y0);
            }
        }
    }

    const int previousHeading = direction;
    updateFacing(fx, fy);
    sprite->setAnimation(direction);
    // The new animation is tested in place: if the sprite touches a fence after the turn, the old
    // heading and its animation come back.
    if (direction != previousHeading && touchesFence(fences)) {
        direction = previousHeading;
        sprite->setAnimation(direction);
    }
}

void Dog::updateFacing(float fx, float fy)
{
    sprite->setLayer(y < pastureTopEdge ? behindScenery : animalLayer);
    // Shares of one pixel or less do not count: a step of (3, 0.9) reads as right alone, (3, 1.5)
    // as right and down.
    applyHeadingRule(facingHysteresis, direction, fx > 1, fx < -1, fy > 1, fy < -1);
}

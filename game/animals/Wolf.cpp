/*
 * Decides a wolf's step in tick, in a fixed order: a wolf whose eating animation still plays
 * waits, a fleeing one runs for a corner, and otherwise it looks for stray prey and hunts or
 * lurks. A dog close by, a fence still touched after the chase, a meal or plain chance sets
 * fleeing, and no method here clears it. chase moves the wolf, and updateHeading compares the new
 * position with the one at the start of the step.
 */
#include "game/animals/Wolf.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Application.h"
#include "game/EntryPoint.h"
#include "game/Settings.h"
#include "game/animals/Chance.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Sheep.h"

namespace {

bool touches(Sprite* sprite, Fence* fence)
{
    return sprite->collides(fence->sprite);
}

}  // namespace

Wolf::Wolf(Engine* engine)
    : Animal(engine, "images\\wolf\\wolf_run_left.png", "images\\wolf\\wolf_run_right.png", "sounds\\BonkCrsh.wav",
             true),
      fleeing(false),
      headingHysteresis(0)
{
    sprite->loadSpriteFile("sprites\\wolf.xml");
    pickRandomName(Settings::instance().localisePath("names\\LANGUAGE\\wolf.txt").c_str());
    speed = lurkingSpeed;
}

Wolf::~Wolf() = default;

int Wolf::getStage()
{
    return y <= topStripBottom ? topStripAnimation : 1;
}

void Wolf::updateImage()
{
    // Replaces the eating animation too if it is showing, hence the isEating checks in tick.
    sprite->setAnimation(y <= topStripBottom ? topStripAnimation : direction);
}

bool Wolf::isEating()
{
    return sprite->getAnimationIndex() == eatingAnimation;
}

bool Wolf::tick(std::list<Sheep*>& sheep, std::list<Fence*>& fences, Dog* dog, Animal** carriedAnimal)
{
    // Kept for the whole step: the exact values restore the position after a blocked chase, the
    // whole ones feed the heading and the dog test.
    const float ox = x;
    const float oy = y;
    const int oldX = static_cast<int>(ox);
    const int oldY = static_cast<int>(oy);

    if (isEating() && !sprite->isAnimationFinished())
        return false;

    setDirection(direction);
    sprite->setLayer(y < topStripBottom ? behindScenery : animalLayer);

    if (fleeing) {
        // Diagonally away from the middle of the screen, out over the nearest corner.
        const float newX = x < 512 ? x - speed : x + speed;
        // A wolf at (300, 500) goes left and down.
        const float newY = y < 384 ? y - speed : y + speed;
        if (newX > ox)
            facingRight = true;
        else if (newX < ox)
            facingRight = false;
        x = newX;
        y = newY;
        updateHeading(oldX, oldY);
        if (!isEating())
            updateImage();
        setPosition(x, y);
        for (auto it = fences.begin(); it != fences.end(); ++it) {
            if (touches(sprite, *it)) {
                // tearDown makes the iterator invalid, so the loop must end here; a fleeing wolf
                // breaks at most one piece a step.
                Fence::tearDown(fences, it);
                break;
            }
        }
        return false;
    }

    // The prey: the nearest sheep that strays from the flock and is not on the rope.
    Animal* carried = carriedAnimal ? *carriedAnimal : nullptr;
    Sheep* prey = nullptr;
    int nearest = 10000;
    for (Sheep* candidate : sheep) {
        const int d = distance(x, y, candidate->getX(), candidate->getY());
        // The flock test costs most: it is only asked of a sheep nearer than the best so far.
        if (d < nearest && candidate != carried && !candidate->isFlocked(sheep)) {
            nearest = d;
            prey = candidate;
        }
    }

    const bool dogNear = dog && distance(oldX, oldY, static_cast<int>(dog->getX()), static_cast<int>(dog->getY())) <
                                    dogScareDistance;
    if (prey && nearest < huntDistance) {
        speed = huntingSpeed;
        // The scare takes up this step: the wolf turns without a chase and runs from the next one
        // on.
        if (dogNear) {
            dog->playSound();
            fleeing = true;
            faceAwayFrom(dog->getX(), dog->getY());
            return false;
        }
        chase(fences, prey);
        const bool wasFacingRight = facingRight;
        if (x > ox)
            facingRight = true;
        else if (x < ox)
            facingRight = false;
        if (facingRight != wasFacingRight)
            updateImage();
        // chase clears fences before it moves; one touched now blocks the new position, so the
        // wolf is put back and flees.
        for (Fence* fence : fences) {
            if (touches(sprite, fence)) {
                x = ox;
                y = oy;
                fleeing = true;
            }
        }
        updateHeading(oldX, oldY);
        if (!isEating())
            updateImage();
        setPosition(x, y);
    } else {
        if (dogNear) {
            faceAwayFrom(dog->getX(), dog->getY());
            dog->playSound();
            fleeing = true;
        }
        wander(fences, false, true);
        // At 0.002 a step, chance alone ends the lurking after about 500 steps on average, ten
        // seconds at 20 ms each.
        if (drawChance() < giveUpChance)
            fleeing = true;
    }

    // Both bounds are strict: 14 pixels across and 4 down is a catch, 15 across is not.
    if (prey && prey != carried && std::abs(prey->getX() - x) < contactX && std::abs(prey->getY() - y) < contactY) {
        sprite->setAnimation(eatingAnimation);
        playSound();
        // The sheep is deleted in this call, so prey must not be used after it.
        removeSheep(sheep, prey);
        fleeing = true;
        updateHeading(oldX, oldY);
        return true;
    }

    updateHeading(oldX, oldY);
    if (!isEating())
        updateImage();
    return false;
}

void Wolf::removeSheep(std::list<Sheep*>& sheep, Sheep* prey)
{
    // The game's own flock goes through the Application, which forgets every reference to the
    // sheep (hovered, wanted by the corral) as it deletes it.
    if (theApplication && &sheep == &theApplication->sheep) {
        theApplication->removeAnimal(prey);
        return;
    }
    // Another list, or a run with no Application, is handled directly: unlinked first, then
    // deleted, so the list holds no dead pointer.
    sheep.remove(prey);
    delete prey;
}

void Wolf::chase(std::list<Fence*>& fences, Sheep* target)
{
    const float targetX = target->getX();
    const float targetY = target->getY();
    const float dx = x - targetX;
    float dy = y - targetY;
    // Guards the divisions; a level sheep still causes no vertical step, because the move below
    // compares targetY with y.
    if (dy == 0)
        dy = 1;

    // A hunting wolf runs straight through the fences it stands on.
    Fence::tearDownTouching(fences, sprite);

    // The stop point lies half the wolf's width right of the sheep's centre.
    const int halfWidth = sprite->getWidth() / 2;
    if (std::abs(static_cast<int>(x - (targetX + halfWidth))) < chaseStop &&
        std::abs(static_cast<int>(y - targetY)) < chaseStop)
        return;

    // Three pixels on the longer axis; a level x (dx 0) counts as the shorter one.
    float stepX;
    float stepY;
    // With dx 60 and dy 20 the wolf moves 3 left and 1 up.
    if (dx != 0 && std::abs(dy / dx) < 1) {
        stepX = chaseStep;
        stepY = chaseStep * std::abs(dy / dx);
    } else {
        stepX = chaseStep * std::abs(dx / dy);
        stepY = chaseStep;
    }
    float newX = x;
    float newY = y;
    if (targetX < x) {
        newX -= stepX;
        facingRight = false;
        updateImage();
    } else if (targetX > x) {
        newX += stepX;
        facingRight = true;
        updateImage();
    }
    if (targetY < y)
        newY -= stepY;
    else if (targetY > y)
        newY += stepY;
    setPosition(newX, newY);
}

void Wolf::updateHeading(int oldX, int oldY)
{
    // Compares whole pixels: 100.2 to 100.9 is no move, 100.9 to 101.1 is one to the right. A wolf
    // put back by a fence passes four false flags.
    const int tx = static_cast<int>(x);
    const int ty = static_cast<int>(y);
    applyHeadingRule(headingHysteresis, direction, tx > oldX, tx < oldX, ty > oldY, ty < oldY);
}

/*
 * Runs a pig's life in tick: hunger grows and colours the sprite, and then the pig wanders, walks
 * to the trough or takes one bite. troughSpot tells both tick and walkToTrough where to eat,
 * worked out afresh from the current position. The slop counter belongs to the caller and is
 * lowered in place. makeMud stands apart from tick and returns a puddle for the caller to add to
 * its list.
 */
#include "game/animals/Pig.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/animals/Fence.h"
#include "game/animals/Mud.h"

Pig::Pig(Engine* engine)
    : Animal(engine, "images\\pig\\pig_small_left.png", "images\\pig\\pig_small_left.png", "sounds\\pig.wav", false),
      hunger(startHunger),
      eating(false)
{
    sprite->loadSpriteFile("sprites\\pig.xml");
    pickRandomName(Settings::instance().localisePath("names\\LANGUAGE\\pig.txt").c_str());
    updateImage();
}

Pig::~Pig() = default;

int Pig::getStage()
{
    // A weight of 149 is stage 1, 150 is stage 2 and 300 is stage 3.
    if (value < mediumWeight)
        return 1;
    if (value < largeWeight)
        return 2;
    return 3;
}

Pig::TroughSpot Pig::troughSpot(Sprite* trough)
{
    const int left = trough->getX();
    const int right = left + trough->getWidth();
    TroughSpot spot;
    // Ties go to the right end.
    spot.leftEnd = std::abs(static_cast<int>(x - left)) < std::abs(static_cast<int>(x - right));
    spot.x = static_cast<float>(spot.leftEnd ? left : right);
    spot.y = static_cast<float>(trough->getY() + troughSpotOffsetY);
    // The casts drop fractions, so anything under one pixel away counts, which suits a walk in
    // one-pixel steps: from 1.4 away the next step leaves 0.4.
    spot.reached = std::abs(static_cast<int>(x - spot.x)) < 1 && std::abs(static_cast<int>(y - spot.y)) < 1;
    return spot;
}

bool Pig::tick(std::list<Fence*>& fences, Sprite* trough, int* slop)
{
    hunger += hungerPerTick;
    if (hunger > maxHunger)
        hunger = maxHunger;

    // A fed pig is white; hunger turns it green.
    int k = 690 - static_cast<int>(3 * hunger);
    if (k < 170)
        k = 170;
    if (k > 255)
        k = 255;
    // k fills red and blue while green stays at 255: hunger up to 145 gives 255 and white, hunger
    // 160 gives 210, and from about 173 on k stays at 170.
    const DWORD tint = 0xFF000000u | (static_cast<DWORD>(k) << 16) | 0x0000FF00u | static_cast<DWORD>(k);
    sprite->setColor(tint);

    // Hunger must pass 100 to send a pig to the trough, but once it bites, the eating flag keeps
    // it there below 100. A bite takes 1 against 0.05 growth, so the meal runs on until hunger
    // reaches 0 or the slop is gone.
    if (*slop <= 0 || (hunger <= startHunger && !eating)) {
        sprite->resumeAnimation();
        wander(fences, true, false);
        eating = false;
        return false;
    }

    if (!troughSpot(trough).reached) {
        walkToTrough(fences, trough);
        sprite->resumeAnimation();
        setPosition(x, y);
        return false;
    }

    // One bite.
    bool emptied = false;
    eating = true;
    *slop -= 1;
    if (*slop <= 0)
        eating = false;
    hunger -= 1;
    if (hunger <= 0) {
        hunger = 0;
        eating = false;
    }
    value += 1;
    // Empty slop is turned away above, so a filling yields true once, from the bite that takes the
    // counter from 1 to 0.
    if (*slop <= 0) {
        trough->hide();
        emptied = true;
    }
    sprite->pauseAnimation();
    updateImage();
    setPosition(x, y);
    return emptied;
}

void Pig::walkToTrough(std::list<Fence*>& fences, Sprite* trough)
{
    const TroughSpot spot = troughSpot(trough);
    setDirection(spot.leftEnd ? right : left);

    const float dx = x - spot.x;
    float dy = y - spot.y;
    if (dy == 0)
        dy = 1;

    // A pig on its way to the trough ploughs through the fences in its way.
    Fence::tearDownTouching(fences, sprite);

    if (spot.reached)
        return;

    // The longer axis advances one pixel; a level axis (dx 0) counts as the shorter one.
    float stepX;
    float stepY;
    // From dx -40 and dy 10 the pig goes 1 right and 0.25 up.
    if (dx != 0 && std::abs(dy / dx) < 1) {
        stepX = 1;
        stepY = std::abs(dy / dx);
    } else {
        stepX = std::abs(dx / dy);
        stepY = 1;
    }
    float newX = x;
    float newY = y;
    if (x < spot.x)
        newX += stepX;
    else if (x > spot.x)
        newX -= stepX;
    if (y < spot.y)
        newY += stepY;
    else if (y > spot.y)
        newY -= stepY;
    setPosition(newX, newY);
}

Sprite* Pig::makeMud(Engine* engine, const std::list<Sprite*>& mud)
{
    if (!mud.empty()) {
        // Every puddle is measured with the first one's size, whatever it shows.
        const int width = mud.front()->getWidth();
        const int height = mud.front()->getHeight();
        const int pigLeft = sprite->getX();
        const int pigTop = sprite->getY();
        const int pigRight = pigLeft + sprite->getWidth();
        const int pigBottom = pigTop + sprite->getHeight();
        for (Sprite* puddle : mud) {
            const int mx = puddle->getX();
            const int my = puddle->getY();
            // The inner part is the middle half: a 40 by 40 puddle at (100, 100) counts from 110
            // to 130 on both axes, so a pig that touches just the rim can still leave another.
            const int innerTop = my + height / 4;
            const double innerBottom = my + 0.75 * height;
            if (innerBottom >= pigTop) {
                // The pig's sprite touches the inner part, edges included.
                const int innerLeft = mx + width / 4;
                const int innerRight = static_cast<int>(mx + 0.75 * width);
                if (innerLeft <= pigRight && innerRight >= pigLeft && innerTop <= pigBottom &&
                    static_cast<int>(innerBottom) >= pigTop)
                    return nullptr;
            }
            // The list is in draw order: every later puddle lies lower still.
            if (pigBottom < innerTop)
                break;
        }
    }
    return addMudPuddle(engine, sprite->getX(), sprite->getY());
}

/*
 * Creates mud puddle sprites, the picture chosen by one chance: 0.2 gives the first, 0.5 the
 * second, 0.9 the third.
 */
#include "game/animals/Mud.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Chance.h"

Sprite* addMudPuddle(Engine* engine, int x, int y)
{
    const double p = drawChance();
    const char* image = p < 0.33 ? "images\\mud_1.png" : p < 0.66 ? "images\\mud_2.png" : "images\\mud_3.png";
    Sprite* puddle = engine->addSprite("mud", image, true, false);
    puddle->setLayer(mudLayer);
    puddle->setPosition(x, y);
    return puddle;
}

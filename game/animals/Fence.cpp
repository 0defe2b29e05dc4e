#include "game/animals/Fence.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"

Fence::Fence(Engine* engine, int x, int y, const char* image, bool metal)
    : sprite(nullptr), strength(0), engine(engine), metal(metal)
{
    // stub
}

Fence::~Fence()
{
    // stub
}

void Fence::remove()
{
    // stub
}

int Fence::getX()
{
    // stub
    return 0;
}

int Fence::getY()
{
    // stub
    return 0;
}

int Fence::getWidth()
{
    // stub
    return 0;
}

int Fence::getHeight()
{
    // stub
    return 0;
}

void Fence::setPosition(int x, int y)
{
    // stub
}

int Fence::damage(int amount)
{
    // stub
    return 0;
}

bool Fence::isMetal()
{
    // stub
    return false;
}

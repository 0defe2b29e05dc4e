#include "game/animals/Dog.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Fence.h"

Dog::Dog(Engine* engine)
    : Animal(engine, "images\\dog\\dog_left.png", "images\\dog\\dog_right.png", "sounds\\dog.wav", true),
      facingHysteresis(0)
{
    // stub
}

Dog::~Dog()
{
    // stub
}

void Dog::setPosition(float x, float y)
{
    // stub
}

void Dog::bark()
{
    // stub
}

bool Dog::touchesFence(const std::list<Fence*>& fences)
{
    // stub
    return false;
}

void Dog::moveTowards(const std::list<Fence*>& fences, Sprite* bone)
{
    // stub
}

void Dog::updateFacing(float fx, float fy)
{
    // stub
}

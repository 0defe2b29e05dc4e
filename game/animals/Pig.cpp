#include "game/animals/Pig.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Fence.h"

Pig::Pig(Engine* engine)
    : Animal(engine, "images\\pig\\pig_small_left.png", "images\\pig\\pig_small_left.png", "sounds\\pig.wav", false),
      hunger(startHunger),
      eating(false)
{
    // stub
}

Pig::~Pig()
{
    // stub
}

int Pig::getStage()
{
    // stub
    return 0;
}

bool Pig::tick(std::list<Fence*>& fences, Sprite* trough, int* slop)
{
    // stub
    return false;
}

void Pig::walkToTrough(std::list<Fence*>& fences, Sprite* trough)
{
    // stub
}

Sprite* Pig::makeMud(Engine* engine, const std::list<Sprite*>& mud)
{
    // stub
    return nullptr;
}

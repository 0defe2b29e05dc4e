#include "game/animals/Wolf.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Sheep.h"

Wolf::Wolf(Engine* engine)
    : Animal(engine, "images\\wolf\\wolf_run_left.png", "images\\wolf\\wolf_run_right.png", "sounds\\BonkCrsh.wav",
             true),
      fleeing(false),
      headingHysteresis(0)
{
    // stub
}

Wolf::~Wolf()
{
    // stub
}

int Wolf::getStage()
{
    // stub
    return 0;
}

void Wolf::updateImage()
{
    // stub
}

bool Wolf::tick(std::list<Sheep*>& sheep, std::list<Fence*>& fences, Dog* dog, Animal** carriedAnimal)
{
    // stub
    return false;
}

void Wolf::chase(std::list<Fence*>& fences, Sheep* target)
{
    // stub
}

void Wolf::updateHeading(int oldX, int oldY)
{
    // stub
}

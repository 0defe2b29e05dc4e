#include "game/animals/Sheep.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"

Sheep::Sheep(Engine* engine)
    : Animal(engine, "images\\sheep\\sheep_small_left.png", "images\\sheep\\sheep_small_left.png",
             "sounds\\sheepBaa.mp3", false),
      wool(startWool),
      grazing(false),
      halo(nullptr),
      black(false)
{
    // stub
    speed = walkingSpeed;
}

Sheep::~Sheep()
{
    // stub
}

int Sheep::getStage()
{
    // stub
    return 0;
}

int Sheep::getWool()
{
    // stub
    return 0;
}

void Sheep::shear()
{
    // stub
}

void Sheep::resetWool()
{
    // stub
}

void Sheep::startGrazing()
{
    // stub
}

void Sheep::stopGrazing()
{
    // stub
}

bool Sheep::isFlocked(const std::list<Sheep*>& sheep)
{
    // stub
    return false;
}

void Sheep::tick(std::list<Fence*>& fences, Dog* dog)
{
    // stub
}

void Sheep::graze(Engine* engine, std::list<Sprite*>& mud)
{
    // stub
}

void Sheep::updateHalo(const std::list<Sheep*>& sheep)
{
    // stub
}

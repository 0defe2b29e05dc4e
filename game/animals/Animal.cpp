#include "game/animals/Animal.h"

#include "engine/Engine.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/UnicodeFile.h"
#include "game/animals/Fence.h"

Animal::Animal(Engine* engine, const char* leftImage, const char* rightImage, const char* soundFile, bool wholeScreen)
    : sprite(nullptr),
      name(),
      x(512.0f),
      y(384.0f),
      direction(0),
      value(50),
      engine(engine),
      leftImage(leftImage),
      rightImage(rightImage),
      facingRight(false),
      speed(1.0f),
      sound(nullptr),
      wholeScreen(wholeScreen),
      steps(0)
{
    // stub
}

Animal::~Animal()
{
    // stub
}

int Animal::getStage()
{
    // stub
    return 0;
}

void Animal::updateImage()
{
    // stub
}

void Animal::setPosition(float x, float y)
{
    // stub
}

float Animal::getX()
{
    // stub
    return 0;
}

float Animal::getY()
{
    // stub
    return 0;
}

int Animal::getValue()
{
    // stub
    return 0;
}

Sprite* Animal::getSprite()
{
    // stub
    return nullptr;
}

std::u16string& Animal::getName()
{
    // stub
    return name;
}

void Animal::setDirection(int direction)
{
    // stub
}

void Animal::setImages(const char* left, const char* right)
{
    // stub
}

void Animal::faceAwayFrom(float px, float py)
{
    // stub
}

void Animal::playSound()
{
    // stub
}

bool Animal::wander(std::list<Fence*>& fences, bool breaksFences, bool keepOutOfPasture)
{
    // stub
    return false;
}

void Animal::pickRandomName(const char* path)
{
    // stub
}

/*
 * Ties a fence piece to its engine sprite and counts down its strength. remove() must come before
 * delete, and after it the position and size methods must not be called, since the sprite is null;
 * tearDown keeps that order.
 */
#include "game/animals/Fence.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"

Fence::Fence(Engine* engine, int x, int y, const char* image, bool metal)
    : sprite(engine->addSprite(image, image, false, false)),
      strength(metal ? metalStrength : woodStrength),
      engine(engine),
      metal(metal)
{
    sprite->setPosition(x, y);
    sprite->setLayer(layer);
}

// The sprite goes with remove(): whoever takes a piece away calls it before deleting the piece.
Fence::~Fence() = default;

void Fence::remove()
{
    engine->deleteSprite(sprite);
    sprite = nullptr;
}

int Fence::getX()
{
    return sprite->getX();
}

int Fence::getY()
{
    return sprite->getY();
}

int Fence::getWidth()
{
    return sprite->getWidth();
}

int Fence::getHeight()
{
    return sprite->getHeight();
}

void Fence::setPosition(int x, int y)
{
    sprite->setPosition(x, y);
}

int Fence::damage(int amount)
{
    // Strength may fall below zero while the piece stays standing: breaking it is left to the
    // caller.
    strength -= amount;
    return strength;
}

bool Fence::isMetal()
{
    return metal;
}

std::list<Fence*>::iterator Fence::tearDown(std::list<Fence*>& fences, std::list<Fence*>::iterator piece)
{
    Fence* fence = *piece;
    fence->remove();
    delete fence;
    // Erasing makes the old iterator invalid, so a loop must go on from the one returned.
    return fences.erase(piece);
}

void Fence::tearDownTouching(std::list<Fence*>& fences, Sprite* sprite) {
    for (auto it = fences.begin(); it != fences.end();) {
        Fence* fence = *it;
        const int fx = fence->getX();
        const int fy = fence->getY();
        if (sprite->intersects(fx, fy, fx + fence->getWidth(), fy + fence->getHeight()))
            it = tearDown(fences, it);
        else
            ++it;
    }
}

// A fence piece on the pasture: one sprite and the strength left before pushing pigs break it.
#pragma once

#include <list>

class Engine;
class Sprite;

class Fence {
public:
    static constexpr int woodStrength = 30000;
    static constexpr int metalStrength = 50000;
    // Fences lie above the mud and the trough, below the animals.
    static constexpr int layer = 3;

    // The sprite is named after its image, with its top-left corner at (x, y).
    Fence(Engine* engine, int x, int y, const char* image, bool metal);
    // Pieces are deleted through this class whatever kind they are.
    virtual ~Fence();

    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;

    // Takes the piece off the screen; the remover deletes the object afterwards.
    void remove();
    int getX();
    int getY();
    int getWidth();
    int getHeight();
    // Moves the piece's top-left corner.
    void setPosition(int x, int y);
    // Wears the piece down; the strength left.
    int damage(int amount);
    bool isMetal();

    // Breaks the piece: off the screen, deleted and out of the list. The next piece of the list.
    static std::list<Fence*>::iterator tearDown(std::list<Fence*>& fences, std::list<Fence*>::iterator piece);
    // Breaks every piece the sprite touches.
    static void tearDownTouching(std::list<Fence*>& fences, Sprite* sprite);

    // The level dump and the tools read the piece's sprite.
    Sprite* sprite;

private:
    int strength;
    Engine* engine;
    bool metal;

    friend struct AnimalTestAccess;
};

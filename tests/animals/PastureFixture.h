// A pasture for the animal tests: a started headless engine on a copy of the game's assets, the
// test clock, and the lists the game keeps (pigs, sheep, wolves, fences, mud) with helpers that
// put things down. Every random draw is scripted: a draw the test did not expect fails it.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Animal.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/animals/Wolf.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

// The animals' state behind the behaviour, to set a case up and to read its outcome.
struct AnimalTestAccess {
    static int& direction(Animal& animal) { return animal.direction; }
    static int& steps(Animal& animal) { return animal.steps; }
    static float& speed(Animal& animal) { return animal.speed; }
    static bool& facingRight(Animal& animal) { return animal.facingRight; }
    static int& value(Animal& animal) { return animal.value; }
    static float& hunger(Pig& pig) { return pig.hunger; }
    static bool& eating(Pig& pig) { return pig.eating; }
    static int& wool(Sheep& sheep) { return sheep.wool; }
    static bool& grazing(Sheep& sheep) { return sheep.grazing; }
    static bool& black(Sheep& sheep) { return sheep.black; }
    static Sprite* halo(Sheep& sheep) { return sheep.halo; }
    static bool& fleeing(Wolf& wolf) { return wolf.fleeing; }
    static int& headingHysteresis(Wolf& wolf) { return wolf.headingHysteresis; }
    static int& facingHysteresis(Dog& dog) { return dog.facingHysteresis; }
    static int& strength(Fence& fence) { return fence.strength; }
};
using Access = AnimalTestAccess;

// Random numbers on either side of a chance p, tested as r / 32768 < p.
constexpr int below(double p) {
    int r = static_cast<int>(p * 32768);
    return r / 32768.0 < p ? r : r - 1;
}
constexpr int atLeast(double p) { return below(p) + 1; }
constexpr int never = 32767;

class PastureTest : public ScratchTest {
protected:
    PastureTest();
    ~PastureTest() override;

    // The next random numbers, exactly these: one more draw fails the test, and noneLeft() tells
    // whether every one was drawn.
    static void script(std::vector<int> values) { platform::testing::scriptRandom(std::move(values)); }
    static bool noneLeft() { return platform::testing::scriptedRandomLeft() == 0; }

    // Animals with their centre at (x, y), heading `direction`; kept in the lists below.
    Pig* addPig(float x, float y, int direction = Animal::left);
    Sheep* addSheep(float x, float y, int direction = Animal::left, bool black = false);
    Wolf* addWolf(float x, float y, int direction = Animal::left);
    // The dog and its bone, the bone's top-left corner at (boneX, boneY).
    Dog* addDog(float x, float y, int boneX, int boneY);
    // A fence piece with its top-left corner at (x, y).
    Fence* addFence(int x, int y, bool vertical = false, bool metal = false);
    // A puddle with its top-left corner at (x, y), at the end of the mud list.
    Sprite* addPuddle(int x, int y, const char* image = "images\\mud_1.png");
    // The trough with its top-left corner at (x, y).
    Sprite* addTrough(int x, int y);

    // A fresh animal walks six steps before it may turn: these are walked without a draw.
    static void walkStraightSteps(Animal& animal) { Access::steps(animal) = Animal::straightSteps; }

    // Takes a sheep out of the list and deletes it.
    void removeSheep(Sheep* animal);
    bool hasSheep(Sheep* animal) const;

    std::unique_ptr<Engine> engine;
    std::list<Pig*> pigs;
    std::list<Sheep*> sheep;
    std::list<Wolf*> wolves;
    std::list<Fence*> fences;
    std::list<Sprite*> mud;
    Dog* dog = nullptr;
    Sprite* bone = nullptr;
    Sprite* trough = nullptr;
    Animal* carried = nullptr;
};

// A sheep: strolls and grazes on the pasture, grows wool while grazing, runs from the dog and
// wears a halo while it stands in a flock, which keeps it safe from wolves.
#pragma once

#include <list>

#include "game/animals/Animal.h"

class Dog;
class Engine;
class Fence;
class Sprite;

class Sheep : public Animal {
public:
    static constexpr int startWool = 30;
    // Wool from which the sheep looks medium and large.
    static constexpr int mediumWool = 40;
    static constexpr int largeWool = 100;
    static constexpr float walkingSpeed = 0.5f;
    static constexpr float runningSpeed = 3.1f;
    // A non-black sheep runs from a dog nearer than this.
    static constexpr int dogFearDistance = 70;
    // Another sheep nearer than this makes a flock.
    static constexpr int flockDistance = 140;
    static constexpr double blackChance = 0.02;
    // Chances per step: a walking sheep starts grazing, a grazing one stops or shuffles a step.
    static constexpr double startGrazingChance = 0.04;
    static constexpr double stopGrazingChance = 0.005;
    static constexpr double shuffleChance = 0.1;
    // Chances per step of grazing: a unit of wool (twice as likely for a black sheep) and a puddle.
    static constexpr double woolChance = 0.02;
    static constexpr double blackWoolChance = 0.04;
    static constexpr double mudChance = 0.0002;
    // The halo shows above the sheep, over the animals.
    static constexpr int haloLayer = 11;

    explicit Sheep(Engine* engine);
    ~Sheep() override;

    int getStage() override;
    int getWool();
    void shear();
    void resetWool();
    void startGrazing();
    void stopGrazing();
    // True when another sheep of the list stands near enough to make a flock.
    bool isFlocked(const std::list<Sheep*>& sheep);
    // One 20-ms step: fear of the dog, walking, starting and stopping to graze.
    void tick(std::list<Fence*>& fences, Dog* dog);
    // Wool growth and, rarely, a mud puddle put first in the list, while grazing.
    void graze(Engine* engine, std::list<Sprite*>& mud);
    // Shows the halo while the sheep is in a flock, hides it otherwise.
    void updateHalo(const std::list<Sheep*>& sheep);

private:
    int wool;
    bool grazing;
    Sprite* halo;
    bool black;

    friend struct AnimalTestAccess;
};

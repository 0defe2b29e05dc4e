// A wolf: comes in from the top or bottom edge, lurks there, hunts the nearest sheep that has
// strayed from the flock, breaks the fences in its way and runs off the screen when done or scared.
#pragma once

#include <list>

#include "game/animals/Animal.h"

class Dog;
class Engine;
class Fence;
class Sheep;

class Wolf : public Animal {
public:
    static constexpr float lurkingSpeed = 1.0f;
    static constexpr float huntingSpeed = 3.0f;
    // A stray sheep nearer than this is hunted.
    static constexpr int huntDistance = 400;
    // A dog nearer than this scares the wolf away.
    static constexpr int dogScareDistance = 180;
    static constexpr double giveUpChance = 0.002;
    // The strip along the top edge, behind the scenery.
    static constexpr float topStripBottom = 75.0f;
    static constexpr int topStripAnimation = 8;
    static constexpr int eatingAnimation = 10;
    static constexpr int behindScenery = -1;
    // A hunting wolf's step on its longer axis, and how near its stop point it stands still.
    static constexpr float chaseStep = 3.0f;
    static constexpr int chaseStop = 3;
    // A sheep this near on both axes is caught.
    static constexpr float contactX = 15.0f;
    static constexpr float contactY = 5.0f;

    explicit Wolf(Engine* engine);
    ~Wolf() override;

    int getStage() override;
    void updateImage() override;
    // One 20-ms step; true when the wolf ate a sheep. The animal on the rope is left alone.
    bool tick(std::list<Sheep*>& sheep, std::list<Fence*>& fences, Dog* dog, Animal** carriedAnimal);
    // One 3-pixel step toward the sheep, breaking the fences the wolf stands on.
    void chase(std::list<Fence*>& fences, Sheep* target);
    // Sets the heading from the step just made from (oldX, oldY).
    void updateHeading(int oldX, int oldY);

private:
    // Showing the eating animation, finished or not.
    bool isEating();
    // The caught sheep leaves the game.
    void removeSheep(std::list<Sheep*>& sheep, Sheep* prey);

    bool fleeing;
    int headingHysteresis;

    friend struct AnimalTestAccess;
};

// A pig: gets hungry, walks to the trough while there is slop, eats and puts on weight, and
// otherwise wanders the pasture, wearing down the fences it pushes and leaving mud behind.
#pragma once

#include <list>

#include "game/animals/Animal.h"

class Engine;
class Fence;
class Sprite;

class Pig : public Animal {
public:
    static constexpr float startHunger = 100.0f;
    static constexpr float maxHunger = 600.0f;
    static constexpr float hungerPerTick = 0.05f;
    // Weights from which the pig looks medium and large.
    static constexpr int mediumWeight = 150;
    static constexpr int largeWeight = 300;
    // The trough's eating spot lies this far below the trough's top edge.
    static constexpr int troughSpotOffsetY = 17;

    explicit Pig(Engine* engine);
    ~Pig() override;

    int getStage() override;
    // One 25-ms step; true when this pig's bite emptied the trough.
    bool tick(std::list<Fence*>& fences, Sprite* trough, int* slop);
    // One step toward the nearer end of the trough, ploughing through fences.
    void walkToTrough(std::list<Fence*>& fences, Sprite* trough);
    // A new puddle under the pig, or null when it already stands in one. The caller keeps it.
    Sprite* makeMud(Engine* engine, const std::list<Sprite*>& mud);

private:
    // Where the pig eats: the nearer end of the trough, a little below its top edge.
    struct TroughSpot {
        bool leftEnd;
        float x;
        float y;
        bool reached;
    };
    TroughSpot troughSpot(Sprite* trough);

    float hunger;
    bool eating;

    friend struct AnimalTestAccess;
};

// A seeded level simulated for a minute of game time, with every step on its period as the
// game's tick runs them, ends with every animal, fence and puddle exactly where it always has.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/random.h"
#include "tests/animals/PastureFixture.h"

namespace {

// Runs the level on the fixture's own lists, so simulateMinute() expects them empty and clear()
// has to come between two runs. All randomness comes from one seeded sequence: an added, dropped
// or reordered draw shifts everything after it and changes the fingerprint.
class GoldenRunTest : public PastureTest {
protected:
    static constexpr unsigned int seed = 4242;

    // Where the level ends after 60 s: a fingerprint of every animal, fence and puddle.
    std::uint64_t simulateMinute() {
        // The fixture leaves an empty script under which any draw fails, so the script must go
        // before layOut() draws its first number.
        platform::testing::unscriptRandom();
        platform::srand(seed);
        layOut();
        Tick pigTimer = 0, sheepTimer = 0, animationTimer = 0, wolfTimer = 0, dogTimer = 0;
        // Each timer holds the time its step must pass, and the comparison is strict: pigs run at
        // 5, 30 and 55, sheep at 5, 25 and 45. When several are due at once they run in the order
        // written here, which also fixes the order of their draws.
        for (Tick now = 5; now <= 60000; now += 5) {
            if (now > pigTimer) {
                // makeMud() stops at the first puddle lying below the pig, so the list must be in
                // draw order. Puddles made in this pass go to the end and are sorted in on the
                // next one.
                mud.sort(spriteDrawOrderLess);
                for (Pig* pig : pigs) {
                    pig->tick(fences, trough, &slop);
                    // Null means that the pig still touches a puddle and leaves no new one.
                    if (Sprite* puddle = pig->makeMud(engine.get(), mud))
                        mud.push_back(puddle);
                }
                pigTimer += 25;
            }
            if (now > sheepTimer) {
                for (Sheep* animal : sheep) {
                    animal->tick(fences, dog);
                    animal->graze(engine.get(), mud);
                    animal->updateHalo(sheep);
                }
                sheepTimer += 20;
            }
            // 22 is no multiple of the 5 ms step, so the frames advance at 5, 25, 45 and 70, with
            // gaps of 20 or 25.
            while (now > animationTimer) {
                engine->incrementAnimations();
                animationTimer += 22;
            }
            if (now > wolfTimer) {
                for (auto it = wolves.begin(); it != wolves.end();) {
                    Wolf* wolf = *it;
                    eaten += wolf->tick(sheep, fences, dog, &carried) ? 1 : 0;
                    const bool outsideX = wolf->getX() < 0 || wolf->getX() > 1024;
                    const bool outsideY = wolf->getY() < 0 || wolf->getY() > 768;
                    // A wolf goes only when it is outside on both axes: at (-5, 300) it stays, at
                    // (-5, -5) it is deleted. erase() hands back the next entry, so the loop
                    // advances by itself only when the wolf is kept.
                    if (outsideX && outsideY) {
                        delete wolf;
                        it = wolves.erase(it);
                    } else {
                        ++it;
                    }
                }
                wolfTimer += 20;
            }
            if (now > dogTimer) {
                dog->moveTowards(fences, bone);
                dogTimer += 20;
            }
            // The player drags the bone about and refills the trough.
            if (now % 3000 == 0)
                bone->setPosition(150 + platform::rand() % 700, 150 + platform::rand() % 450);
            // The last bite hides the trough, so a refill has to show it again as well as restore
            // the slop. It waits for the next full second.
            if (slop <= 0 && now % 1000 == 0) {
                slop = 150;
                trough->show();
            }
        }
        return fingerprint();
    }

    // The helpers that add animals script their own draws, which would end the seeded sequence, so
    // the animals are built directly here. The order of the loops decides which draws each thing
    // gets.
    void layOut() {
        addTrough(480, 380);
        slop = 150;
        for (int i = 0; i < 30; ++i)
            addPuddle(100 + platform::rand() % 750, 140 + platform::rand() % 480);
        // Odd pieces are vertical and every third is metal: 0, 3, 6 and 9 are metal, and of these
        // 3 and 9 are vertical.
        for (int i = 0; i < 10; ++i)
            addFence(100 + platform::rand() % 700, 140 + platform::rand() % 430, i % 2 == 1, i % 3 == 0);
        for (int i = 0; i < 12; ++i) {
            Sheep* animal = new Sheep(engine.get());
            animal->setPosition(100.0f + platform::rand() % 800, 140.0f + platform::rand() % 520);
            sheep.push_back(animal);
        }
        for (int i = 0; i < 4; ++i) {
            Pig* pig = new Pig(engine.get());
            pig->setPosition(100.0f + platform::rand() % 800, 140.0f + platform::rand() % 520);
            pigs.push_back(pig);
        }
        for (float x : {150.0f, 850.0f}) {
            Wolf* wolf = new Wolf(engine.get());
            wolf->setPosition(x, x < 500 ? 40.0f : 740.0f);
            wolves.push_back(wolf);
        }
        dog = new Dog(engine.get());
        dog->setPosition(500, 500);
        bone = engine->addSprite("Bone", "images\\dog\\bone.png", false, false);
        bone->setPosition(200, 200);
    }

    // Back to an empty pasture.
    void clear() {
        for (Pig* pig : pigs)
            delete pig;
        for (Sheep* animal : sheep)
            delete animal;
        for (Wolf* wolf : wolves)
            delete wolf;
        for (Fence* fence : fences) {
            fence->remove();
            delete fence;
        }
        for (Sprite* puddle : mud)
            engine->deleteSprite(puddle);
        delete dog;
        // The fixture's destructor deletes the dog and whatever the lists still hold, so the
        // pointer is reset and the lists are emptied to avoid deleting anything twice.
        dog = nullptr;
        pigs.clear();
        sheep.clear();
        wolves.clear();
        fences.clear();
        mud.clear();
        // The count only grows during a run, so it must restart at zero for the two runs to
        // compare.
        eaten = 0;
    }

    std::uint64_t fingerprint() {
        // A 64-bit FNV-1a hash: each byte is mixed in by xor and then multiplied, so the order of
        // the values counts as much as the values.
        std::uint64_t hash = 0xcbf29ce484222325ull;
        // Takes the raw bytes of the value, so a float that differs in its last bit already gives
        // another hash, and so does a change of type.
        auto add = [&](auto value) {
            unsigned char bytes[sizeof(value)];
            std::memcpy(bytes, &value, sizeof(value));
            for (unsigned char byte : bytes)
                hash = (hash ^ byte) * 0x100000001b3ull;
        };
        auto addAnimal = [&](Animal* animal) {
            add(animal->getX());
            add(animal->getY());
            add(animal->getValue());
            add(animal->getSprite()->getAnimationIndex());
        };
        for (Pig* pig : pigs)
            addAnimal(pig);
        for (Sheep* animal : sheep) {
            addAnimal(animal);
            add(animal->getWool());
        }
        for (Wolf* wolf : wolves)
            addAnimal(wolf);
        addAnimal(dog);
        for (Fence* fence : fences) {
            add(fence->getX());
            add(fence->getY());
        }
        // Puddles are hashed in list order, so a different sort result shows even when the places
        // are the same.
        for (Sprite* puddle : mud) {
            add(puddle->getX());
            add(puddle->getY());
        }
        add(slop);
        return hash;
    }

    int slop = 0;
    int eaten = 0;
};

TEST_F(GoldenRunTest, ASeededLevelEndsWhereItAlwaysHas) {
    const std::uint64_t first = simulateMinute();
    // Copied before clear() empties the lists; these counts only explain a failure of the last
    // check.
    const std::size_t sheepLeft = sheep.size(), fencesLeft = fences.size(), puddles = mud.size();
    const int firstEaten = eaten;
    clear();
    // The second run shows whether the result repeats within one process, the stored value below
    // whether the behaviour has changed.
    EXPECT_EQ(simulateMinute(), first);
    EXPECT_EQ(eaten, firstEaten);
    EXPECT_EQ(first, 0x7fb7fce2c8be200dull) << std::hex << first << std::dec << ": " << sheepLeft << " sheep, " << firstEaten
                             << " eaten, " << fencesLeft << " fences, " << puddles << " puddles";
}

}  // namespace

// A level in play for the simulation benchmark: sheep, pigs, wolves, the dog and its bone, fences,
// mud, the trough and a few dollars in flight, laid out from a seed on a started engine, and the
// periodic steps of the game's tick run over them in the tick's order, without the frame.
#pragma once

#include <cstdint>
#include <list>
#include <string>

class BitmapFont;
class Dog;
class Dollar;
class Engine;
class Fence;
class Pig;
class Sheep;
class Sprite;
class TextSprite;
class Wolf;

namespace bench {

struct LevelSize {
    const char* name;
    int sheep;
    int pigs;
    int wolves;
    int fences;
    int puddles;
    int dollars;
    // The chance per wolf step that another wolf comes in.
    double wolfChance;
};

constexpr LevelSize realisticLevel = {"realistic", 50, 15, 3, 60, 1000, 4, 0.002};
constexpr LevelSize stressLevel = {"stress", 500, 100, 20, 300, 10000, 20, 0.02};

// Copies the pictures, definitions, sounds, names, fonts and configuration the animals need into
// the working directory; throws on failure.
void copyAnimalAssets(const std::string& assetsFolder);

class PastureScene {
public:
    // Seeds the game's generator and lays the level out.
    PastureScene(Engine& engine, BitmapFont* font, const LevelSize& size, unsigned int seed);
    ~PastureScene();

    PastureScene(const PastureScene&) = delete;
    PastureScene& operator=(const PastureScene&) = delete;

    // One pass of the periodic steps: pigs (with the mud sort), sheep, animation, wolves (with
    // spawning and leaving), the dog, the dollars.
    void step();

    // A fingerprint of where everything stands: every animal's centre and state that the steps
    // change, the fences left and every puddle. Dollars are left out: they change no animal.
    std::uint64_t digest();

    std::size_t sheepCount() const { return sheep.size(); }
    std::size_t wolfCount() const { return wolves.size(); }
    std::size_t puddleCount() const { return mudPuddles.size(); }

private:
    void spawnWolf();
    void addDollar();
    void dollarStep();

    Engine& engine;
    BitmapFont* font;
    LevelSize size;
    std::list<Pig*> pigs;
    std::list<Sheep*> sheep;
    std::list<Wolf*> wolves;
    std::list<Fence*> fences;
    std::list<Sprite*> mudPuddles;
    std::list<Dollar*> dollars;
    Dog* dog = nullptr;
    Sprite* bone = nullptr;
    Sprite* trough = nullptr;
    TextSprite* cashLabel = nullptr;
    std::u16string cashText;
    int slopLeft = 0;
    int cash = 0;
    int passes = 0;
    std::uint32_t dollarSeed = 1;
};

}  // namespace bench

/*
 * Lays out a level on an engine, moves it forward one pass at a time and hashes its state so that
 * runs can be compared. The constructor seeds the game's generator, and the layout, the wolves'
 * arrivals and the bone's moves draw from it in turn, so one draw more or fewer shifts what
 * follows. Puddles, coins, bone and trough are given back through the engine, while animals and
 * fences are deleted here, so the engine must outlive the scene.
 */
#include "bench/PastureScene.h"

#include <cstring>
#include <filesystem>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Dollar.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/animals/Wolf.h"
#include "platform/random.h"

namespace bench {

namespace {

// A whole number from lowest to highest, from the game's generator.
int randomBetween(int lowest, int highest) {
    // Both ends are included: 98 to 910 takes the draw modulo 813, giving 0 to 812 above 98.
    // highest must not be below lowest, or the divisor can reach zero.
    return lowest + platform::rand() % (highest - lowest + 1);
}

// The pasture, where the level puts its animals, fences and mud.
constexpr int pastureLeft = 98;
constexpr int pastureRight = 910;
constexpr int pastureTop = 140;
constexpr int pastureBottom = 660;

const char* const mudImages[] = {"images\\mud_1.png", "images\\mud_2.png", "images\\mud_3.png"};

// FNV-1a over the bytes of each value.
class Fingerprint {
public:
    // Hashes the value's raw bytes, so its type counts as well as its number: the same quantity as
    // an int and as a float gives different results.
    template <typename Value>
    void add(const Value& value) {
        unsigned char bytes[sizeof(Value)];
        std::memcpy(bytes, &value, sizeof(Value));
        for (unsigned char byte : bytes) {
            hash ^= byte;
            // The product wraps modulo 2^64, as the hash requires.
            hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

}  // namespace

// The targets are relative, so the working directory must already be the scratch folder. A second
// copy into the same folder throws, since existing files are not overwritten.
void copyAnimalAssets(const std::string& assetsFolder) {
    for (const char* folder : {"data", "fonts", "images", "names", "sounds", "sprites"})
        std::filesystem::copy(std::filesystem::path(assetsFolder) / folder, folder,
                              std::filesystem::copy_options::recursive);
}

PastureScene::PastureScene(Engine& engine, BitmapFont* font, const LevelSize& size, unsigned int seed)
    : engine(engine), font(font), size(size), cashText(u"0") {
    // Comes before anything is placed, because the positions below depend on the seed.
    platform::srand(seed);

    trough = engine.addSprite("slopCursor", "images\\slop.png", false, false);
    trough->setLayer(2);
    trough->setPosition(480, 380);
    slopLeft = 150;

    for (int i = 0; i < size.puddles; ++i) {
        Sprite* puddle = engine.addSprite("mud", mudImages[platform::rand() % 3], true, false);
        puddle->setLayer(1);
        // The limits are drawn in by 56 and 34, so x lies in 98 to 854 and y in 140 to 626.
        puddle->setPosition(randomBetween(pastureLeft, pastureRight - 56), randomBetween(pastureTop, pastureBottom - 34));
        mudPuddles.push_back(puddle);
    }
    for (int i = 0; i < size.fences; ++i) {
        // Material and direction follow the index, not the generator, and repeat every six fences:
        // 0 is horizontal metal, 3 is vertical metal, the other four are not metal.
        const bool metal = i % 3 == 0;
        const int x = randomBetween(pastureLeft, pastureRight - 96);
        const int y = randomBetween(pastureTop, pastureBottom - 88);
        if (i % 2 == 0)
            fences.push_back(new HorizontalFence(&engine, x, y, metal));
        else
            fences.push_back(new VerticalFence(&engine, x, y, metal));
    }
    for (int i = 0; i < size.sheep; ++i) {
        Sheep* animal = new Sheep(&engine);
        animal->setPosition(static_cast<float>(randomBetween(pastureLeft, pastureRight)),
                            static_cast<float>(randomBetween(pastureTop, pastureBottom)));
        sheep.push_back(animal);
    }
    for (int i = 0; i < size.pigs; ++i) {
        Pig* pig = new Pig(&engine);
        pig->setPosition(static_cast<float>(randomBetween(pastureLeft, pastureRight)),
                         static_cast<float>(randomBetween(pastureTop, pastureBottom)));
        pigs.push_back(pig);
    }
    for (int i = 0; i < size.wolves; ++i)
        spawnWolf();

    dog = new Dog(&engine);
    dog->setPosition(300, 400);
    bone = engine.addSprite("Bone", "images\\dog\\bone.png", false, false);
    bone->setLayer(20);
    bone->setPosition(700, 300);

    // The label is given the address of the member cashText, one reason the scene must not be
    // copied.
    cashLabel = engine.addTextSprite(&cashText, font, 900, 10, 0xFFFFFFFF, 5000);
    for (int i = 0; i < size.dollars; ++i)
        addDollar();
}

PastureScene::~PastureScene() {
    for (Pig* pig : pigs)
        delete pig;
    for (Sheep* animal : sheep)
        delete animal;
    for (Wolf* wolf : wolves)
        delete wolf;
    delete dog;
    for (Fence* fence : fences) {
        fence->remove();
        delete fence;
    }
    // Includes the puddles that pigs added during the passes, since step puts them in the same
    // list.
    for (Sprite* puddle : mudPuddles)
        engine.deleteSprite(puddle);
    for (Dollar* dollar : dollars)
        engine.deleteSprite(dollar);
    engine.deleteSprite(bone);
    engine.deleteSprite(trough);
    engine.deleteTextSprite(cashLabel);
}

// As the game does it: from the top or the bottom edge, to the front of the list.
void PastureScene::spawnWolf() {
    Wolf* wolf = new Wolf(&engine);
    // A draw below 16384 truncates to 0 and means the top edge; 16384 gives exactly 1 and means
    // the bottom.
    const bool fromTop = static_cast<int>(2 * (platform::rand() / 32768.0)) == 0;
    const int x = static_cast<int>(platform::rand() / 32768.0 * 1024);
    int y = 768;
    if (fromTop) {
        y = 40;
        wolf->getSprite()->setLayer(Wolf::behindScenery);
        wolf->getSprite()->setAnimation(Wolf::topStripAnimation);
    }
    wolf->setPosition(static_cast<float>(x), static_cast<float>(y));
    wolves.push_front(wolf);
}

// A coin earned somewhere on the pasture, waiting a little before it flies to the cash.
// Their places come from a generator of their own, so that how soon coins arrive changes
// nothing in the animals' draws.
void PastureScene::addDollar() {
    Dollar* dollar = new Dollar(10, &engine, font);
    // Unsigned arithmetic wraps at 32 bits. From the initial seed 1 this gives 1103527590; shifted
    // by 16, modulo 812, that is 598, so the first coin's x is 696, and its y is 414.
    dollarSeed = dollarSeed * 1103515245u + 12345u;
    const int x = pastureLeft + static_cast<int>((dollarSeed >> 16) % (pastureRight - pastureLeft));
    const int y = pastureTop + static_cast<int>((dollarSeed >> 4) % (pastureBottom - pastureTop));
    dollar->setPosition(x, y);
    dollar->setDelay(20);
    // Hands the coin to the engine, which is why it is later removed with deleteSprite; the list
    // here is for stepping it.
    engine.addCreatedSprite(dollar);
    dollars.push_back(dollar);
}

void PastureScene::dollarStep() {
    int arrived = 0;
    // The value is read before the coin is deleted, and erase supplies the next position.
    // Replacements are added after the loop, so they are not updated in this pass and the number
    // of coins stays constant.
    for (auto it = dollars.begin(); it != dollars.end();) {
        Dollar* dollar = *it;
        if (dollar->update(cashLabel)) {
            cash += dollar->getValue();
            engine.deleteSprite(dollar);
            it = dollars.erase(it);
            ++arrived;
        } else {
            ++it;
        }
    }
    // The player keeps earning: as many coins again as arrived.
    for (int i = 0; i < arrived; ++i)
        addDollar();
}

// Each group runs once per pass although the game's periods differ: in 3000 passes pigs tick 3000
// times, where 60 s at 25 ms would give 2400.
void PastureScene::step() {
    ++passes;

    // Pigs, every 25 ms in the game.
    mudPuddles.sort(spriteDrawOrderLess);
    for (Pig* pig : pigs) {
        pig->tick(fences, trough, &slopLeft);
        // makeMud returns null when there is no new puddle. A new one goes to the end of the list,
        // out of draw order until the next pass sorts it, but pigs later in this loop already see
        // it.
        if (Sprite* puddle = pig->makeMud(&engine, mudPuddles))
            mudPuddles.push_back(puddle);
    }
    // The player fills the trough again once it is empty.
    if (slopLeft <= 0) {
        // Refilling waits until the whole herd has ticked, so pigs after the one that empties the
        // trough find it empty in this pass.
        slopLeft = 150;
        trough->show();
    }

    // Sheep, every 20 ms.
    for (Sheep* animal : sheep) {
        animal->tick(fences, dog);
        animal->graze(&engine, mudPuddles);
        animal->updateHalo(sheep);
    }

    // Animation, every 22 ms.
    engine.incrementAnimations();

    // Wolves, every 20 ms; a wolf past a corner of the screen has left.
    if (platform::rand() / 32768.0 < size.wolfChance)
        spawnWolf();
    // One pointer is handed to each wolf in turn, so what one stores there reaches those after it;
    // it starts at null again in the next pass.
    Animal* carried = nullptr;
    for (auto it = wolves.begin(); it != wolves.end();) {
        Wolf* wolf = *it;
        wolf->tick(sheep, fences, dog, &carried);
        const bool outsideX = wolf->getX() < 0 || wolf->getX() > 1024;
        const bool outsideY = wolf->getY() < 0 || wolf->getY() > 768;
        // Both axes must be outside: a wolf at (-5, 300) stays, one at (-5, -5) goes. A new wolf,
        // at y 40 or 768, is within the limits until it moves.
        if (outsideX && outsideY) {
            delete wolf;
            it = wolves.erase(it);
        } else {
            ++it;
        }
    }

    // The dog, every 20 ms; the player drags the bone somewhere else now and then.
    dog->moveTowards(fences, bone);
    // passes is raised at the top of step, so the bone first moves in pass 150, then in pass 300.
    if (passes % 150 == 0)
        bone->setPosition(randomBetween(pastureLeft, pastureRight - 40), randomBetween(pastureTop, pastureBottom - 20));

    // Dollars, every 25 ms.
    dollarStep();
}

// The order of the lists and of the fields is part of the result, so hashing another field or
// reordering a list changes it even when nothing moved differently. The golden values in the
// simulation benchmark depend on this exact sequence.
std::uint64_t PastureScene::digest() {
    Fingerprint fingerprint;
    auto addAnimal = [&](Animal* animal) {
        fingerprint.add(animal->getX());
        fingerprint.add(animal->getY());
        fingerprint.add(animal->getValue());
        fingerprint.add(animal->getSprite()->getAnimationIndex());
        fingerprint.add(animal->getSprite()->getLayer());
        fingerprint.add(animal->getSprite()->getColor());
    };
    for (Pig* pig : pigs)
        addAnimal(pig);
    for (Sheep* animal : sheep) {
        addAnimal(animal);
        fingerprint.add(animal->getWool());
    }
    for (Wolf* wolf : wolves)
        addAnimal(wolf);
    addAnimal(dog);
    for (Fence* fence : fences) {
        fingerprint.add(fence->getX());
        fingerprint.add(fence->getY());
    }
    for (Sprite* puddle : mudPuddles) {
        fingerprint.add(puddle->getX());
        fingerprint.add(puddle->getY());
    }
    fingerprint.add(slopLeft);
    return fingerprint.value();
}

}  // namespace bench

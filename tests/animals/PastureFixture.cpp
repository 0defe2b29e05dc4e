/*
 * Sets up a pasture on a scratch copy of the assets and tears it down again. The animal helpers
 * script exactly the draws a constructor takes, build the animal, then fix its heading and place,
 * so a test scripts its own draws after adding its animals. What they add is owned through the
 * fixture's lists and the dog pointer, and a test that deletes an animal itself must also take it
 * out of there.
 */
#include "tests/animals/PastureFixture.h"

#include <algorithm>
#include <filesystem>

#include "platform/window.h"
#include "tests/support/GraphicsFixture.h"

PastureTest::PastureTest() {
    forgetTextures();
    platform::testing::useFakeClock(1000);
    // The animals' pictures, definitions, sounds and names, and the configuration that names the language.
    for (const char* folder : {"data", "images", "names", "sounds", "sprites"})
        std::filesystem::copy(std::filesystem::path(PIGS_ASSETS_DIR) / folder, scratch.path() / folder,
                              std::filesystem::copy_options::recursive);
    engine = std::make_unique<Engine>();
    EXPECT_EQ(engine->init(GetModuleHandleA(nullptr)), S_OK);
    // Anything the test does not script fails it.
    script({});
}

PastureTest::~PastureTest() {
    // Ends the script first, so that it neither governs the teardown nor carries over to the next
    // test.
    platform::testing::unscriptRandom();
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
    // The animals and fences were built on this engine, so it goes after them.
    engine.reset();
    forgetTextures();
}

namespace {

// The constructor's draw for a heading of 0 or 1; any other heading is set afterwards.
int headingDraw(int direction) { return direction == 1 ? atLeast(0.5) : 0; }

// Setting the heading directly reaches those the constructor's draw cannot give. The pointer comes
// back with its own type, ready for its list.
template <typename Kind>
Kind* place(Kind* animal, float x, float y, int direction) {
    Access::direction(*animal) = direction;
    animal->setPosition(x, y);
    return animal;
}

}  // namespace

Pig* PastureTest::addPig(float x, float y, int direction) {
    // Heading 1 scripts 16384, the lowest draw not below one half; any other scripts 0.
    script({headingDraw(direction), 0});
    pigs.push_back(place(new Pig(engine.get()), x, y, direction));
    return pigs.back();
}

Sheep* PastureTest::addSheep(float x, float y, int direction, bool black) {
    // The middle draw decides the colour: just under blackChance for a black sheep, 32767 for a
    // white one.
    script({headingDraw(direction), black ? below(Sheep::blackChance) : never, 0});
    sheep.push_back(place(new Sheep(engine.get()), x, y, direction));
    return sheep.back();
}

Wolf* PastureTest::addWolf(float x, float y, int direction) {
    script({headingDraw(direction), 0});
    wolves.push_back(place(new Wolf(engine.get()), x, y, direction));
    return wolves.back();
}

Dog* PastureTest::addDog(float x, float y, int boneX, int boneY) {
    script({0, 0});
    // Replaces the dog and bone pointers, so a test that calls this in a loop deletes the previous
    // dog first.
    dog = place(new Dog(engine.get()), x, y, Animal::upLeft);
    bone = engine->addSprite("Bone", "images\\dog\\bone.png", false, false);
    bone->setPosition(boneX, boneY);
    return dog;
}

Fence* PastureTest::addFence(int x, int y, bool vertical, bool metal) {
    // The two kinds are unrelated pointer types to the conditional operator, hence the casts to
    // their common base.
    Fence* fence = vertical ? static_cast<Fence*>(new VerticalFence(engine.get(), x, y, metal))
                            : static_cast<Fence*>(new HorizontalFence(engine.get(), x, y, metal));
    fences.push_back(fence);
    return fence;
}

Sprite* PastureTest::addPuddle(int x, int y, const char* image) {
    Sprite* puddle = engine->addSprite("mud", image, true, false);
    puddle->setLayer(1);
    puddle->setPosition(x, y);
    // Appended without sorting, so a test chooses the order in which makeMud() meets the puddles.
    mud.push_back(puddle);
    return puddle;
}

Sprite* PastureTest::addTrough(int x, int y) {
    trough = engine->addSprite("slopCursor", "images\\slop.png", false, false);
    trough->setLayer(2);
    trough->setPosition(x, y);
    return trough;
}

void PastureTest::removeSheep(Sheep* animal) {
    // Leaves the list before it is deleted, so the destructor does not delete it again.
    sheep.remove(animal);
    delete animal;
}

bool PastureTest::hasSheep(Sheep* animal) const {
    // Compares pointers only and reads no sheep.
    return std::find(sheep.begin(), sheep.end(), animal) != sheep.end();
}

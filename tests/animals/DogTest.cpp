// The dog: its 3-pixel steps to the bone, sliding along fences, the headings held back by a
// counter, and the layer behind the scenery at the top.
#include <gtest/gtest.h>

#include "tests/animals/PastureFixture.h"

namespace {

// The dog is 56 by 44: it aims its centre at (bone x + 28, bone y).
class DogTest : public PastureTest {
protected:
    // Whether the walking animation runs: its frames last three steps.
    bool animationRuns() {
        const int frame = dog->getSprite()->getCurrentFrame();
        for (int step = 0; step < 3; ++step)
            dog->getSprite()->animate();
        return dog->getSprite()->getCurrentFrame() != frame;
    }
    void step() { dog->moveTowards(fences, bone); }
};

TEST_F(DogTest, TheDogStandsStillWithin3PixelsOfItsAim) {
    struct Case {
        float x, y;
        bool moves;
    };
    const Case cases[] = {{430, 302, false}, {425.5f, 297.5f, false}, {431, 300, true}, {428, 303, true}};
    for (const Case& c : cases) {
        addDog(c.x, c.y, 400, 300);
        Access::direction(*dog) = Animal::downLeft;
        step();
        EXPECT_EQ(dog->getX() != c.x || dog->getY() != c.y, c.moves) << c.x << "," << c.y;
        EXPECT_EQ(animationRuns(), c.moves) << c.x << "," << c.y;
        if (!c.moves) {
            EXPECT_EQ(Access::direction(*dog), Animal::downLeft);
        }
        delete dog;
        dog = nullptr;
    }
}

TEST_F(DogTest, TheLongerAxisTakes3PixelsAndALevelAxisNone) {
    struct Case {
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {428, 400, 428, 397},      // straight below the bone
        {528, 400, 525, 397},      // diagonal
        {628, 400, 625, 398.5f},   // dx 200, dy 100
        {528, 300, 525, 300},      // level
        {328, 200, 331, 203},
    };
    for (const Case& c : cases) {
        addDog(c.x, c.y, 400, 300);
        step();
        EXPECT_FLOAT_EQ(dog->getX(), c.expectedX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(dog->getY(), c.expectedY) << c.x << "," << c.y;
        delete dog;
        dog = nullptr;
    }
}

TEST_F(DogTest, ADogRunningIntoAFenceSlidesAlongIt) {
    struct Piece {
        int x, y;
        bool vertical;
    };
    struct Case {
        const char* what;
        int boneX;
        std::vector<Piece> pieces;
        float expectedX, expectedY;
        bool runs;
    };
    // The dog starts at (300, 400), its sprite from (272, 378) to (328, 422); the bone lies up
    // and to one side. A piece ending at y 376 above it, one starting at x 329 to its right.
    const Piece above = {250, 352, false};
    const Piece right = {329, 360, true};
    const Case cases[] = {
        {"along x", 600, {above}, 303, 400, true},
        {"along x within 3 pixels of the bone", 274, {above}, 300.02f, 400, true},
        {"along x to the left, standing still in the picture", 0, {above}, 297, 400, false},
        {"along y when x is blocked, standing still in the picture", 600, {right}, 300, 397, false},
        {"blocked both ways", 600, {above, right}, 300, 400, false},
        {"straight into a fence", 272, {above}, 300, 400, false},
    };
    for (const Case& c : cases) {
        addDog(300, 400, c.boneX, 100);
        for (const Piece& piece : c.pieces)
            addFence(piece.x, piece.y, piece.vertical);
        step();
        EXPECT_NEAR(dog->getX(), c.expectedX, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(dog->getY(), c.expectedY) << c.what;
        EXPECT_EQ(animationRuns(), c.runs) << c.what;
        EXPECT_FALSE(dog->touchesFence(fences)) << c.what;
        for (Fence* fence : fences) {
            fence->remove();
            delete fence;
        }
        fences.clear();
        delete dog;
        dog = nullptr;
    }
}

TEST_F(DogTest, HeadingsWaitForTheCounterAndSmallComponentsCountAsNone) {
    struct Case {
        std::vector<std::pair<float, float>> steps;
        std::vector<int> headings;
    };
    const int start = Animal::upLeft;
    const Case cases[] = {
        {{{3, 0.9f}, {3, 0.9f}}, {start, Animal::right}},  // right only
        {{{3, 3}, {3, 3}, {3, 0}, {3, 0}, {3, 0}}, {start, Animal::downRight, Animal::downRight, Animal::downRight, Animal::right}},
        {{{-1, -3}, {-1, -3}}, {start, Animal::up}},
        {{{-3, -3}, {-3, -3}, {1, 1}}, {start, Animal::upLeft, Animal::upLeft}},
        {{{-1.5f, 3}, {-1.5f, 3}}, {start, Animal::downLeft}},
    };
    for (const Case& c : cases) {
        addDog(500, 400, 0, 0);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            dog->updateFacing(c.steps[i].first, c.steps[i].second);
            EXPECT_EQ(Access::direction(*dog), c.headings[i]) << "step " << i;
        }
        delete dog;
        dog = nullptr;
    }
}

TEST_F(DogTest, TheDogShowsItsHeadingButKeepsTheOldOneWhereTheNewOneWouldTouchAFence) {
    addDog(300, 400, 600, 100);
    Access::facingHysteresis(*dog) = -1;
    step();
    EXPECT_EQ(Access::direction(*dog), Animal::upRight);
    EXPECT_EQ(dog->getSprite()->getAnimationIndex(), Animal::upRight);

    // Standing in a fence: every slide touches it, and the heading that the blocked step would
    // set (up) is taken back.
    addFence(260, 380);
    Access::direction(*dog) = Animal::left;
    Access::facingHysteresis(*dog) = 1;
    const float x = dog->getX();
    step();
    EXPECT_FLOAT_EQ(dog->getX(), x);
    EXPECT_EQ(Access::direction(*dog), Animal::left);
    EXPECT_EQ(dog->getSprite()->getAnimationIndex(), Animal::left);
}

TEST_F(DogTest, AboveTheTopOfThePastureTheDogIsBehindTheScenery) {
    struct Case {
        float y;
        int layer;
    };
    const Case cases[] = {{74.9f, -1}, {75, 10}, {400, 10}};
    for (const Case& c : cases) {
        addDog(500, c.y, 0, 0);
        dog->updateFacing(0, 0);
        EXPECT_EQ(dog->getSprite()->getLayer(), c.layer) << c.y;
        delete dog;
        dog = nullptr;
    }
}

}  // namespace

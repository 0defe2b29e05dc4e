// Pigs: hunger and its tint, the walk to the nearer end of the trough through any fence, the bites
// that empty it, the weight stages, and the mud they leave.
#include <gtest/gtest.h>

#include "tests/animals/PastureFixture.h"

namespace {

// The trough's top-left corner; it is 64 wide, so its ends are x 400 and 464 and pigs eat at y 317.
constexpr int troughX = 400;
constexpr int troughY = 300;
constexpr float leftEnd = 400;
constexpr float rightEnd = 464;
constexpr float spotY = 317;

class PigTest : public PastureTest {
protected:
    PigTest() { addTrough(troughX, troughY); }

    Pig* pigWith(float x, float y, float hunger, bool eating = false, int heading = Animal::left) {
        Pig* pig = addPig(x, y, heading);
        Access::hunger(*pig) = hunger;
        Access::eating(*pig) = eating;
        walkStraightSteps(*pig);
        return pig;
    }

    int slop = 10;
};

TEST_F(PigTest, AHungryPigGoesToTheTroughWhileThereIsSlopAndAnyOtherWanders) {
    struct Case {
        float hunger;
        bool eating;
        int slop;
        bool toTrough;
    };
    const Case cases[] = {
        {99.95f, false, 10, false},  // hunger exactly 100 after the tick
        {100, false, 10, true},      // 100.05
        {50, true, 10, true},        // a pig that eats goes on below 100
        {500, false, 0, false},
        {500, true, 0, false},
    };
    for (const Case& c : cases) {
        // West of the trough, heading left: wandering takes it left, the trough right.
        Pig* pig = pigWith(200, spotY, c.hunger, c.eating);
        slop = c.slop;
        if (!c.toTrough)
            script({never});
        EXPECT_FALSE(pig->tick(fences, trough, &slop));
        EXPECT_TRUE(noneLeft());
        EXPECT_FLOAT_EQ(pig->getX(), c.toTrough ? 201 : 199) << c.hunger << " slop " << c.slop;
        if (!c.toTrough) {
            EXPECT_FALSE(Access::eating(*pig));
        }
        EXPECT_EQ(slop, c.slop);
    }
}

TEST_F(PigTest, APigHeadsForTheNearerEndOfTheTroughAndTheRightOneOnATie) {
    struct Case {
        float x;
        float targetX;
        int heading;
    };
    const Case cases[] = {
        {300, leftEnd, Animal::right}, {431, leftEnd, Animal::right}, {432, rightEnd, Animal::left},
        {600, rightEnd, Animal::left},
    };
    for (const Case& c : cases) {
        Pig* pig = pigWith(c.x, spotY, 300);
        pig->tick(fences, trough, &slop);
        EXPECT_EQ(Access::direction(*pig), c.heading) << c.x;
        EXPECT_FLOAT_EQ(pig->getX(), c.x < c.targetX ? c.x + 1 : c.x - 1) << c.x;
    }
}

TEST_F(PigTest, TheLongerAxisAdvancesOnePixelAndALevelAxisNotAtAll) {
    struct Case {
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {300, 267, 301, 267.5f},     // dx -100, dy -50
        {350, 217, 350.5f, 218},     // dx -50, dy -100
        {400, 217, 400, 218},        // straight above the left end
        {300, spotY, 301, spotY},    // level with the spot
        {500, 417, 499.64f, 416},    // right end: dx 36, dy 100
    };
    for (const Case& c : cases) {
        Pig* pig = pigWith(c.x, c.y, 300);
        pig->walkToTrough(fences, trough);
        EXPECT_NEAR(pig->getX(), c.expectedX, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(pig->getY(), c.expectedY, 1e-4) << c.x << "," << c.y;
    }
}

TEST_F(PigTest, APigOnItsWayToTheTroughPloughsThroughEveryFenceItTouches) {
    Pig* pig = pigWith(200, spotY, 300);
    for (int x : {260, 300, 340})
        addFence(x, 270, true);
    int ticks = 0;
    while (ticks < 300 && pig->getX() != leftEnd) {
        pig->tick(fences, trough, &slop);
        ++ticks;
    }
    EXPECT_TRUE(fences.empty());
    EXPECT_FLOAT_EQ(pig->getX(), leftEnd);
    EXPECT_EQ(ticks, 200);
}

TEST_F(PigTest, ABiteAtTheTroughTakesSlopAndHungerAndAddsWeight) {
    Pig* pig = pigWith(leftEnd, spotY, 300);
    EXPECT_FALSE(pig->tick(fences, trough, &slop));
    EXPECT_EQ(slop, 9);
    EXPECT_FLOAT_EQ(Access::hunger(*pig), 299.05f);
    EXPECT_EQ(pig->getValue(), 51);
    EXPECT_TRUE(Access::eating(*pig));
    EXPECT_TRUE(trough->isVisible());
    EXPECT_FLOAT_EQ(pig->getX(), leftEnd);
}

TEST_F(PigTest, TheLastBiteHidesTheTroughAndASecondPigThenWanders) {
    Pig* first = pigWith(leftEnd, spotY, 300);
    Pig* second = pigWith(rightEnd, spotY, 300);
    slop = 1;
    EXPECT_TRUE(first->tick(fences, trough, &slop));
    EXPECT_EQ(slop, 0);
    EXPECT_FALSE(trough->isVisible());
    EXPECT_FALSE(Access::eating(*first));
    EXPECT_EQ(first->getValue(), 51);
    script({never});
    EXPECT_FALSE(second->tick(fences, trough, &slop));
    EXPECT_TRUE(noneLeft());
    EXPECT_EQ(second->getValue(), 50);
    EXPECT_FLOAT_EQ(second->getX(), rightEnd - 1);
}

TEST_F(PigTest, APigStopsEatingWhenItsHungerIsUsedUp) {
    Pig* pig = pigWith(leftEnd, spotY, 0.9f, true);
    pig->tick(fences, trough, &slop);
    EXPECT_EQ(Access::hunger(*pig), 0);
    EXPECT_FALSE(Access::eating(*pig));
    EXPECT_EQ(slop, 9);
    script({never});  // full: it wanders off
    pig->tick(fences, trough, &slop);
    EXPECT_EQ(slop, 9);
}

TEST_F(PigTest, WeightSetsTheStageAndABiteShowsTheNewOne) {
    struct Case {
        int weight;
        int stage;
    };
    const Case cases[] = {{50, 1}, {149, 1}, {150, 2}, {299, 2}, {300, 3}};
    for (const Case& c : cases) {
        Pig* pig = pigWith(leftEnd, spotY, 300);
        Access::value(*pig) = c.weight;
        EXPECT_EQ(pig->getStage(), c.stage) << c.weight;
    }
    Pig* pig = pigWith(leftEnd, spotY, 300);
    Access::value(*pig) = 149;
    pig->tick(fences, trough, &slop);
    EXPECT_EQ(pig->getSprite()->getAnimationIndex(), 2);  // medium, facing left
}

// A pig at the trough stands still while it eats: its walk holds its frame, and walks on once
// the pig walks again.
TEST_F(PigTest, EatingHoldsTheWalkingAnimation) {
    // Whether the frame shown moves over a few animation steps (five steps a frame).
    const auto walks = [this](Pig* pig) {
        const int frame = pig->getSprite()->getCurrentFrame();
        for (int step = 0; step < 6; ++step)
            engine->incrementAnimations();
        return pig->getSprite()->getCurrentFrame() != frame;
    };
    Pig* walker = pigWith(200, spotY, 300);
    walker->tick(fences, trough, &slop);
    EXPECT_TRUE(walks(walker)) << "on its way to the trough";

    Pig* eater = pigWith(leftEnd, spotY, 300);
    eater->tick(fences, trough, &slop);
    ASSERT_TRUE(Access::eating(*eater));
    EXPECT_FALSE(walks(eater)) << "eating";
    slop = 0;
    script({never, never});  // both wander off
    walker->tick(fences, trough, &slop);
    eater->tick(fences, trough, &slop);
    EXPECT_TRUE(walks(eater)) << "wandering after its meal";
}

TEST_F(PigTest, HungerTintsThePigGreenAndIsCappedAt600) {
    struct Case {
        float hungerBefore;
        int k;
    };
    const Case cases[] = {{100, 255}, {144.95f, 255}, {145.4f, 254}, {173.25f, 171}, {173.3f, 170}, {599.99f, 170}};
    for (const Case& c : cases) {
        Pig* pig = pigWith(700, 500, c.hungerBefore);
        Access::steps(*pig) = 0;  // no turn draws
        slop = 0;
        pig->tick(fences, trough, &slop);
        const DWORD expected = 0xFF00FF00u | static_cast<DWORD>(c.k) << 16 | static_cast<DWORD>(c.k);
        EXPECT_EQ(pig->getSprite()->getColor(), expected) << c.hungerBefore;
    }
    Pig* pig = pigWith(700, 500, 599.99f);
    Access::steps(*pig) = 0;
    slop = 0;
    pig->tick(fences, trough, &slop);
    EXPECT_EQ(Access::hunger(*pig), Pig::maxHunger);
}

// makeMud: a small pig's sprite is 48 by 32; a puddle 56 by 34 has the inner part
// (x + 14, y + 8) to (x + 42, y + 25).
class MudTest : public PastureTest {
protected:
    MudTest() {
        pig = addPig(300, 300);
        pigX = pig->getSprite()->getX();
        pigY = pig->getSprite()->getY();
    }
    Pig* pig = nullptr;
    int pigX = 0;
    int pigY = 0;
};

TEST_F(MudTest, ANewPuddleLiesUnderThePigWithOneOfThreePictures) {
    struct Case {
        int draw;
        const char* image;
    };
    const Case cases[] = {{0, "images\\mud_1.png"},
                          {below(0.33), "images\\mud_1.png"},
                          {atLeast(0.33), "images\\mud_2.png"},
                          {below(0.66), "images\\mud_2.png"},
                          {atLeast(0.66), "images\\mud_3.png"},
                          {never, "images\\mud_3.png"}};
    for (const Case& c : cases) {
        Sprite* sample = engine->addSprite("sample", c.image, false, false);
        script({c.draw});
        std::list<Sprite*> none;
        Sprite* puddle = pig->makeMud(engine.get(), none);
        ASSERT_NE(puddle, nullptr);
        EXPECT_TRUE(noneLeft());
        EXPECT_EQ(puddle->getTexture(), sample->getTexture()) << c.draw;
        EXPECT_STREQ(puddle->getName(), "mud");
        EXPECT_EQ(puddle->getLayer(), 1);
        EXPECT_EQ(puddle->getX(), pigX);
        EXPECT_EQ(puddle->getY(), pigY);
        engine->deleteSprite(puddle);
        engine->deleteSprite(sample);
    }
}

TEST_F(MudTest, APigTouchingTheInnerPartOfAPuddleMakesNoMore) {
    struct Case {
        int dx, dy;  // the puddle's corner from the pig sprite's corner
        bool newMud;
    };
    const Case cases[] = {
        {0, 0, false},  {-42, 0, false}, {-43, 0, true},  {34, 0, false},  {35, 0, true},
        {0, -25, false}, {0, -26, true}, {0, 24, false},  {0, 25, true},
    };
    for (const Case& c : cases) {
        Sprite* puddle = addPuddle(pigX + c.dx, pigY + c.dy);
        if (c.newMud)
            script({0});
        Sprite* made = pig->makeMud(engine.get(), mud);
        EXPECT_EQ(made != nullptr, c.newMud) << c.dx << "," << c.dy;
        EXPECT_TRUE(noneLeft());
        if (made)
            engine->deleteSprite(made);
        mud.clear();
        engine->deleteSprite(puddle);
    }
}

TEST_F(MudTest, TheScanTrustsTheDrawOrderAndStopsAtAPuddleBelowThePig) {
    addPuddle(pigX, pigY + 40);  // its inner part starts below the pig
    addPuddle(pigX, pigY);       // under the pig, but listed after a lower one
    script({0});
    Sprite* made = pig->makeMud(engine.get(), mud);
    EXPECT_NE(made, nullptr);
}

TEST_F(MudTest, EveryPuddleIsMeasuredWithTheFirstOnesSize) {
    // A big puddle first (112 by 64: inner part from x + 28 to x + 84): a small one 60 pixels
    // left of the pig then reaches under it.
    addPuddle(pigX, pigY - 200, "images\\mud_big.png");
    addPuddle(pigX - 60, pigY);
    EXPECT_EQ(pig->makeMud(engine.get(), mud), nullptr);
}

}  // namespace

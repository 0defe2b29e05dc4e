// Which animal is under the pointer, and the rope that carries it.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"
#include "tests/harness/GameHarness.h"

namespace {

class HoverTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }
};

// Of two animals under the pointer the one whose picture's corner is nearer wins; on a tie
// the earlier in the scan (pigs, sheep, wolves, the dog, each in list order).
TEST_F(HoverTest, TheNearestAnimalUnderThePointerIsFound) {
    Sheep* first = placeSheep(400, 300);
    Sheep* second = placeSheep(410, 300);
    moveTo(412, 300);
    EXPECT_EQ(app().findAnimalUnderCursor(), second);
    second->setPosition(400.0f, 300.0f);
    EXPECT_EQ(app().findAnimalUnderCursor(), first);
    Pig* pig = placePig(400, 300);
    pig->getSprite()->setPosition(first->getSprite()->getX(), first->getSprite()->getY());
    EXPECT_EQ(app().findAnimalUnderCursor(), pig);
    moveTo(700, 500);
    EXPECT_EQ(app().findAnimalUnderCursor(), nullptr);
}

// With the shears, the cleaver or the rope in hand, an animal the tool touches counts too.
TEST_F(HoverTest, ATouchingToolFindsAnAnimalBesideThePointer) {
    Sheep* sheep = placeSheep(400, 300);
    Sprite* picture = sheep->getSprite();
    int x = picture->getX() + picture->getWidth() + 15;
    moveTo(x, 300);
    EXPECT_EQ(app().findAnimalUnderCursor(), nullptr);
    for (int mode : {modeShears, modeCleaver, modeRope}) {
        selectTool(mode);
        moveTo(x, 300);
        EXPECT_EQ(app().findAnimalUnderCursor(), sheep) << "mode " << mode;
    }
}

TEST_F(HoverTest, TheCarriedAnimalIsAlwaysTheOneUnderThePointer) {
    Sheep* sheep = placeSheep(400, 300);
    moveTo(700, 500);
    app().carriedAnimal = sheep;
    app().mode = modeCarrying;
    EXPECT_EQ(app().findAnimalUnderCursor(), sheep);
}

// The rope takes the animal under it; it then follows the pointer until it is put down on
// the pasture, where the rope is back in hand.
TEST_F(HoverTest, TheRopeCarriesAnAnimalAndPutsItDown) {
    Sheep* sheep = placeSheep(400, 300);
    selectTool(modeRope);
    moveTo(400, 300);
    ASSERT_EQ(app().hoveredAnimal, sheep);
    press();
    release();
    EXPECT_EQ(app().carriedAnimal, sheep);
    EXPECT_EQ(app().carriedKind, 0);
    EXPECT_EQ(app().mode, modeCarrying);
    EXPECT_FALSE(app().ropeCursor->isVisible());
    moveTo(600, 450);
    EXPECT_EQ(sheep->getX(), 600.0f);
    EXPECT_EQ(sheep->getY(), 450.0f);
    press();
    release();
    EXPECT_EQ(app().carriedAnimal, nullptr);
    EXPECT_EQ(app().mode, modeRope);
}

TEST_F(HoverTest, ACarriedAnimalIsNotPutDownOffThePasture) {
    Pig* pig = placePig(400, 300);
    selectTool(modeRope);
    moveTo(400, 300);
    press();
    release();
    ASSERT_EQ(app().carriedAnimal, pig);
    EXPECT_EQ(app().carriedKind, 1);
    moveTo(50, 100);
    press();
    EXPECT_EQ(app().carriedAnimal, pig);
    EXPECT_EQ(app().mode, modeCarrying);
    EXPECT_TRUE(app().cursorMarkedInvalid);
    EXPECT_TRUE(shows(pig->getSprite(), "images\\x.png"));
    release();
}

// Leaving the carrying mode any other way than by a delivery or a drop puts the animal down:
// where it stands when that is on the pasture, else where the rope took it. Nothing is carried
// any more, so the tools work on the other animals again.
class LeavingTheRopeTest;
struct LeavingTheRope {
    const char* name;
    // What the player does while carrying.
    std::function<void(LeavingTheRopeTest&, Application&)> leave;
    bool backWhereTaken;
};

void PrintTo(const LeavingTheRope& route, std::ostream* out) { *out << route.name; }

class LeavingTheRopeTest : public GameTest, public testing::WithParamInterface<LeavingTheRope> {
public:
    using GameTest::click;
    using GameTest::clickOption;
    using GameTest::escape;

    void clickOn(const Sprite* sprite) {
        click(sprite->getX() + sprite->getWidth() / 2, sprite->getY() + sprite->getHeight() / 2);
    }

protected:
    static constexpr int takenX = 300;
    static constexpr int takenY = 300;
    static constexpr int carriedToX = 600;
    static constexpr int carriedToY = 450;
};

TEST_P(LeavingTheRopeTest, PutsTheAnimalDownAndTheShearsWorkOnAnotherSheep) {
    Application& game = start();
    startPlaying();
    Sheep* carried = placeSheep(takenX, takenY);
    Sheep* other = placeSheep(500, 250);
    placeDog(700, 550);
    game.corral->open();
    // The market's tools are ready from the first charge pass.
    game.market->chargeTick(false);
    pass();

    selectTool(modeRope);
    moveTo(takenX, takenY);
    press();
    release();
    ASSERT_EQ(game.carriedAnimal, carried);
    moveTo(carriedToX, carriedToY);
    ASSERT_EQ(carried->getX(), static_cast<float>(carriedToX));

    GetParam().leave(*this, game);
    pass();
    const int pointerX = static_cast<int>(engine().getMouseX());
    const int pointerY = static_cast<int>(engine().getMouseY());
    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_NE(game.mode, modeCarrying);
    ASSERT_EQ(game.sheep.size(), 2u);
    EXPECT_EQ(game.sheep.front(), carried);
    if (GetParam().backWhereTaken) {
        EXPECT_EQ(carried->getX(), static_cast<float>(takenX));
        EXPECT_EQ(carried->getY(), static_cast<float>(takenY));
    } else {
        EXPECT_EQ(carried->getX(), static_cast<float>(pointerX)) << "put down where it stands";
        EXPECT_EQ(carried->getY(), static_cast<float>(pointerY));
    }

    // Whatever the route left on the screen goes, and the shears go to the other sheep.
    if (game.mainMenu)
        escape();
    ASSERT_FALSE(game.paused);
    const int wool = carried->getWool();
    selectTool(modeShears);
    moveTo(500, 250);
    EXPECT_EQ(game.hoveredAnimal, other);
    press();
    release();
    EXPECT_EQ(other->getWool(), 0) << "the other sheep is shorn";
    EXPECT_EQ(carried->getWool(), wool);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, LeavingTheRopeTest,
    testing::Values(
        LeavingTheRope{"EscTwice",
                       [](LeavingTheRopeTest& test, Application&) {
                           test.escape();
                           test.escape();
                       },
                       false},
        LeavingTheRope{"TheBarsMenuThenPlay",
                       [](LeavingTheRopeTest& test, Application& game) {
                           test.click(30, 230);
                           ASSERT_NE(game.mainMenu, nullptr);
                           test.clickOption(game.mainMenu, 0);
                       },
                       true},
        LeavingTheRope{"APressOnTheBone",
                       [](LeavingTheRopeTest& test, Application& game) { test.clickOn(game.bone); },
                       false},
        LeavingTheRope{"TheBuyBarsSheep",
                       [](LeavingTheRopeTest& test, Application& game) {
                           test.clickOption(game.buyToolbar, 1);
                           ASSERT_EQ(game.mode, modePlaceSheep);
                       },
                       true},
        LeavingTheRope{"TheMarketsShears",
                       [](LeavingTheRopeTest& test, Application& game) {
                           test.clickOption(game.market, Market::shearsOption);
                           ASSERT_EQ(game.mode, modeShears);
                       },
                       true},
        // The rope's button shows the rope taken: pressed again, it puts the rope away.
        LeavingTheRope{"TheCorralsRope",
                       [](LeavingTheRopeTest& test, Application& game) {
                           test.clickOption(game.corral, Corral::ropeOption);
                           ASSERT_EQ(game.mode, modePointer);
                       },
                       true}),
    [](const testing::TestParamInfo<LeavingTheRope>& info) { return std::string(info.param.name); });

}  // namespace

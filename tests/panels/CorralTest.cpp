// The corral: opening at its threshold, growing rewards, the request for a named animal and
// the rope's blinking.
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/PenRequest.h"
#include "platform/testing.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;

// An animal of the kind with a name of the test's choosing.
template <class Kind>
struct Named : Kind {
    Named(Engine* engine, const std::u16string& given) : Kind(engine) { this->name = given; }
};

class CorralTest : public PanelTest {
protected:
    CorralTest() {
        corral = new Corral("corral", engine->getGraphics(), "images\\toolbar\\toolbarPig.jpg",
                            "images\\toolbar\\toolbarPig.jpg", clickSound(), false, engine.get(), &pigs, &sheep);
        engine->addHotSpot(corral);
        corral->addOption(u"", nullptr, "images\\toolbar\\toolbarRope.jpg", "images\\toolbar\\toolbarRopeHover.jpg",
                          "images\\toolbar\\toolbarRopeDown.jpg", "images\\toolbar\\toolbarRopeDisabled.jpg", nullptr,
                          0xFFFFFFFF);
        corral->deselect();
    }
    ~CorralTest() override { clearFarm(); }

    // The farm holds exactly these animals, made before any random numbers are scripted.
    void stock(const std::vector<std::u16string>& pigNames, const std::vector<std::u16string>& sheepNames) {
        clearFarm();
        for (const auto& name : pigNames)
            pigs.push_back(new Named<Pig>(engine.get(), name));
        for (const auto& name : sheepNames)
            sheep.push_back(new Named<Sheep>(engine.get(), name));
    }
    void clearFarm() {
        for (Pig* pig : pigs)
            delete pig;
        for (Sheep* one : sheep)
            delete one;
        pigs.clear();
        sheep.clear();
    }

    PenRequest& request() { return P::request(*corral); }
    // Which pen the request shows: "pig", "sheep" or "none".
    std::string penShown() {
        const bool pig = P::pigPen(request())->isVisible();
        const bool sheepPen = P::sheepPen(request())->isVisible();
        return pig && !sheepPen ? "pig" : sheepPen && !pig ? "sheep" : pig ? "both" : "none";
    }
    bool ropeEnabled() { return corral->getOption(Corral::ropeOption)->enabled; }

    std::list<Pig*> pigs;
    std::list<Sheep*> sheep;
    Corral* corral = nullptr;
};

TEST_F(CorralTest, OpensOnceTheClockReachesItsThreshold) {
    stock({u"Babe"}, {});
    corral->setThreshold(30);
    EXPECT_FALSE(corral->openIfDue(31));
    EXPECT_FALSE(corral->isVisible());
    EXPECT_TRUE(corral->openIfDue(30));
    EXPECT_TRUE(corral->isVisible());
    EXPECT_TRUE(P::menuTop(*corral)->isVisible());
    EXPECT_TRUE(ropeEnabled());
    EXPECT_EQ(penShown(), "pig");
    EXPECT_FALSE(corral->openIfDue(29));

    // Hidden between levels but not closed: it cannot open again.
    corral->hide();
    EXPECT_FALSE(corral->isVisible());
    EXPECT_EQ(penShown(), "none");
    EXPECT_FALSE(corral->openIfDue(0));
    EXPECT_FALSE(corral->isVisible());

    // Closing keeps the panel's visibility and puts the rope away.
    corral->close();
    EXPECT_FALSE(corral->isVisible());
    EXPECT_FALSE(ropeEnabled());
    corral->setThreshold(20);
    EXPECT_FALSE(corral->openIfDue(21));
    EXPECT_TRUE(corral->openIfDue(20));
    corral->close();
    EXPECT_TRUE(corral->isVisible());
    EXPECT_FALSE(P::menuTop(*corral)->isVisible());
    EXPECT_EQ(penShown(), "none");
    EXPECT_FALSE(corral->isRequestDone());
}

TEST_F(CorralTest, EachDeliveryOfAnOpeningPaysMore) {
    stock({u"Babe"}, {});
    corral->open();
    for (int reward : {25, 50, 75, 100})
        EXPECT_EQ(corral->nextReward(), reward);
    corral->close();
    corral->open();
    EXPECT_EQ(corral->nextReward(), 25);
}

TEST_F(CorralTest, PickTakesTheKindFromOneDrawAndTheAnimalFromAnother) {
    struct Case {
        const char* name;
        std::vector<std::u16string> pigs;
        std::vector<std::u16string> sheep;
        std::vector<int> draws;
        const char* pen;
        std::u16string wanted;
    };
    const std::vector<Case> cases = {
        {"pig just under a half", {u"Babe", u"Wilbur"}, {u"Dolly", u"Shaun"}, {16383, 32767}, "pig", u"Wilbur"},
        {"sheep at a half", {u"Babe", u"Wilbur"}, {u"Dolly", u"Shaun"}, {16384, 0}, "sheep", u"Dolly"},
        {"second of two at a half", {u"Babe", u"Wilbur"}, {}, {0, 16384}, "pig", u"Wilbur"},
        {"no pigs: always a sheep", {}, {u"Dolly", u"Shaun"}, {0, 16383}, "sheep", u"Dolly"},
        {"no sheep: always a pig", {u"Babe"}, {}, {32767, 32767}, "pig", u"Babe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stock(c.pigs, c.sheep);
        platform::testing::scriptRandom(c.draws);
        corral->open();
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        platform::testing::unscriptRandom();
        EXPECT_EQ(penShown(), c.pen);
        EXPECT_EQ(std::u16string(request().getWantedName()), c.wanted);
        EXPECT_TRUE(P::isShown(P::bubble(request())));
        EXPECT_EQ(P::text(P::bubble(request())), u"Get " + c.wanted + u"!");
        EXPECT_FALSE(corral->isRequestDone());
        corral->close();
    }

    // With no animal at all there is nothing to ask for: one draw, nothing shown, and the
    // open corral's request counts as done.
    stock({}, {});
    platform::testing::scriptRandom({5});
    corral->open();
    EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
    EXPECT_EQ(penShown(), "none");
    EXPECT_FALSE(P::isShown(P::bubble(request())));
    EXPECT_TRUE(corral->isRequestDone());
}

TEST_F(CorralTest, RequestStaysWhileTheWantedAnimalIsThere) {
    stock({u"Babe"}, {u"Dolly"});
    platform::testing::scriptRandom({0, 0});
    corral->open();
    ASSERT_EQ(std::u16string(request().getWantedName()), u"Babe");

    // Drawing now would fail the script: the request must stay.
    platform::testing::scriptRandom({});
    corral->repickWanted();
    EXPECT_EQ(std::u16string(request().getWantedName()), u"Babe");

    delete pigs.front();
    pigs.clear();
    platform::testing::scriptRandom({0, 0});
    corral->repickWanted();
    EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
    EXPECT_EQ(std::u16string(request().getWantedName()), u"Dolly");
    EXPECT_EQ(penShown(), "sheep");

    // A closed corral asks for nothing.
    corral->close();
    delete sheep.front();
    sheep.clear();
    platform::testing::scriptRandom({});
    corral->repickWanted();
    EXPECT_EQ(std::u16string(request().getWantedName()), u"Dolly");
}

// A corral closed, or hidden between levels, asks for nothing, whatever asks it to pick again (the
// delivery that closed it, the wanted animal gone); opened again, it asks at once.
TEST_F(CorralTest, AClosedOrHiddenCorralAsksForNothing) {
    struct Case {
        const char* name;
        void (*putAway)(Corral& corral);
        void (*askAgain)(Corral& corral);
    };
    auto close = [](Corral& corral) { corral.close(); };
    auto hide = [](Corral& corral) { corral.hide(); };
    auto pick = [](Corral& corral) { corral.pickWanted(); };
    auto repick = [](Corral& corral) { corral.repickWanted(); };
    const Case cases[] = {
        {"closed, then the next animal picked", close, pick},
        {"hidden, then the next animal picked", hide, pick},
        {"hidden, then the wanted animal gone", hide, repick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stock({u"Babe"}, {u"Dolly"});
        platform::testing::scriptRandom({0, 0});
        corral->open();
        ASSERT_EQ(penShown(), "pig");
        c.putAway(*corral);
        delete pigs.front();
        pigs.clear();
        platform::testing::scriptRandom({0, 0});
        c.askAgain(*corral);
        platform::testing::unscriptRandom();
        EXPECT_EQ(penShown(), "none");
        EXPECT_FALSE(P::isShown(P::bubble(request())));

        corral->close();
        corral->open();
        EXPECT_EQ(penShown(), "sheep");
        EXPECT_TRUE(P::isShown(P::bubble(request())));
        corral->close();
    }
}

TEST_F(CorralTest, WantedIsTheRightNameOnTheShownPen) {
    stock({u"Dolly"}, {u"Dolly", u"Shaun"});
    platform::testing::scriptRandom({16384, 0});
    corral->open();
    platform::testing::unscriptRandom();
    ASSERT_EQ(penShown(), "sheep");
    Sprite* pen = P::sheepPen(request());

    auto placeOnPen = [&](Animal* animal, int dx) { animal->getSprite()->setPosition(pen->getX() + dx, pen->getY()); };
    Animal* pigDolly = pigs.front();
    Animal* sheepDolly = sheep.front();
    Animal* shaun = sheep.back();

    // Only the name and the pen count: a pig named like the wanted sheep will do.
    placeOnPen(pigDolly, 0);
    EXPECT_TRUE(corral->isWanted(pigDolly));
    placeOnPen(sheepDolly, 10);
    EXPECT_TRUE(corral->isWanted(sheepDolly));
    placeOnPen(shaun, 0);
    EXPECT_FALSE(corral->isWanted(shaun));
    sheepDolly->getSprite()->setPosition(300, 400);
    EXPECT_FALSE(corral->isWanted(sheepDolly));
    EXPECT_FALSE(corral->isWanted(nullptr));
}

TEST_F(CorralTest, RopeBlinksThreeTimesAfterOpening) {
    stock({u"Babe"}, {});
    Sprite* normal = engine->addSprite("normal", "images\\toolbar\\toolbarRope.jpg", false, false);
    Sprite* flash = engine->addSprite("flash", "images\\toolbar\\toolbarRopeFlash.jpg", false, false);
    auto shown = [&] {
        IDirect3DTexture8* texture = corral->getOption(Corral::ropeOption)->normalImage->getTexture();
        return texture == flash->getTexture() ? 'F' : texture == normal->getTexture() ? 'n' : '?';
    };

    corral->open();
    EXPECT_EQ(shown(), 'n');
    std::string steps;
    for (int i = 0; i < 7; ++i) {
        corral->flashRope();
        steps += shown();
    }
    EXPECT_EQ(steps, "FnFnFnn");

    // A new opening blinks again, starting from the normal image.
    corral->flashRope();
    corral->close();
    corral->open();
    EXPECT_EQ(shown(), 'n');
    corral->flashRope();
    EXPECT_EQ(shown(), 'F');
}

// The corral leaves the engine with its request: the bubble's pictures and label go with it, and
// nothing that is drawn afterwards reads the request's text.
TEST_F(CorralTest, ACorralTakenOffTheEngineTakesTheRequestsBubbleAlong) {
    stock({}, {u"Dolly"});
    const platform::testing::Picture before = drawn();
    corral->open();
    frame();
    // The pens are the engine's own pictures, kept for the whole game.
    P::pigPen(request())->hide();
    P::sheepPen(request())->hide();
    engine->deleteHotSpot(corral);
    corral = nullptr;
    EXPECT_EQ(difference(drawn(), before), "");
}

}  // namespace

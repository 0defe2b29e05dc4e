// A dollar coin on its own: hidden while it waits, resting where it was earned, then flying
// to the cash label in steps of 60 pixels along its longer axis.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TextSprite.h"
#include "game/Dollar.h"
#include "tests/economy/EconomyFixture.h"

namespace {

// Steps one coin by hand against a text sprite that plays the cash label. coinAt must come first,
// as it makes both; rest then uses up the resting updates, so that the next update is the first of
// the flight. update returns true only once the coin has arrived, and the tests read the coin's
// position between calls.
class DollarTest : public EconomyTest {
protected:
    // A coin of this value at (x, y) and the label it flies to at (labelX, labelY).
    Dollar& coinAt(int x, int y, int labelX = 585, int labelY = 705, int value = 75) {
        // Done on the first call only, so a test can change the config beforehand and a table of
        // cases can make many coins with one engine.
        if (!font) {
            start();
            font = headingFont();
        }
        target = engine->addTextSprite(&targetText, font, labelX, labelY, 0xFFFFFFFF, 5000);
        // Replaces the coin of the call before, so a reference returned earlier is no longer
        // valid.
        coin = std::make_unique<Dollar>(value, engine.get(), font);
        coin->setPosition(x, y);
        return *coin;
    }

    // Counts on a coin without a delay. A failed ASSERT leaves only this method, and the calling
    // test goes on.
    void rest() {
        for (int update = 0; update < Dollar::restUpdates; ++update)
            ASSERT_FALSE(coin->update(target));
    }

    // Releases the coin while the fixture's engine still exists; the base class is destroyed after
    // this body.
    ~DollarTest() override { coin.reset(); }

    BitmapFont* font = nullptr;
    std::u16string targetText = u"Cash: $400";
    TextSprite* target = nullptr;
    std::unique_ptr<Dollar> coin;
};

TEST_F(DollarTest, WaitsHiddenForItsDelayThenRestsBeforeFlying) {
    Dollar& dollar = coinAt(100, 300);
    EXPECT_EQ(dollar.getLayer(), 52);
    EXPECT_EQ(dollar.getText(), u"75");
    dollar.setDelay(20);
    for (int update = 1; update <= 20; ++update) {
        EXPECT_FALSE(dollar.update(target));
        EXPECT_FALSE(dollar.isVisible());
        EXPECT_FALSE(dollar.getLabel()->isVisible());
    }
    for (int update = 21; update <= 60; ++update) {
        EXPECT_FALSE(dollar.update(target));
        EXPECT_TRUE(dollar.isVisible());
        EXPECT_TRUE(dollar.getLabel()->isVisible());
        EXPECT_EQ(dollar.getX(), 100);
        EXPECT_EQ(dollar.getY(), 300);
    }
    EXPECT_FALSE(dollar.update(target));
    EXPECT_NE(dollar.getX(), 100) << "the 61st update is the first move";
}

struct FlightCase {
    const char* name;
    int x, y;            // the coin
    int labelX, labelY;  // the cash label; the coin aims 50 pixels right of its corner
    int nextX, nextY;    // after the first update of the flight
    bool arrived;
};

// In the steep case the aim is (635, 705), 365 left and 505 down, so 60 down goes with 365 * 60 /
// 505 = 43 across, the fraction dropped. The update that arrives leaves the coin where it is.
TEST_F(DollarTest, FlightStepsTowardTheCashLabel) {
    const std::vector<FlightCase> cases = {
        {"straight up from below the aim", 635, 400, 585, 100, 635, 340, false},
        {"straight down from above the aim", 635, 100, 585, 705, 635, 160, false},
        {"level with the aim", 300, 705, 585, 705, 360, 705, false},
        {"steep: 60 down, x by the slope", 1000, 200, 585, 705, 957, 260, false},
        {"shallow: 60 across, y by the slope", 100, 600, 585, 705, 160, 611, false},
        {"59 away on both axes has arrived", 694, 646, 585, 705, 694, 646, true},
        {"60 away on one axis still flies", 635, 645, 585, 705, 635, 705, false},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dollar& dollar = coinAt(c.x, c.y, c.labelX, c.labelY);
        rest();
        EXPECT_EQ(dollar.update(target), c.arrived);
        EXPECT_EQ(dollar.getX(), c.nextX);
        EXPECT_EQ(dollar.getY(), c.nextY);
        EXPECT_EQ(dollar.getLabel()->getX(), c.nextX + 31) << "the amount stays on the coin";
        EXPECT_EQ(dollar.getLabel()->getY(), c.nextY + 7);
    }
}

TEST_F(DollarTest, StraightFlightArrivesAfterWholeSteps) {
    Dollar& dollar = coinAt(635, 400, 585, 100);
    rest();
    std::vector<int> heights;
    while (!dollar.update(target)) {
        heights.push_back(dollar.getY());
        // Ends the test if the coin never arrives, which would otherwise loop forever.
        ASSERT_LT(heights.size(), 10u);
    }
    // Five steps cover the 300 pixels; the sixth update arrives and adds no height.
    EXPECT_EQ(heights, (std::vector<int>{340, 280, 220, 160, 100}));
    EXPECT_EQ(dollar.getX(), 635);
}

TEST_F(DollarTest, AmountSitsLowerOnTheCoinInKorean) {
    // Must be written before coinAt, which starts the engine. The English data is copied so that
    // the chosen language has a folder.
    scratch.write("data/config.xml", R"(<config showTips="false" logging="false" mode="none" language="ko" />)");
    std::filesystem::copy(scratch.path() / "data/en", scratch.path() / "data/ko");
    Dollar& dollar = coinAt(200, 300, 585, 705, 0);
    EXPECT_EQ(dollar.getText(), u"0");
    EXPECT_EQ(dollar.getLabel()->getX(), 231);
    // 11 below the coin's corner where the flight cases have 7; the offset across stays 31.
    EXPECT_EQ(dollar.getLabel()->getY(), 311);
}

}  // namespace

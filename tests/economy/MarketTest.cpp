// The market panel: charging and pumping the two gauges, what a full gauge does (alert,
// ready tool, the double-sale draw and mark, blinking), using a tool, and the gauges' looks.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sprite.h"
#include "game/panels/Market.h"
#include "game/panels/Thermometer.h"
#include "tests/economy/EconomyFixture.h"

namespace {

// Draws that decide the double sale when a gauge fills: below 0.1 of 32768 and just above.
constexpr int doubleDraw = 3276;
// A tenth of 32768 is 3276.8, so these two neighbouring draws fall on either side of the limit.
constexpr int singleDraw = 3277;

// Where to press each pump button.
constexpr int pumpX = 915;
constexpr int meatPumpY = 500;
constexpr int woolPumpY = 580;

// Runs the market panel on a bare engine. No game clock calls it, so a test performs each charge
// pass and each blink step itself, and can count them exactly.
class MarketTest : public EconomyTest {
protected:
    // The panel as the game builds it: two tool options, both disabled, at the right edge.
    Market& makeMarket() {
        // The alert of a filling gauge becomes the beep that heard() listens for, and the button
        // sound is silenced so that a press is not mistaken for it. Both files must be in place
        // before the engine loads them.
        beepInstead("sounds\\boop.wav");
        silenceInstead("sounds\\smoothbutton.wav");
        start();
        Sample* click = engine->addSample("sounds\\smoothbutton.wav", "sounds\\smoothbutton.wav", false);
        market = new Market("market", engine.get(), "images\\toolbar\\toolbarPig.jpg",
                            "images\\toolbar\\toolbarPig.jpg", click, false);
        engine->addHotSpot(market);
        // The order of adding gives the options their indices, so the axe has to come first and
        // the shears second to match Market::cleaverOption and Market::shearsOption.
        market->addOption(u"", &picked, "images\\toolbar\\toolbarAxe.jpg", "images\\toolbar\\toolbarAxeHover.jpg",
                          "images\\toolbar\\toolbarAxeDown.jpg", "images\\toolbar\\toolbarAxeDisabled.jpg", nullptr, 0);
        market->addOption(u"", &picked, "images\\toolbar\\toolbarShears.jpg",
                          "images\\toolbar\\toolbarShearsHover.jpg", "images\\toolbar\\toolbarShearsDown.jpg",
                          "images\\toolbar\\toolbarShearsDisabled.jpg", nullptr, 0);
        // Disabled although the gauges start full: the first charge pass enables the tools.
        market->disableOption(Market::cleaverOption);
        market->disableOption(Market::shearsOption);
        market->setPosition(949, 500);
        // One frame lays the buttons out where presses find them.
        frame();
        heard();
        return *market;
    }

    // The cleaver's gauge emptied by a sale and charged again to `count` by timed periods.
    void meatGaugeAt(int count) {
        // Gives exactly `count` only at pump rate 1. A count of 74 fills the gauge and so uses a
        // random draw, which a test that cares about the multiplier must script first. The passes
        // also charge the shears' gauge if it is not full.
        market->onCleaverUsed();
        for (int period = 0; period < count; ++period)
            market->chargeTick(false);
    }

    // Returns whether the pump took the press, not whether the gauge gained charge. The release
    // follows at once, so the gauge is not left pumped for later passes.
    bool pressPump(int y) {
        bool activated = false;
        bool hit = market->clickPumps(pumpX, y, &activated);
        market->releasePumps();
        return hit;
    }

    bool optionEnabled(int option) { return market->getOption(option)->enabled; }

    // Whether the option's button shows the picture of this file.
    bool optionShows(int option, const char* file) {
        // Compares textures and not pixels, which works because a second sprite made from the same
        // file gets the same texture.
        Sprite probe("probe", engine->getGraphics(), file, false);
        return market->getOption(option)->normalImage->getTexture() == probe.getTexture();
    }

    // Records the options the panel reports, in order, so a test sees both which were picked and
    // how often.
    struct Picked : MenuCallback {
        void invoke(int option) override { options.push_back(option); }
        std::vector<int> options;
    } picked;
    Market* market = nullptr;
};

// One step from a known charge. A gauge is full at 74.
struct ChargeCase {
    const char* name;
    int start;        // the cleaver gauge's charge before the step
    int rate;
    bool pump;        // a press of the pump; otherwise one timed period
    int count;        // the charge after the step
    bool filled;      // the gauge filled: alert, ready tool
};

// A timed period follows the pump rate, while a press adds two at either rate: from 10 it gives
// 12. At 73 a press would overshoot 74; the pump still takes it, but the charge stays at 73.
TEST_F(MarketTest, PumpAndTimedChargeFillTheGauge) {
    const std::vector<ChargeCase> cases = {
        {"a period adds one unit", 10, 1, false, 11, false},
        {"a period at rate 2 adds two", 10, 2, false, 12, false},
        {"a press adds two", 10, 1, true, 12, false},
        {"a press adds two at rate 2 as well", 10, 2, true, 12, false},
        {"the last period fills", 73, 1, false, 74, true},
        {"at rate 2 the first pass fills and the second keeps it full", 73, 2, false, 74, true},
        {"a press at 72 fills through its charge pass", 72, 1, true, 74, true},
        {"a press at 73 is ignored", 73, 1, true, 73, false},
    };
    Market& panel = makeMarket();
    Thermometer* gauge = panel.getMeatGauge();
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to rate 1 before the gauge is prepared. With rate 2 left from the case before, ten
        // periods would give 20 instead of 10.
        panel.setMeatPumpRate(1);
        meatGaugeAt(c.start);
        panel.setMeatPumpRate(c.rate);
        // Drains the output, so that the later check hears this step alone.
        heard();
        // Scripts one draw only where the gauge should fill. With none left over at the end, the
        // fill is shown to have used its draw.
        platform::testing::scriptRandom(c.filled ? std::vector<int>{singleDraw} : std::vector<int>{});

        bool reported = false;
        if (c.pump)
            EXPECT_TRUE(pressPump(meatPumpY)) << "the pump of a gauge that is not full takes the press";
        else
            reported = panel.chargeTick(false);

        EXPECT_EQ(gauge->getCount(), c.count);
        EXPECT_EQ(gauge->isFull(), c.filled);
        // Only chargeTick reports a filled gauge; a press shows it through the sound and the
        // enabled tool.
        if (!c.pump) {
            EXPECT_EQ(reported, c.filled);
        }
        EXPECT_EQ(heard(), c.filled);
        EXPECT_EQ(optionEnabled(Market::cleaverOption), c.filled);
        // The shears' gauge has been full from the start, so the first timed pass enabled its tool
        // and charging the cleaver must not change that.
        EXPECT_TRUE(optionEnabled(Market::shearsOption)) << "the shears stay ready";
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        EXPECT_FALSE(gauge->isPumped());
    }
}

TEST_F(MarketTest, FullGaugeIgnoresItsPumpAndTimedPassesOnlyPumpedSkipIdleGauges) {
    Market& panel = makeMarket();
    EXPECT_TRUE(panel.getMeatGauge()->isFull());
    EXPECT_TRUE(panel.getWoolGauge()->isFull());
    EXPECT_FALSE(pressPump(meatPumpY)) << "a full gauge's pump is disabled";
    EXPECT_FALSE(pressPump(woolPumpY));

    panel.onShearsUsed();
    // With true, the pass charges only gauges that are being pumped, so the emptied one stays at
    // 0.
    EXPECT_FALSE(panel.chargeTick(true));
    EXPECT_EQ(panel.getWoolGauge()->getCount(), 0) << "no gauge was pumped";
    EXPECT_TRUE(pressPump(woolPumpY));
    EXPECT_EQ(panel.getWoolGauge()->getCount(), 2);
    EXPECT_EQ(panel.getMeatGauge()->getCount(), Thermometer::fullCount);
}

TEST_F(MarketTest, FillingDrawsTheDoubleSaleAndHidingResetsIt) {
    Market& panel = makeMarket();
    // The draws are used in the order the gauges fill: the cleaver's takes the double, the shears'
    // the plain one. A gauge that is already full draws nothing during the other's 74 passes.
    platform::testing::scriptRandom({doubleDraw, singleDraw});
    meatGaugeAt(74);
    EXPECT_EQ(panel.getMeatMultiplier(), 2);
    EXPECT_TRUE(panel.getMeatX2()->isVisible());
    EXPECT_FALSE(panel.getWoolX2()->isVisible());

    panel.onShearsUsed();
    for (int period = 0; period < 74; ++period)
        panel.chargeTick(false);
    EXPECT_EQ(panel.getWoolMultiplier(), 1);
    EXPECT_FALSE(panel.getWoolX2()->isVisible());
    EXPECT_EQ(panel.getMeatMultiplier(), 2) << "only a filling gauge draws again";

    // Hiding drops a double sale that was waiting, not just its mark: the multiplier goes back to
    // 1.
    panel.hide();
    EXPECT_EQ(panel.getMeatMultiplier(), 1);
    EXPECT_FALSE(panel.getMeatX2()->isVisible());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.getMeatGauge()->getBar()->isVisible());
    EXPECT_FALSE(panel.getMeatGauge()->getPump()->isVisible());
    panel.show();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.getWoolGauge()->getBar()->isVisible());
    EXPECT_TRUE(panel.getWoolGauge()->getPump()->isVisible());
}

TEST_F(MarketTest, UsingAToolEmptiesItsGaugeAndDisablesIt) {
    Market& panel = makeMarket();
    platform::testing::scriptRandom({doubleDraw});
    meatGaugeAt(74);
    bool activated = false;
    // The last argument limits the click to one option, and -1 accepts whichever is under the
    // point. The filtered click must not reach the callback, as the list below holds a single
    // entry.
    EXPECT_FALSE(panel.click(960, 520, &activated, 1000)) << "a filter that matches no option";
    EXPECT_TRUE(panel.click(960, 520, &activated, -1));
    EXPECT_EQ(picked.options, std::vector<int>{Market::cleaverOption});

    panel.onCleaverUsed();
    EXPECT_EQ(panel.getMeatGauge()->getCount(), 0);
    EXPECT_FALSE(panel.getMeatX2()->isVisible());
    EXPECT_FALSE(optionEnabled(Market::cleaverOption));
    EXPECT_TRUE(optionEnabled(Market::shearsOption));
    // The pump is disabled while the gauge is full, so emptying it has to make the pump usable
    // again.
    EXPECT_TRUE(panel.getMeatGauge()->getPump()->getOption(0)->enabled);
    EXPECT_FALSE(panel.click(960, 520, &activated, -1));

    // Filled by the tutorial's steps or at a new game, the gauge shows its tool ready at once,
    // with no charge pass (none comes while a tips dialog holds play).
    panel.chargeAll();
    EXPECT_TRUE(panel.getMeatGauge()->isFull());
    EXPECT_TRUE(optionEnabled(Market::cleaverOption));
    // False because nothing filled in this pass: the gauge was full already.
    EXPECT_FALSE(panel.chargeTick(false));
    EXPECT_TRUE(optionEnabled(Market::cleaverOption));
}

TEST_F(MarketTest, FillingTakesAwayTheSelectionAndTheToolBlinksThreeTimes) {
    Market& panel = makeMarket();
    // One unit short of full, so the single pass below is the one that fills it.
    meatGaugeAt(73);
    panel.setSelected(Market::cleaverOption);
    platform::testing::scriptRandom({singleDraw});
    panel.chargeTick(false);
    EXPECT_EQ(panel.getSelectedIndex(), -1);

    const char* axe = "images\\toolbar\\toolbarAxe.jpg";
    const char* flash = "images\\toolbar\\toolbarAxeFlash.jpg";
    // The first letter is the picture right after the filling, before any blink step; the eight
    // steps add the rest.
    std::string shown = optionShows(Market::cleaverOption, flash) ? "F" : "N";
    for (int step = 0; step < 8; ++step) {
        panel.flash();
        // Exactly one of the two pictures must show, so N in the string means the plain axe and
        // not some third picture.
        EXPECT_NE(optionShows(Market::cleaverOption, flash), optionShows(Market::cleaverOption, axe));
        shown += optionShows(Market::cleaverOption, flash) ? "F" : "N";
    }
    // The flash picture appears in three runs, FF, F and F. The last steps stay on N, so the
    // blinking ends by itself on the plain picture.
    EXPECT_EQ(shown, "FFNFNFNNN");
}

struct GaugeLook {
    int count;
    float scale;
    int barY;
    DWORD colour;
};

// The bar is 70 pixels tall and keeps its foot at 570, so its top moves down as it shrinks: half
// full, 37 of 74, is 35 pixels tall and starts at 535. At that point red is still at 255 and green
// has reached only 50.
TEST_F(MarketTest, BarRisesAndTurnsFromRedToGreen) {
    Market& panel = makeMarket();
    Sprite* bar = panel.getMeatGauge()->getBar();
    for (const GaugeLook& look : {GaugeLook{74, 1.0f, 500, 0xFF00C800}, GaugeLook{37, 0.5f, 535, 0xFFFF3200},
                                  GaugeLook{0, 0.0f, 570, 0xFFFF0000}}) {
        SCOPED_TRACE(look.count);
        // Only the count of 74 fills the gauge and uses this draw. For 37 and 0 it is left over,
        // so the script is dropped after each look.
        platform::testing::scriptRandom({singleDraw});
        meatGaugeAt(look.count);
        platform::testing::unscriptRandom();
        EXPECT_FLOAT_EQ(bar->getScaleY(), look.scale);
        EXPECT_EQ(bar->getX(), 934);
        EXPECT_EQ(bar->getY(), look.barY);
        EXPECT_EQ(bar->getColor(), look.colour);
    }
}

TEST_F(MarketTest, FrameShowsTheGaugesAndTheDoubleMark) {
    Market& panel = makeMarket();
    platform::testing::scriptRandom({doubleDraw});
    meatGaugeAt(37);
    panel.onShearsUsed();
    // Fills both gauges without a draw, so the scripted double is still waiting when the cleaver's
    // gauge is charged to 74 next.
    panel.chargeAll();
    meatGaugeAt(74);
    platform::testing::Picture picture = frame();

    // Allows 30 on either side of the full bar's colour, whose green is 200.
    auto isGaugeGreen = [](std::uint32_t p) { return red(p) < 30 && green(p) > 170 && green(p) < 230 && blue(p) < 30; };
    // The cleaver's gauge is full, the shears' full too: green bars from top to bottom.
    EXPECT_TRUE(isGaugeGreen(picture.at(940, 505)));
    EXPECT_TRUE(isGaugeGreen(picture.at(940, 565)));
    EXPECT_TRUE(isGaugeGreen(picture.at(940, 581)));
    EXPECT_TRUE(isGaugeGreen(picture.at(940, 641)));
    // The x2 mark beside the cleaver's gauge, not beside the shears'.
    EXPECT_TRUE(anyPixel(picture, 947, 500, 979, 522, [](std::uint32_t p) { return red(p) > 150 && blue(p) < 80; }));

    panel.onCleaverUsed();
    meatGaugeAt(37);
    picture = frame();
    // The half-full colour, red 255 and green 50, with some room on both sides.
    auto isHalfRed = [](std::uint32_t p) { return red(p) > 230 && green(p) > 30 && green(p) < 70 && blue(p) < 30; };
    // The half bar covers 535 to 570, so 520 lies above it while 540 and 565 lie inside.
    EXPECT_FALSE(isHalfRed(picture.at(940, 520))) << "the upper half stays empty";
    EXPECT_TRUE(isHalfRed(picture.at(940, 540)));
    EXPECT_TRUE(isHalfRed(picture.at(940, 565)));
}

}  // namespace

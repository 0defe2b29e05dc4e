// The corral's rope in the player's hand, and the store's upgrades turned into the values of
// the level that follows, in a whole game.
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/ToolTable.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/Thermometer.h"
#include "game/panels/Tutorial.h"
#include "tests/harness/GameHarness.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;

class RopeAndUpgradesTest : public GameTest {
protected:
    // The middle of the rope button of the open corral.
    void clickRope() {
        const Sprite* rope = app().corral->getOption(Corral::ropeOption)->normalImage.get();
        click(rope->getX() + rope->getWidth() / 2, rope->getY() + rope->getHeight() / 2);
    }

    // A visit to the store buying these items, then leaving it by its Next Level button.
    void visitStore(std::initializer_list<int> items) {
        Application& a = app();
        a.cash = 10000;
        a.mode = modeStore;
        a.generalStore->open(2);
        for (int item : items)
            a.generalStore->buy(item);
        pass();
        Menu& next = P::nextLevelMenu(*a.generalStore);
        const Sprite* button = next.getOption(0)->normalImage.get();
        click(button->getX() + 5, button->getY() + 5);
        ASSERT_TRUE(a.generalStore->isClosed());
        // The next level opens under its tips dialog, which holds play until its OK.
        if (a.tipsDialog)
            clickOption(&P::okMenu(*a.tipsDialog), 0);
        ASSERT_EQ(a.tipsDialog, nullptr);
    }

    // The units the cleaver's and the shears' gauges gain in two seconds of play, both drained
    // first; neither fills in that time.
    std::pair<int, int> gaugeGains() {
        Market& market = *app().market;
        market.getMeatGauge()->drain();
        market.getWoolGauge()->drain();
        advance(2000);
        return {market.getMeatGauge()->getCount(), market.getWoolGauge()->getCount()};
    }

    // Whether the cursor shows the picture of that file.
    bool shows(Sprite* cursor, const char* file) {
        Sprite* reference = engine().addSprite("reference", file, false, false);
        const bool same = cursor->getTexture() == reference->getTexture();
        engine().deleteSprite(reference);
        return same;
    }
};

TEST_F(RopeAndUpgradesTest, RopeOptionPutsTheRopeInHand) {
    start();
    startPlaying();
    app().corral->open();
    pass();
    clickRope();
    EXPECT_EQ(app().mode, modeRope);
}

TEST_F(RopeAndUpgradesTest, TutorialAskingForTheRopeMovesOnWhenItIsTaken) {
    start();
    startPlaying();
    Application& a = app();
    a.tutorial = new Tutorial(&engine(), a.altBodyFont, a.clickSound);
    a.tutorial->setState(23);
    a.corral->open();
    pass();
    clickRope();
    EXPECT_EQ(a.mode, modeRope);
    EXPECT_EQ(a.tutorial->getState(), 24);
}

TEST_F(RopeAndUpgradesTest, UpgradesLastOneLevel) {
    start();
    startPlaying();
    Application& a = app();
    a.wolfChance = 0.5;
    visitStore({GeneralStore::bigBucket, GeneralStore::newAxeHandle, GeneralStore::superSharpShears,
                GeneralStore::wolfRepellant, GeneralStore::upgradeFences});
    EXPECT_EQ(a.mode, modePointer);
    EXPECT_EQ(a.slopCapacity, 187);
    EXPECT_DOUBLE_EQ(a.wolfChance, 0.3);
    EXPECT_TRUE(a.metalFences);
    EXPECT_TRUE(shows(a.fenceHorizontalCursor, "images\\fenceHorizontal_metal.png"));
    EXPECT_TRUE(shows(a.fenceVerticalCursor, "images\\fenceVertical_metal.png"));
    EXPECT_EQ(P::icons(*a.generalStore).size(), 5u);

    // A visit without purchases sets everything back; the wolves' chance stays as the level set it.
    a.wolfChance = 0.5;
    visitStore({});
    EXPECT_EQ(a.slopCapacity, 150);
    EXPECT_DOUBLE_EQ(a.wolfChance, 0.5);
    EXPECT_FALSE(a.metalFences);
    EXPECT_TRUE(shows(a.fenceHorizontalCursor, "images\\fenceHorizontal.png"));
    EXPECT_TRUE(shows(a.fenceVerticalCursor, "images\\fenceVertical.png"));
    EXPECT_TRUE(P::icons(*a.generalStore).empty());

    // Only what was bought takes effect.
    visitStore({GeneralStore::wolfRepellant});
    EXPECT_EQ(a.slopCapacity, 150);
    EXPECT_DOUBLE_EQ(a.wolfChance, 0.3);
    EXPECT_FALSE(a.metalFences);
}

// What one upgrade bought alone does to the level that follows, and nothing else: the bigger
// trough, the gauge of its own tool charging twice as fast, the metal fences, fewer wolves.
struct UpgradeAloneRow {
    const char* name;
    int item;
    int slopCapacity;
    int meatRate;  // the cleaver's gauge's units per charge period
    int woolRate;  // the shears' gauge's
    bool metalFences;
    double wolfChance;  // from 0.5 set by the level
};

void PrintTo(const UpgradeAloneRow& row, std::ostream* out) { *out << row.name; }

class UpgradeAloneTest : public RopeAndUpgradesTest, public ::testing::WithParamInterface<UpgradeAloneRow> {};

TEST_P(UpgradeAloneTest, ChangesItsOwnValueOnTheNextLevel) {
    const UpgradeAloneRow& row = GetParam();
    // No tips dialog holds the next level: its gauges charge as soon as the store is left.
    writeConfig(false);
    start();
    startPlaying();
    Application& a = app();

    // A visit without purchases: both gauges charge at the plain rate.
    a.wolfChance = 0.5;
    visitStore({});
    ASSERT_FALSE(a.paused);
    const auto [plainMeat, plainWool] = gaugeGains();
    ASSERT_GT(plainMeat, 0);
    ASSERT_EQ(plainWool, plainMeat);

    a.wolfChance = 0.5;
    visitStore({row.item});
    ASSERT_FALSE(a.paused);
    const auto [meat, wool] = gaugeGains();
    EXPECT_EQ(meat, row.meatRate * plainMeat) << "the cleaver's gauge";
    EXPECT_EQ(wool, row.woolRate * plainWool) << "the shears' gauge";
    EXPECT_EQ(a.slopCapacity, row.slopCapacity);
    EXPECT_EQ(a.metalFences, row.metalFences);
    EXPECT_DOUBLE_EQ(a.wolfChance, row.wolfChance);
    EXPECT_EQ(P::icons(*a.generalStore).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Items, UpgradeAloneTest,
    ::testing::Values(UpgradeAloneRow{"BigBucket", GeneralStore::bigBucket, 187, 1, 1, false, 0.5},
                      UpgradeAloneRow{"NewAxeHandle", GeneralStore::newAxeHandle, 150, 2, 1, false, 0.5},
                      UpgradeAloneRow{"SuperSharpShears", GeneralStore::superSharpShears, 150, 1, 2, false, 0.5},
                      UpgradeAloneRow{"WolfRepellant", GeneralStore::wolfRepellant, 150, 1, 1, false, 0.3},
                      UpgradeAloneRow{"UpgradeFences", GeneralStore::upgradeFences, 150, 1, 1, true, 0.5}),
    [](const ::testing::TestParamInfo<UpgradeAloneRow>& info) { return info.param.name; });

// The tutorial's level won, the big bucket bought in its store and Next Level: the game handed
// over at once is the player's own, with the starting cash, and the bucket is its upgrade.
TEST_F(RopeAndUpgradesTest, TheGameTheTutorialHandsOverHasTheUpgradesOfItsStore) {
    writeConfig(false);
    start();
    Application& a = app();
    clickOption(a.mainMenu, 1);
    ASSERT_NE(a.tutorial, nullptr);
    // The goal reached when the tutorial's clock runs out.
    a.cash = 5000;
    a.hud->setTimeLimit(0);
    for (int step = 0; step < 300 && !a.scoreCard; ++step)
        advance(5);
    ASSERT_NE(a.scoreCard, nullptr);
    advance(3000);
    clickOption(&P::continueMenu(*a.scoreCard), 0);
    ASSERT_EQ(a.mode, modeStore);
    clickOption(&P::itemsMenu(*a.generalStore), GeneralStore::bigBucket);
    ASSERT_TRUE(a.generalStore->isBought(GeneralStore::bigBucket));
    clickOption(&P::nextLevelMenu(*a.generalStore), 0);
    ASSERT_EQ(a.tutorial, nullptr) << "the store's Next Level hands the game over at once";
    ASSERT_EQ(a.cash, startingCash);

    EXPECT_EQ(a.slopCapacity, 187);
    // Slop bought on the pasture fills the bigger trough.
    clickOption(a.buyToolbar, optionSlop);
    ASSERT_EQ(a.mode, modeSlop);
    click(500, 420);
    EXPECT_EQ(a.slopLeft, 187);
}

TEST_F(RopeAndUpgradesTest, GameStartedAfreshHasNoUpgrades) {
    start();
    startPlaying();
    Application& a = app();
    a.wolfChance = 0.5;
    visitStore({GeneralStore::bigBucket, GeneralStore::upgradeFences, GeneralStore::wolfRepellant});
    ASSERT_EQ(a.slopCapacity, 187);

    a.resetUpgrades();
    EXPECT_EQ(a.slopCapacity, 150);
    EXPECT_FALSE(a.metalFences);
    EXPECT_TRUE(shows(a.fenceHorizontalCursor, "images\\fenceHorizontal.png"));
    EXPECT_DOUBLE_EQ(a.wolfChance, 0.3);
    for (int item = 0; item < GeneralStore::itemCount; ++item)
        EXPECT_FALSE(a.generalStore->isBought(item)) << item;
    EXPECT_TRUE(P::icons(*a.generalStore).empty());
}

}  // namespace

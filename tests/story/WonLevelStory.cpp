// A won level, played from the title as a returning player plays it: Normal; a sheep bought and
// placed; the shears used, charged again with the pump and used on the new sheep, the coin flying
// to the cash; grass over mud; when the corral opens, requested animals roped into its pens; the
// clock runs out with the goal reached; the score card; a purchase in the general store; and the
// next level with the upgrade in force: sheep sold for the money, a pig and a trough of the bigger
// bucket's slop, the pig eating, and the cleaver. Every amount comes from the game's prices and
// rules, worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Menu.h"
#include "engine/TextSprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/PenRequest.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/Thermometer.h"
#include "tests/panels/PanelProbe.h"
#include "tests/story/WholeGameTest.h"

namespace {

// The prices of the buy bar, the first two levels' goals (data\goals.txt) and the corral's rewards.
constexpr int sheepPrice = 50;
constexpr int grassPrice = 2;
constexpr int pigPrice = 100;
constexpr int slopPrice = 50;
constexpr int firstGoal = 500;
constexpr int secondGoal = 650;
constexpr int rewardStep = 25;
constexpr int bigBucketSlop = 187;
constexpr int startingCash = 400;

// The buy bar's options and the market's.
constexpr int sheepOption = 1;
constexpr int grassOption = 2;
constexpr int pigOption = 3;
constexpr int slopOption = 4;
constexpr int cleaverOption = 0;
constexpr int shearsOption = 1;

class WonLevelStory : public WholeGameTest {
protected:
    std::pair<int, int> centre(Animal* animal) {
        return {static_cast<int>(animal->getX()), static_cast<int>(animal->getY())};
    }
    // The pointer on an animal so that it is the one under the pointer: the nearest corner of a
    // picture wins, so the pointer goes near the animal's own.
    void pointAt(Animal* animal) {
        moveTo(animal->getSprite()->getX() + 3, animal->getSprite()->getY() + 3);
        ASSERT_EQ(app().hoveredAnimal, animal);
    }
    // Coins still flying have not paid yet; this waits for them all.
    bool coinsArrive() {
        return playUntil([&] { return app().dollars.empty(); }, 10000);
    }
    Sheep* sheepNamed(const std::u16string& name) {
        for (Sheep* sheep : app().sheep)
            if (sheep->getName() == name)
                return sheep;
        return nullptr;
    }
    static std::u16string number(int value) {
        std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    // A market tool in hand; when its gauge is not full it is pumped and the next charge pass
    // fills it.
    void takeTool(int option) {
        Application& game = app();
        Thermometer* gauge = option == shearsOption ? game.market->getWoolGauge() : game.market->getMeatGauge();
        while (gauge->getCount() < 73)
            clickOption(gauge->getPump(), 0);
        ASSERT_TRUE(playUntil([&] { return game.market->getOption(option)->enabled; }, 2000));
        clickOption(game.market, option);
        ASSERT_EQ(game.mode, option == shearsOption ? modeShears : modeCleaver);
    }
    // One sheep's wool with the shears, else the sheep with the cleaver, at the tool's mark; a
    // tool that is not ready is pumped full first. The coin pays the sale.
    void sellASheep() {
        Application& game = app();
        Sheep* sheep = nullptr;
        for (Sheep* one : game.sheep)
            if (one->getWool() > 0)
                sheep = one;
        const int option = sheep ? shearsOption : cleaverOption;
        if (!sheep)
            sheep = game.sheep.front();
        ASSERT_NO_FATAL_FAILURE(takeTool(option));
        ASSERT_NO_FATAL_FAILURE(pointAt(sheep));
        const int pay = option == shearsOption ? sheep->getWool() * game.market->getWoolMultiplier()
                                               : sheep->getValue() * game.market->getMeatMultiplier();
        const int before = game.cash;
        press();
        release();
        ASSERT_TRUE(coinsArrive());
        EXPECT_EQ(game.cash, before + pay);
    }
    // The price the store shows for an item: "...$" and the number.
    int shownPrice(int item) {
        const std::u16string& text = PanelProbe::priceText(*app().generalStore, item);
        std::string digits;
        for (char16_t unit : text.substr(text.find(u'$') + 1))
            digits += static_cast<char>(unit);
        return std::stoi(digits);
    }
};

TEST_F(WonLevelStory, FromTheTitleThroughAWonLevelAndTheStoreToTheNextLevel) {
    markTutorialPlayed();
    writeConfig(false);
    start();
    Application& game = app();

    // Play, Normal: the first level at once, with the starting cash and the first goal.
    clickOption(game.mainMenu, 0);
    ASSERT_NE(game.difficultyMenu, nullptr);
    clickOption(game.difficultyMenu, 1);
    ASSERT_EQ(game.mode, modePointer);
    ASSERT_FALSE(game.paused);
    EXPECT_EQ(game.hud->getLevel(), 1);
    EXPECT_EQ(game.hud->getGoal(), firstGoal);
    int cash = startingCash;
    EXPECT_EQ(game.cash, cash);
    EXPECT_EQ(game.cashText, u"Cash: $" + number(cash));
    // The market's tools become usable at its first charge pass.
    playFor(500);

    // A sheep bought and placed; the tool put away by pressing its option again.
    const std::size_t levelSheep = game.sheep.size();
    clickOption(game.buyToolbar, sheepOption);
    ASSERT_EQ(game.mode, modePlaceSheep);
    click(300, 500);
    ASSERT_EQ(game.sheep.size(), levelSheep + 1);
    Sheep* bought = game.sheep.back();
    EXPECT_EQ(centre(bought), std::make_pair(300, 500));
    cash -= sheepPrice;
    EXPECT_EQ(game.cash, cash);
    clickOption(game.buyToolbar, sheepOption);
    EXPECT_EQ(game.mode, modePointer);

    // The shears on a sheep of the level: its wool is paid by a coin that flies to the cash.
    clickOption(game.market, shearsOption);
    ASSERT_EQ(game.mode, modeShears);
    Sheep* first = game.sheep.front();
    ASSERT_NO_FATAL_FAILURE(pointAt(first));
    int pay = first->getWool() * game.market->getWoolMultiplier();
    press();
    release();
    EXPECT_EQ(first->getWool(), 0);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(game.cash, cash) << "the wool is paid when its coin arrives";
    ASSERT_EQ(game.dollars.size(), 1u);
    ASSERT_TRUE(coinsArrive());
    cash += pay;
    EXPECT_EQ(game.cash, cash);

    // The empty wool gauge charged with its pump: two units a press up to 73, and full at the
    // next charge pass.
    Thermometer* wool = game.market->getWoolGauge();
    ASSERT_LT(wool->getCount(), 73);
    while (wool->getCount() < 73) {
        const int before = wool->getCount();
        clickOption(wool->getPump(), 0);
        ASSERT_EQ(wool->getCount(), std::min(before + 2, 74));
    }
    if (!wool->isFull()) {
        clickOption(wool->getPump(), 0);
        EXPECT_EQ(wool->getCount(), 73) << "at 73 the pump does nothing";
        ASSERT_TRUE(playUntil([&] { return wool->isFull(); }, 1000));
    }

    // The bought sheep shorn, at whatever the filled gauge's mark says (x1 or x2).
    clickOption(game.market, shearsOption);
    ASSERT_EQ(game.mode, modeShears);
    ASSERT_NO_FATAL_FAILURE(pointAt(bought));
    pay = bought->getWool() * game.market->getWoolMultiplier();
    press();
    release();
    EXPECT_EQ(bought->getWool(), 0);
    ASSERT_TRUE(coinsArrive());
    cash += pay;
    EXPECT_EQ(game.cash, cash);

    // Grass over a puddle: the puddle goes, for 2 dollars a click.
    const std::size_t puddles = game.mudPuddles.size();
    ASSERT_GT(puddles, 0u);
    Sprite* puddle = game.mudPuddles.front();
    const int puddleX = puddle->getX() + puddle->getWidth() / 2;
    const int puddleY = puddle->getY() + puddle->getHeight() / 2;
    clickOption(game.buyToolbar, grassOption);
    ASSERT_EQ(game.mode, modeGrass);
    click(puddleX, puddleY);
    EXPECT_LT(game.mudPuddles.size(), puddles);
    cash -= grassPrice;
    EXPECT_EQ(game.cash, cash);
    clickOption(game.buyToolbar, grassOption);
    EXPECT_EQ(game.mode, modePointer);

    // Thirty seconds before the end the corral opens and asks for one of the sheep.
    ASSERT_TRUE(playUntil([&] { return game.corral->isVisible(); }, 200000, 100));
    EXPECT_EQ(game.hud->getSecondsLeft(), 30);
    PenRequest& request = PanelProbe::request(*game.corral);

    // Roped into the pen, the wanted sheep pays 25, then 50, 75 and 100, each by its coin.
    for (int delivery = 1; delivery <= 4; ++delivery) {
        SCOPED_TRACE("delivery " + std::to_string(delivery));
        Sheep* wanted = sheepNamed(request.getWantedName());
        ASSERT_NE(wanted, nullptr);
        clickOption(game.corral, 0);
        ASSERT_EQ(game.mode, modeRope);
        ASSERT_NO_FATAL_FAILURE(pointAt(wanted));
        press();
        release();
        ASSERT_EQ(game.mode, modeCarrying);
        ASSERT_EQ(game.carriedAnimal, wanted);
        Sprite* pen = request.getShownPen();
        ASSERT_TRUE(pen->isVisible());
        const std::size_t sheepBefore = game.sheep.size();
        click(pen->getX() + pen->getWidth() / 2, pen->getY() + pen->getHeight() / 2);
        EXPECT_EQ(game.sheep.size(), sheepBefore - 1);
        EXPECT_EQ(game.carriedAnimal, nullptr);
        EXPECT_EQ(game.mode, modeRope) << "the rope stays in hand";
        EXPECT_EQ(game.cash, cash) << "the reward is paid when its coin arrives";
        ASSERT_TRUE(coinsArrive());
        cash += rewardStep * delivery;
        EXPECT_EQ(game.cash, cash);
        clickOption(game.corral, 0);
    }
    ASSERT_GE(cash, firstGoal) << "the story's deliveries must reach the goal";

    // The clock runs out with the goal reached: the score card types out cash, goal and total.
    ASSERT_TRUE(playUntil([&] { return game.scoreCard != nullptr; }, 40000, 100));
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.cash, cash);
    playFor(3000, 100);
    EXPECT_EQ(PanelProbe::texts(*game.scoreCard), u"Level |1|Cash:|$" + number(cash) + u"|Goal:|-$" +
                                                     number(firstGoal) + u"|Total:|$" + number(cash - firstGoal) +
                                                     u"|Tip:");
    EXPECT_TRUE(PanelProbe::totalValue(*game.scoreCard)->isVisible());

    // Continue: the goal is paid, the second level stands behind the general store.
    clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
    EXPECT_EQ(game.scoreCard, nullptr);
    cash -= firstGoal;
    EXPECT_EQ(game.cash, cash);
    EXPECT_EQ(game.mode, modeStore);
    EXPECT_EQ(game.hud->getLevel(), 2);
    GeneralStore& store = *game.generalStore;
    EXPECT_EQ(PanelProbe::cashText(store), u"$" + number(cash));

    // After the first level the store offers three upgrades; the big bucket is bought when the
    // cash covers it, else the cheapest of the three.
    int item = GeneralStore::bigBucket;
    for (int other : {GeneralStore::newAxeHandle, GeneralStore::superSharpShears})
        if (shownPrice(item) > cash && shownPrice(other) < shownPrice(item))
            item = other;
    const int price = shownPrice(item);
    ASSERT_LE(price, cash) << "the story's level must earn enough for an upgrade";
    clickOption(&PanelProbe::itemsMenu(store), item);
    EXPECT_TRUE(store.isBought(item));
    cash -= price;
    EXPECT_EQ(game.cash, cash);
    EXPECT_EQ(PanelProbe::cashText(store), u"$" + number(cash));

    // Next Level: the second level in play with the upgrade in force, the pig and the slop on sale.
    clickOption(&PanelProbe::nextLevelMenu(store), 0);
    EXPECT_TRUE(store.isClosed());
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.hud->getGoal(), secondGoal);
    EXPECT_EQ(game.cashText, u"Cash: $" + number(cash));
    EXPECT_EQ(game.slopCapacity, item == GeneralStore::bigBucket ? bigBucketSlop : 150);
    playFor(500);

    // The pig and its slop cost 150: the new level's sheep are sold at the market until the cash
    // allows.
    while (game.cash < pigPrice + slopPrice) {
        ASSERT_NO_FATAL_FAILURE(sellASheep());
        cash = game.cash;
    }

    // A pig bought and placed near where the slop goes.
    const std::size_t levelPigs = game.pigs.size();
    clickOption(game.buyToolbar, pigOption);
    ASSERT_EQ(game.mode, modePlacePig);
    click(420, 400);
    ASSERT_EQ(game.pigs.size(), levelPigs + 1);
    Pig* pig = game.pigs.back();
    cash -= pigPrice;
    EXPECT_EQ(game.cash, cash);
    if (game.mode == modePlacePig)
        clickOption(game.buyToolbar, pigOption);

    // The slop: the trough filled with what one purchase holds, the tool put away.
    clickOption(game.buyToolbar, slopOption);
    ASSERT_EQ(game.mode, modeSlop);
    for (Sprite* mud : game.mudPuddles)
        ASSERT_FALSE(mud->intersects(495, 395, 505, 405)) << "the slop's place must be clear of mud";
    click(500, 400);
    EXPECT_TRUE(game.trough->isVisible());
    EXPECT_EQ(game.slopLeft, game.slopCapacity);
    cash -= slopPrice;
    EXPECT_EQ(game.cash, cash);
    EXPECT_EQ(game.mode, modePointer);

    // The hungry pig walks to the trough and eats: a pound for each unit of slop, whichever pigs of
    // the level eat beside it.
    auto weights = [&] {
        int total = 0;
        for (Pig* one : game.pigs)
            total += one->getValue();
        return total;
    };
    const int weight = pig->getValue();
    const int allWeights = weights();
    ASSERT_TRUE(playUntil([&] { return pig->getValue() > weight + 10; }, 20000));
    EXPECT_EQ(weights() - allWeights, game.slopCapacity - game.slopLeft);

    // The cleaver sells the pig for its weight, at the filled gauge's mark.
    ASSERT_NO_FATAL_FAILURE(takeTool(cleaverOption));
    ASSERT_NO_FATAL_FAILURE(pointAt(pig));
    pay = pig->getValue() * game.market->getMeatMultiplier();
    press();
    release();
    EXPECT_EQ(game.pigs.size(), levelPigs);
    ASSERT_TRUE(coinsArrive());
    cash += pay;
    EXPECT_EQ(game.cash, cash);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

// The general store: random prices, purchases at the price, the items of the first visit, the
// icons of the upgrades bought, and leaving for the next level.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/panels/GeneralStore.h"
#include "platform/testing.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;
using fixtures::errorOf;

// to_string yields plain ASCII, so widening each char on its own gives the same number in UTF-16:
// 248 becomes u"248".
std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Each test gets a fresh store on the base class's engine, with the purse kept in the fixture
// itself. A test scripts the prices, opens the store and draws a frame, presses through click,
// then reads the outcome back through the probe and the purse.
class GeneralStoreTest : public PanelTest {
protected:
    GeneralStoreTest()
        : store(std::make_unique<GeneralStore>(engine.get(), clickSound(), "fonts\\en\\store.png",
                                               "fonts\\en\\store.dat", "fonts\\en\\store.idx", &cash)) {}

    // Opens the store after the level with every price drawn from these numbers, two per item.
    void openWithDraws(int finishedLevel, std::vector<int> draws) {
        // The script must hold two numbers for each of the five items, even after the first level,
        // when two of them are not offered. The check below catches an opening that draws fewer.
        platform::testing::scriptRandom(std::move(draws));
        store->open(finishedLevel);
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        // The script ends before the frame, so nothing later draws from it. A failed EXPECT does
        // not return, so this line is reached either way.
        platform::testing::unscriptRandom();
        frame();
    }
    // Every item at price + price.
    void openAtPrices(int finishedLevel, const std::vector<int>& prices) {
        std::vector<int> draws;
        for (int price : prices) {
            // trunc(r * 125 / 32768) = price for the smallest such r.
            const int draw = (price * 32768 + 124) / 125;
            // Adding 124 before dividing by 125 rounds up: 100 gives 26215, and 26215 * 125 /
            // 32768 truncates back to 100, while 26214 would give 99. The second draw of 0 adds
            // nothing, so the item costs the price given. That price must lie in 0 to 124, since
            // 125 would need a draw of 32768.
            draws.push_back(draw);
            draws.push_back(0);
        }
        openWithDraws(finishedLevel, draws);
    }
    void pressItem(int item) {
        Menu& items = P::itemsMenu(*store);
        store->click(middleX(items, item), middleY(items, item));
    }
    bool offered(int item) {
        const MenuOption* option = P::itemsMenu(*store).getOption(item);
        return option->visible && option->enabled && P::priceLabel(*store, item)->isVisible();
    }

    int cash = 400;
    // Declared after cash, whose address it holds, so it is destroyed first. As a member of the
    // derived class it also goes before the base destructor releases the engine that shows its
    // pictures.
    std::unique_ptr<GeneralStore> store;
};

TEST_F(GeneralStoreTest, PricesAreTwoDrawsOfZeroTo124) {
    struct Case {
        std::vector<int> pair;
        int price;
    };
    // Each draw is scaled and truncated before the two are added: 262 gives 0 and 263 gives 1, so
    // 1 in all, where adding first (525) would give 2. 16384 and 16383 both give 62, and 32767
    // twice gives the top price, 124 + 124 = 248.
    for (Case c : {Case{{0, 0}, 0}, Case{{32767, 32767}, 248}, Case{{32767, 0}, 124}, Case{{262, 263}, 1},
                   Case{{16384, 16383}, 62 + 62}}) {
        SCOPED_TRACE(c.price);
        std::vector<int> draws;
        for (int i = 0; i < GeneralStore::itemCount; ++i)
            draws.insert(draws.end(), c.pair.begin(), c.pair.end());
        openWithDraws(2, draws);
        for (int item = 0; item < GeneralStore::itemCount; ++item)
            EXPECT_EQ(P::priceText(*store, item), u"...$" + decimal(c.price));
    }
}

TEST_F(GeneralStoreTest, CashEqualToThePriceBuysTheItemAndOneLessDoesNot) {
    openAtPrices(2, {100, 60, 0, 80, 90});
    EXPECT_EQ(P::cashText(*store), u"$400");

    cash = 99;
    pressItem(GeneralStore::bigBucket);
    EXPECT_FALSE(store->isBought(GeneralStore::bigBucket));
    EXPECT_EQ(cash, 99);
    EXPECT_TRUE(offered(GeneralStore::bigBucket));
    // The failed choice is let go at once, so the same item can be pressed again.
    EXPECT_EQ(P::itemsMenu(*store).getSelectedIndex(), -1);
    // Taking the notice also clears it, so one refused purchase is reported once.
    EXPECT_TRUE(store->takeNotEnoughMoney());
    EXPECT_FALSE(store->takeNotEnoughMoney());

    cash = 100;
    pressItem(GeneralStore::bigBucket);
    EXPECT_TRUE(store->isBought(GeneralStore::bigBucket));
    EXPECT_EQ(cash, 0);
    EXPECT_EQ(P::cashText(*store), u"$0");
    EXPECT_FALSE(P::itemsMenu(*store).getOption(GeneralStore::bigBucket)->enabled);
    EXPECT_FALSE(P::priceLabel(*store, GeneralStore::bigBucket)->isVisible());
    EXPECT_FALSE(store->takeNotEnoughMoney());

    // Free with no cash at all.
    pressItem(GeneralStore::superSharpShears);
    EXPECT_TRUE(store->isBought(GeneralStore::superSharpShears));
    EXPECT_EQ(cash, 0);
    EXPECT_EQ(P::icons(*store).size(), 2u);
}

TEST_F(GeneralStoreTest, AfterTheFirstLevelOnlyThreeItemsAreOffered) {
    cash = 1000;
    openAtPrices(1, {1, 1, 1, 1, 1});
    for (int item = 0; item < GeneralStore::itemCount; ++item)
        EXPECT_EQ(offered(item), item < GeneralStore::wolfRepellant) << item;
    // Where the missing items would be, nothing is bought or described.
    for (int item : {GeneralStore::wolfRepellant, GeneralStore::upgradeFences}) {
        const Sprite* image = P::itemsMenu(*store).getOption(item)->normalImage.get();
        store->click(image->getX() + 5, image->getY() + 5);
        store->updateDescription(image->getX() + 5, image->getY() + 5);
        EXPECT_FALSE(store->isBought(item));
        EXPECT_FALSE(P::description(*store, item)->isVisible());
    }
    EXPECT_EQ(cash, 1000);

    store->onNextLevel(0);
    openAtPrices(2, {1, 1, 1, 1, 1});
    for (int item = 0; item < GeneralStore::itemCount; ++item)
        EXPECT_TRUE(offered(item)) << item;
}

TEST_F(GeneralStoreTest, IconsOfTheUpgradesBoughtLineUpFromTheRight) {
    cash = 1000;
    openAtPrices(2, {10, 10, 10, 10, 10});
    for (int item : {GeneralStore::bigBucket, GeneralStore::wolfRepellant, GeneralStore::upgradeFences})
        pressItem(item);
    EXPECT_EQ(cash, 970);

    // The row is compared as one string, so a failure shows names, order and places together. x
    // falls from 933 to 881 to 828: the first bought stands rightmost and each later one to its
    // left.
    std::string row;
    for (const Sprite* icon : P::icons(*store)) {
        row += std::string(icon->getName()) + " " + std::to_string(icon->getX()) + "," + std::to_string(icon->getY()) +
               "; ";
        EXPECT_FLOAT_EQ(icon->getScaleX(), 0.75f);
        EXPECT_FLOAT_EQ(icon->getScaleY(), 0.75f);
        EXPECT_EQ(icon->getLayer(), 1002);
    }
    // The slop picture is 64 wide, the repellant and the fence 48.
    EXPECT_EQ(row, "big bucket icon 933,730; repellant icon 881,725; fence icon 828,730; ");
}

TEST_F(GeneralStoreTest, NextVisitStartsWithoutTheLastPurchases) {
    cash = 1000;
    openAtPrices(2, {10, 10, 10, 10, 10});
    for (int item = 0; item < GeneralStore::itemCount; ++item)
        pressItem(item);
    Menu& next = P::nextLevelMenu(*store);
    store->click(middleX(next, 0), middleY(next, 0));
    EXPECT_TRUE(store->isClosed());
    EXPECT_FALSE(P::background(*store)->isVisible());
    EXPECT_FALSE(P::itemsMenu(*store).isVisible());
    // The purchases last through the level that follows.
    for (int item = 0; item < GeneralStore::itemCount; ++item)
        EXPECT_TRUE(store->isBought(item)) << item;
    EXPECT_EQ(P::icons(*store).size(), 5u);

    // A closed store takes no press.
    const int before = cash;
    store->click(middleX(next, 0), middleY(next, 0));
    EXPECT_EQ(cash, before);

    // Opening, not leaving, clears the last purchases: five items and icons are still there before
    // this call and none after it. The purse is left alone: five items at 10 took it from 1000 to
    // 950.
    openAtPrices(2, {10, 10, 10, 10, 10});
    EXPECT_FALSE(store->isClosed());
    for (int item = 0; item < GeneralStore::itemCount; ++item) {
        EXPECT_FALSE(store->isBought(item)) << item;
        EXPECT_TRUE(offered(item)) << item;
    }
    EXPECT_TRUE(P::icons(*store).empty());
    EXPECT_EQ(P::cashText(*store), u"$950");
}

TEST_F(GeneralStoreTest, ResetForgetsPurchasesAndIcons) {
    cash = 1000;
    openAtPrices(2, {10, 10, 10, 10, 10});
    pressItem(GeneralStore::newAxeHandle);
    // Leaving keeps the purchases, so what the checks below find gone was removed by reset.
    store->onNextLevel(0);
    store->reset();
    EXPECT_FALSE(store->isBought(GeneralStore::newAxeHandle));
    EXPECT_TRUE(P::icons(*store).empty());
}

TEST_F(GeneralStoreTest, DescriptionFollowsThePointerOverItemsOnOffer) {
    cash = 1000;
    openAtPrices(2, {10, 10, 10, 10, 10});
    Menu& items = P::itemsMenu(*store);
    // One mark per item, so a description left showing beside the new one would be seen: "11000"
    // instead of "01000".
    auto described = [&] {
        std::string shown;
        for (int item = 0; item < GeneralStore::itemCount; ++item)
            shown += P::description(*store, item)->isVisible() ? '1' : '0';
        return shown;
    };
    store->updateDescription(middleX(items, 1), middleY(items, 1));
    EXPECT_EQ(described(), "01000");
    store->updateDescription(middleX(items, 4), middleY(items, 4));
    EXPECT_EQ(described(), "00001");
    store->updateDescription(5, 5);
    EXPECT_EQ(described(), "00000");
    // A bought item has nothing more to say.
    pressItem(4);
    store->updateDescription(middleX(items, 4), middleY(items, 4));
    EXPECT_EQ(described(), "00000");
}

TEST_F(GeneralStoreTest, ItemOutsideTheFiveIsRefused) {
    openAtPrices(2, {10, 10, 10, 10, 10});
    // The nearest numbers on either side of the valid 0 to 4. A refusal must have no effect: the
    // purse keeps its 400 and no icon is added.
    for (int item : {-1, 5}) {
        EXPECT_EQ(errorOf([&] { store->buy(item); }), "Invalid store item index.");
        EXPECT_EQ(errorOf([&] { store->addBoughtIcon(item); }), "Invalid store item index.");
    }
    EXPECT_EQ(cash, 400);
    EXPECT_TRUE(P::icons(*store).empty());
}

// Deleted while open (as the game's objects are released), the store takes its menus, pictures,
// prices and bought icons off the engine.
TEST_F(GeneralStoreTest, ADeletedStoreLeavesNothingOnTheScreen) {
    // Taken with the store built but not yet opened, so the later picture must match a screen
    // without its parts.
    const platform::testing::Picture before = drawn();
    openAtPrices(2, {0, 0, 0, 0, 0});
    pressItem(GeneralStore::bigBucket);
    frame();
    // This is the smart pointer's reset, which deletes the store, not GeneralStore::reset, which
    // forgets the purchases.
    store.reset();
    EXPECT_EQ(difference(drawn(), before), "");
}

}  // namespace

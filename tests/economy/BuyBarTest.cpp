// The buy bar and the cash label: which items the bar offers and lets the player take at each
// stage and cash, the panel under it, the label's text, taking up an item, and the tooltip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Dog.h"
#include "game/panels/Tutorial.h"
#include "tests/economy/EconomyGame.h"

namespace {

// Starts a game through the shared fixture, sets its state by hand, then refreshes, presses or
// moves the mouse and compares what the bar, label and tooltip show. Most tests walk a table of
// cases through one game, so whatever a row leaves behind reaches the next row unless the loop
// resets it. An item goes by its index in the bar, the same in the tables and in onToolbarOption.
class BuyBarTest : public EconomyGameTest {};

struct StockCase {
    const char* name;
    int level;
    int cash;
    int slopLeft;
    bool dog;
    std::string visible;  // options 0 to 6
    // Like visible, one digit per option with index 0 on the left: "1010000" means that only
    // options 0 and 2 can be taken.
    std::string enabled;
    // Follows the last visible option: the bar starts at 193 and an option takes 75 pixels, so
    // three options give 193 + 3 * 75 = 418, five give 568 and seven 718.
    int bottomY;
    std::u16string label;
};

TEST_F(BuyBarTest, RefreshCashOffersWhatTheStageAndTheCashAllow) {
    const std::vector<StockCase> cases = {
        {"first level", 1, 400, 0, false, "1110000", "1110000", 418, u"Cash: $400"},
        {"first level, short of a sheep", 1, 49, 0, false, "1110000", "1010000", 418, u"Cash: $49"},
        {"first level, short of grass", 1, 1, 0, false, "1110000", "1000000", 418, u"Cash: $1"},
        {"second level", 2, 400, 0, false, "1111100", "1111100", 568, u"Cash: $400"},
        {"second level, short of a pig", 2, 99, 0, false, "1111100", "1110100", 568, u"Cash: $99"},
        {"second level, slop in the trough", 2, 400, 20, false, "1111100", "1111000", 568, u"Cash: $400"},
        {"third level", 3, 400, 0, false, "1111111", "1111111", 718, u"Cash: $400"},
        {"third level with a dog", 3, 400, 0, true, "1111111", "1111110", 718, u"Cash: $400"},
        {"third level, short of a dog", 3, 29, 0, false, "1111111", "1010010", 718, u"Cash: $29"},
        {"third level, short of a fence", 3, 9, 0, false, "1111111", "1010000", 718, u"Cash: $9"},
        {"ten digits", 4, 2000000000, 0, false, "1111111", "1111111", 718, u"Cash: $2000000000"},
        {"a later level, no cash", 7, 0, 0, false, "1111111", "1000000", 718, u"Cash: $0"},
    };
    // The cases climb the levels of one game.
    Application& game = playing();
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is only raised here, so rows must be sorted by level; a lower one after a
        // higher would run at the higher level.
        while (game.hud->getLevel() < c.level)
            game.hud->nextLevel();
        game.cash = c.cash;
        game.slopLeft = c.slopLeft;
        if (c.dog)
            placeDog(500, 400);
        // Cash, slop and dog are written straight into the game, so they must be in place before
        // this call brings the bar and label up to date.
        game.refreshCash();
        EXPECT_EQ(optionFlags(&MenuOption::visible), c.visible);
        EXPECT_EQ(optionFlags(&MenuOption::enabled), c.enabled);
        EXPECT_EQ(game.menuBottom->getX(), 1);
        EXPECT_EQ(game.menuBottom->getY(), c.bottomY);
        EXPECT_EQ(game.cashText, c.label);
        // A dog left over would keep option 6 disabled in later rows. Deleting null does nothing,
        // so rows without a dog pass through too.
        delete game.dog;
        game.dog = nullptr;
    }
}

// Each item's caption is its price, right-aligned under the picture (the dog's is not); the
// pause menu's button has none.
TEST_F(BuyBarTest, EachItemShowsItsPrice) {
    Application& game = playing();
    std::u16string captions;
    for (int index = 0; index < game.buyToolbar->getOptionCount(); ++index)
        captions += game.buyToolbar->getOption(index)->text + u"|";
    EXPECT_EQ(captions, u"| $50|  $2|$100| $50| $10|$30|");
    EXPECT_EQ(game.buyToolbar->getOption(0)->textSprite, nullptr);
}

// Two amounts of cash, because a press is checked against the cash at that moment: refreshed at
// 400 and pressed with 49, the sheep was enabled but isn't taken. Cash equal to the price is
// enough, as grass with 2 shows.
struct TakeCase {
    const char* name;
    int level;
    int cashShown;  // the cash when the bar was last refreshed
    int cash;       // the cash when the item is pressed
    int option;
    int mode;       // the mode after the press
    int selected;   // the bar's selection after the press
};

TEST_F(BuyBarTest, PressingAnItemTakesItUpWhenTheCashSuffices) {
    const std::vector<TakeCase> cases = {
        {"a sheep", 1, 400, 400, 1, modePlaceSheep, 1},
        {"grass", 1, 400, 2, 2, modeGrass, 2},
        {"a sheep after the cash fell short", 1, 400, 49, 1, modePointer, -1},
        {"a pig", 2, 400, 100, 3, modePlacePig, 3},
        {"slop", 2, 400, 400, 4, modeSlop, 4},
        {"a pig after the cash fell short", 2, 400, 99, 3, modePointer, -1},
        {"a fence, horizontal first", 3, 400, 10, 5, modeFenceHorizontal, 5},
        {"the dog", 3, 400, 30, 6, modePlaceDog, 6},
    };
    Application& game = playing();
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        while (game.hud->getLevel() < c.level)
            game.hud->nextLevel();
        // The row before may have left a tool in hand and its option selected; with both cleared,
        // modePointer and -1 can only mean a refused press.
        game.mode = modePointer;
        game.buyToolbar->deselect();
        game.cash = c.cashShown;
        game.refreshCash();
        game.cash = c.cash;
        // Presses the middle of the option's 75-pixel row; option 1 is hit at y 193 + 75 + 37 =
        // 305.
        click(37, 193 + 75 * c.option + 37);
        EXPECT_EQ(game.mode, c.mode);
        EXPECT_EQ(game.buyToolbar->getSelectedIndex(), c.selected);
    }
}

TEST_F(BuyBarTest, DogOptionChangesNothingWhileADogIsOut) {
    Application& game = playing(3);
    placeDog(500, 400);
    // Calls the handler directly instead of clicking, so the refusal has to come from the handler
    // itself and not from a disabled option.
    game.onToolbarOption(6);
    EXPECT_EQ(game.mode, modePointer);
    game.refreshCash();
    EXPECT_FALSE(game.buyToolbar->getOption(6)->enabled);
}

struct TutorialStageCase {
    int level;
    int state;
    std::string visible;
    int bottomY;
};

// The bar goes by whichever is further on, level or tutorial: state 16 opens options 3 and 4 at
// level 1, while state 3 at level 2 takes nothing away.
TEST_F(BuyBarTest, TutorialReachingItsPigStepOpensTheSecondStage) {
    const std::vector<TutorialStageCase> cases = {
        {1, 15, "1110000", 418},
        {1, 16, "1111100", 568},
        {1, 29, "1111100", 568},  // a prompt's state counts too
        {2, 3, "1111100", 568},
        {3, 16, "1111111", 718},
    };
    Application& game = playing();
    game.tutorial = new Tutorial(&engine(), game.altBodyFont, game.clickSound);
    for (const TutorialStageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", state " << c.state);
        while (game.hud->getLevel() < c.level)
            game.hud->nextLevel();
        game.tutorial->setState(c.state);
        game.refreshCash();
        EXPECT_EQ(optionFlags(&MenuOption::visible), c.visible);
        EXPECT_EQ(game.menuBottom->getY(), c.bottomY);
    }
}

struct TutorialStepCase {
    int option;
    int state;
    int next;
};

TEST_F(BuyBarTest, TakingTheAwaitedItemMovesTheTutorialOn) {
    const std::vector<TutorialStepCase> cases = {
        {1, 8, 9}, {2, 10, 11}, {3, 16, 17}, {4, 18, 19}, {5, 34, 35},
        {1, 10, 10}, {3, 17, 17}, {6, 16, 16},
    };
    Application& game = playing(3);
    game.tutorial = new Tutorial(&engine(), game.altBodyFont, game.clickSound);
    for (const TutorialStepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " in state " << c.state);
        // Set afresh for each row, so rows don't depend on their order. Option 1 moves state 8 on
        // to 9 but leaves 10, which waits for option 2.
        game.tutorial->setState(c.state);
        game.onToolbarOption(c.option);
        EXPECT_EQ(game.tutorial->getState(), c.next);
    }
}

TEST_F(BuyBarTest, TooltipNamesTheToolInHand) {
    // Indexed by mode number, so the entries must keep the order of the modes, and a new mode
    // needs its entry at the same position.
    const std::vector<std::u16string> tooltips = {
        u"",                       // title
        u"",                       // pointer
        u"Click to place it",      // pig
        u"Click to place it",      // sheep
        u"Right-click turns it",   // fence
        u"Right-click turns it",   // fence, vertical
        u"Click mud to cover it",  // grass
        u"Click to set it down",   // slop
        u"Click to place it",      // dog
        u"Click a woolly sheep",   // shears
        u"Click to sell for meat", // cleaver
        u"Rope a wanted animal",   // rope
        u"Your dog follows it",    // dragging the bone
        u"",                       // game over
        u"",                       // store
        u"Drop it in its pen",     // carrying
        u"",                       // dragging the tips
    };
    Application& game = playing();
    for (int mode = modeTitle; mode <= modeDragTips; ++mode) {
        SCOPED_TRACE(mode);
        game.mode = mode;
        game.updateTooltip(nullptr);
        EXPECT_EQ(game.tooltipText, tooltips[mode]);
    }
    game.updateTooltip(u"Shown as given");
    EXPECT_EQ(game.tooltipText, u"Shown as given");

    game.paused = true;
    game.mode = modeCleaver;
    game.updateTooltip(nullptr);
    EXPECT_EQ(game.tooltipText, u"Shown as given") << "a paused game keeps its tooltip";
    // The game is still paused here, yet going back to the pointer clears the text.
    game.mode = modePointer;
    game.updateTooltip(nullptr);
    EXPECT_EQ(game.tooltipText, u"") << "a tool put away takes its hint along";
}

TEST_F(BuyBarTest, TooltipOverTheDogPointsToTheBone) {
    Application& game = playing(3);
    placeDog(500, 400);
    selectTool(modePlacePig);
    moveTo(500, 400);
    EXPECT_EQ(game.tooltipText, u"Click on bone to move.");
    // The mouse hasn't left the dog, so the next check shows that the dragged bone's hint goes
    // before the dog's.
    game.mode = modeDragBone;
    pass();
    EXPECT_EQ(game.tooltipText, u"Your dog follows it");
    game.mode = modePlacePig;
    moveTo(800, 200);
    EXPECT_EQ(game.tooltipText, u"Click to place it");
}

TEST_F(BuyBarTest, LongCashLabelIsShownWhole) {
    setString(u"label_cash", u"Money in the farmhouse tin");
    Application& game = playing();
    game.cash = 1234567;
    game.refreshCash();
    // The label string has no dollar sign of its own; a space and the sign are put between it and
    // the amount.
    EXPECT_EQ(game.cashText, u"Money in the farmhouse tin $1234567");
}

}  // namespace

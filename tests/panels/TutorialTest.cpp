// The tutorial and prompt dialog: what each state shows, where its buttons go, what OK and No
// lead to, and coming back to a step after a prompt.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Settings.h"
#include "game/panels/Callout.h"
#include "game/panels/Tutorial.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;
using fixtures::errorOf;

constexpr int L = Callout::pointerLeft;
constexpr int N = Callout::pointerNone;
constexpr int R = Callout::pointerRight;

class TutorialTest : public PanelTest {
protected:
    TutorialTest() : tutorial(std::make_unique<Tutorial>(engine.get(), bodyFont(), clickSound())) {}
    ~TutorialTest() override { tutorial.reset(); }

    Callout& bubble() { return P::bubble(*tutorial); }
    Menu& ok() { return P::okMenu(*tutorial); }
    Menu& no() { return P::noMenu(*tutorial); }

    // The bubble as "side x,y height".
    std::string bubbleShape() {
        return std::to_string(P::pointerSide(bubble())) + " " + std::to_string(bubble().getX()) + "," +
               std::to_string(bubble().getY()) + " " + std::to_string(bubble().getHeight());
    }
    // The buttons shown, each at its place: "OK x,y No x,y", or "-" without any.
    std::string buttons() {
        std::string shown;
        if (ok().isVisible())
            shown += "OK " + std::to_string(ok().getX()) + "," + std::to_string(ok().getY());
        if (no().isVisible())
            shown += std::string(shown.empty() ? "" : " ") + "No " + std::to_string(no().getX()) + "," +
                     std::to_string(no().getY());
        return shown.empty() ? "-" : shown;
    }
    // Presses the middle of a shown button after a frame has laid it out.
    bool press(Menu& button) {
        frame();
        bool activated = false;
        return tutorial->click(middleX(button, 0), middleY(button, 0), &activated);
    }

    std::unique_ptr<Tutorial> tutorial;
};

std::u16string stringOf(const char16_t* key) { return Settings::instance().getString(key); }

TEST_F(TutorialTest, EveryStateShowsItsTextPlaceAndButtons) {
    struct Case {
        int state;
        std::u16string text;
        const char* shape;  // pointer side, position, height
        const char* buttons;
    };
    const std::vector<Case> cases = {
        {2, stringOf(u"tutorial_query"), "1 392,243 134", "OK 538,347 No 587,347"},
        {3, stringOf(u"tutorial_welcome"), "1 392,243 88", "OK 587,301"},
        {4, stringOf(u"tutorial_gameDesc"), "1 392,243 180", "OK 587,393"},
        {5, stringOf(u"tutorial_afterTime"), "1 392,243 180", "OK 587,393"},
        {6, stringOf(u"tutorial_purchaseMenu"), "0 80,263 88", "OK 330,321"},
        {7, stringOf(u"tutorial_toolbar"), "2 637,499 88", "OK 832,557"},
        {8, stringOf(u"tutorial_pickSheep"), "0 80,263 88", "-"},
        {9, stringOf(u"tutorial_buySheep"), "1 80,263 88", "-"},
        {10, stringOf(u"tutorial_pickGrass"), "0 80,363 65", "-"},
        {11, stringOf(u"tutorial_buyGrass"), "1 80,363 65", "-"},
        {12, stringOf(u"tutorial_pickShears"), "2 637,589 88", "-"},
        {13, stringOf(u"tutorial_shearing"), "1 637,589 65", "-"},
        {14, stringOf(u"tutorial_pumping"), "2 645,569 134", "-"},
        {15, stringOf(u"tutorial_shearingAgain"), "1 645,569 65", "-"},
        {16, stringOf(u"tutorial_pickPig"), "0 80,433 88", "-"},
        {17, stringOf(u"tutorial_buyPig"), "1 80,433 88", "-"},
        {18, stringOf(u"tutorial_pickSlop"), "0 80,493 88", "-"},
        {19, stringOf(u"tutorial_buySlop"), "1 80,493 111", "-"},
        {20, stringOf(u"tutorial_pickCleaver"), "2 647,499 65", "-"},
        {21, stringOf(u"tutorial_useCleaver"), "1 647,499 65", "-"},
        {22, stringOf(u"tutorial_roundUp"), "1 392,243 111", "OK 587,324"},
        {23, stringOf(u"tutorial_pickRope"), "2 647,433 45", "-"},
        {24, stringOf(u"tutorial_ropeSheep"), "2 632,221 65", "-"},
        {25, stringOf(u"tutorial_dropSheep"), "2 647,231 65", "-"},
        {26, stringOf(u"tutorial_congrats"), "1 392,243 111", "OK 587,324"},
        {27, stringOf(u"prompt_quit"), "1 392,243 88", "OK 538,301 No 587,301"},
        {30, stringOf(u"prompt_returnToMainMenu"), "1 392,243 111", "OK 538,324 No 587,324"},
        {38, stringOf(u"prompt_loadGame"), "1 392,243 88", "OK 538,301 No 587,301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Every state is reached from a prompt, so that a button the state leaves alone shows.
        tutorial->setState(27);
        // Placing the sheep keeps the place of choosing it, which always comes first.
        if (c.state == 9)
            tutorial->setState(8);
        tutorial->setState(c.state);
        EXPECT_EQ(tutorial->getState(), c.state);
        EXPECT_EQ(P::text(bubble()), c.text);
        EXPECT_TRUE(P::isShown(bubble()));
        EXPECT_EQ(bubbleShape(), c.shape);
        // States without buttons hide both, whatever the prompt before showed.
        EXPECT_EQ(buttons(), c.buttons);
    }

    // The fence steps have fixed texts and keep the height they find.
    tutorial->setState(12);
    tutorial->setState(34);
    EXPECT_EQ(P::text(bubble()), u"Click on the fence button to select a fence.");
    EXPECT_EQ(bubbleShape(), "0 80,443 88");
    tutorial->setState(35);
    EXPECT_EQ(P::text(bubble()),
              u"Use the right mouse button to rotate a fence. Use the left mouse button to build the fence.");
    EXPECT_EQ(bubbleShape(), "1 80,443 88");

    // 0 ends the tutorial and 1 waits between levels, both with nothing shown.
    tutorial->setState(27);
    tutorial->setState(1);
    EXPECT_EQ(P::text(bubble()), u"");
    EXPECT_FALSE(P::isShown(bubble()));
    EXPECT_EQ(buttons(), "-");
    tutorial->setState(30);
    tutorial->setState(0);
    EXPECT_EQ(P::text(bubble()), u"");
    EXPECT_FALSE(P::isShown(bubble()));
    EXPECT_EQ(buttons(), "-");

    // The numbers that stand for an answered prompt change nothing on the screen.
    for (int state : {28, 29, 31, 32, 33, 36, 37, 39, 40}) {
        SCOPED_TRACE(state);
        tutorial->setState(12);
        tutorial->setState(state);
        EXPECT_EQ(tutorial->getState(), state);
        EXPECT_EQ(P::text(bubble()), stringOf(u"tutorial_pickShears"));
        EXPECT_EQ(bubbleShape(), "2 637,589 88");
        EXPECT_EQ(buttons(), "-");
    }
}

TEST_F(TutorialTest, LongerTextsGetTallerBubblesInKoreanAndPolish) {
    struct Case {
        const char* language;
        int state;
        int height;
    };
    for (Case c : {Case{"ko", 3, 111}, Case{"ko", 11, 88}, Case{"ko", 16, 88}, Case{"pl", 16, 111},
                   Case{"pl", 3, 88}, Case{"pl", 11, 65}, Case{"en", 3, 88}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.state));
        useLanguage(c.language);
        tutorial->setState(c.state);
        EXPECT_EQ(bubble().getHeight(), c.height);
    }
}

TEST_F(TutorialTest, OkAndNoMoveTheDialogOn) {
    struct Case {
        int from;
        bool pressOk;
        int to;
    };
    const std::vector<Case> cases = {
        {2, true, 3},   {3, true, 4},   {4, true, 5},    {5, true, 6},   {6, true, 7},   {7, true, 8},
        {22, true, 23}, {26, true, 0},  {27, true, 29},  {30, true, 32}, {38, true, 40}, {2, false, 0},
        {27, false, 28}, {30, false, 31}, {38, false, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.pressOk ? " OK" : " No"));
        tutorial->setState(c.from);
        tutorial->reshow();
        Menu& button = c.pressOk ? ok() : no();
        EXPECT_TRUE(press(button));
        EXPECT_EQ(tutorial->getState(), c.to);
        // The press leaves the button ready for the next one.
        EXPECT_EQ(button.getSelectedIndex(), -1);
    }

    // Accepting the tutorial leaves OK alone under the welcome; declining it hides everything.
    tutorial->setState(2);
    press(ok());
    EXPECT_EQ(buttons(), "OK 587,301");
    tutorial->setState(2);
    press(no());
    EXPECT_EQ(buttons(), "-");
    EXPECT_FALSE(P::isShown(bubble()));

    // A press beside the buttons is not taken.
    tutorial->setState(27);
    frame();
    bool activated = false;
    EXPECT_FALSE(tutorial->click(10, 10, &activated));
    EXPECT_EQ(tutorial->getState(), 27);
}

TEST_F(TutorialTest, PromptAnsweredNoReturnsToTheStepItInterrupted) {
    tutorial->setState(11);
    tutorial->setState(12);
    tutorial->saveState();
    tutorial->setState(27);
    press(no());
    ASSERT_EQ(tutorial->getState(), 28);
    tutorial->restoreState();
    EXPECT_EQ(tutorial->getState(), 12);
    EXPECT_EQ(P::text(bubble()), stringOf(u"tutorial_pickShears"));
    EXPECT_EQ(bubbleShape(), "2 637,589 88");
    EXPECT_EQ(buttons(), "-");
}

// Only the buttons of the state come back: a step the player takes on the pasture gets none.
TEST_F(TutorialTest, ReshowBringsBackTheButtonsOfTheState) {
    struct Case {
        int state;
        const char* buttons;
    };
    for (Case c : {Case{38, "OK 538,301 No 587,301"}, Case{27, "OK 538,301 No 587,301"}, Case{3, "OK 587,301"},
                   Case{6, "OK 330,321"}, Case{8, "-"}, Case{12, "-"}}) {
        SCOPED_TRACE(c.state);
        tutorial->setState(c.state);
        tutorial->hide();
        EXPECT_FALSE(P::isShown(bubble()));
        EXPECT_EQ(buttons(), "-");
        tutorial->reshow();
        EXPECT_TRUE(P::isShown(bubble()));
        EXPECT_EQ(buttons(), c.buttons);
    }
    // Over, between levels, or a prompt answered: nothing comes back.
    for (int state : {0, 1, 28}) {
        SCOPED_TRACE(state);
        tutorial->setState(12);
        tutorial->hide();
        tutorial->setState(state);
        tutorial->reshow();
        EXPECT_FALSE(P::isShown(bubble()));
        EXPECT_EQ(buttons(), "-");
    }
}

TEST_F(TutorialTest, StatesOutsideTheTableAreRefused) {
    tutorial->setState(12);
    for (int state : {-1, 41, 1000}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(errorOf([&] { tutorial->setState(state); }), "Invalid tutorial status requested!");
        EXPECT_EQ(tutorial->getState(), 12);
    }
    tutorial->setState(39);
    tutorial->next();
    EXPECT_EQ(tutorial->getState(), 40);
    EXPECT_EQ(errorOf([&] { tutorial->next(); }), "Invalid tutorial status requested!");
}

}  // namespace

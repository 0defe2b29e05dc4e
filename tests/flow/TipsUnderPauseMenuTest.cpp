// A tips dialog under the pause menu, or under a question asked over it, is out of sight: the
// screen is drawn exactly as it would be without the dialog (text is drawn after every menu, so
// the tip would run across the menu's options). Whatever closes the menu and the question, the
// dialog comes back as the player left it, and it still holds play until its OK.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Hud.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"
#include "tests/support/PictureDifference.h"

namespace {

// What the player does, one step at a time.
enum class Step {
    esc,
    menuButton,  // the buy bar's Menu option
    play,        // the pause menu's Play
    mainMenu,    // the pause menu's Main Menu: the question whether to go back to the title
    quit,        // the pause menu's Quit: the question whether to quit
    no,          // No to the question up
    overlayKey,  // the developer's O, which takes the dimming overlay away or puts it up
};

struct TipsUnderMenuRow {
    const char* name;
    std::vector<Step> open;   // from play under the dialog to the menu or its question
    std::vector<Step> close;  // from there back to play under the dialog
};

void PrintTo(const TipsUnderMenuRow& row, std::ostream* out) { *out << row.name; }

bool uses(const TipsUnderMenuRow& row, Step step) {
    for (const std::vector<Step>* steps : {&row.open, &row.close})
        for (Step one : *steps)
            if (one == step)
                return true;
    return false;
}

class TipsUnderPauseMenuTest : public FlowTest, public ::testing::WithParamInterface<TipsUnderMenuRow> {
protected:
    // A place on the pasture where the pointer lights nothing up.
    static constexpr int restX = 700;
    static constexpr int restY = 150;

    void take(const std::vector<Step>& steps) {
        Application& game = app();
        for (Step step : steps) {
            switch (step) {
            case Step::esc:
                escape();
                break;
            case Step::menuButton:
                click(30, 230);
                break;
            case Step::play:
                clickOption(game.mainMenu, 0);
                break;
            case Step::mainMenu:
                clickOption(game.mainMenu, 1);
                break;
            case Step::quit:
                clickOption(game.mainMenu, 2);
                break;
            case Step::no:
                ASSERT_TRUE(tutorialState() == Tutorial::quitPrompt || tutorialState() == Tutorial::returnPrompt);
                answerPrompt(false, tutorialState() == Tutorial::quitPrompt ? quitPromptHeight : returnPromptHeight);
                pass();
                break;
            case Step::overlayKey:
                type("o");
                break;
            }
        }
    }
};

TEST_P(TipsUnderPauseMenuTest, TheDialogIsOutOfSightUnderTheMenuAndBackAsItWasAfter) {
    const TipsUnderMenuRow& row = GetParam();
    configure(true, uses(row, Step::overlayKey));
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    ASSERT_NE(game.tipsDialog, nullptr);
    // The player has moved the dialog and cleared its box.
    moveTo(500, 420);
    press();
    moveTo(540, 410);
    release();
    GameTest::clickOption(&PanelProbe::showTipsMenu(*game.tipsDialog), 0);
    ASSERT_EQ(PanelProbe::showTipsMenu(*game.tipsDialog).getSelectedIndex(), -1);
    moveTo(restX, restY);
    const platform::testing::Picture before = frame();
    const int seconds = game.hud->getSecondsLeft();

    // Over and back: the same screen, the dialog where the player left it, play still held by it.
    ASSERT_NO_FATAL_FAILURE(take(row.open));
    ASSERT_NO_FATAL_FAILURE(take(row.close));
    ASSERT_EQ(game.mainMenu, nullptr);
    ASSERT_EQ(tutorialState(), -1);
    moveTo(restX, restY);
    EXPECT_EQ(pictureDifference(frame(), before), "") << "the screen under the tips dialog after the menu";
    EXPECT_TRUE(game.paused);
    advance(2000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds) << "the tips dialog still holds play";

    // Over again: drawn the same as with no dialog at all.
    ASSERT_NO_FATAL_FAILURE(take(row.open));
    const platform::testing::Picture covered = frame();
    game.tipsDialog->destroy();
    delete game.tipsDialog;
    game.tipsDialog = nullptr;
    EXPECT_EQ(pictureDifference(frame(), covered), "") << "the tips dialog shows through";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TipsUnderPauseMenuTest,
    ::testing::Values(
        TipsUnderMenuRow{"EscThenEsc", {Step::esc}, {Step::esc}},
        TipsUnderMenuRow{"EscThenPlay", {Step::esc}, {Step::play}},
        TipsUnderMenuRow{"MenuButtonThenEsc", {Step::menuButton}, {Step::esc}},
        TipsUnderMenuRow{"MenuButtonThenPlay", {Step::menuButton}, {Step::play}},
        TipsUnderMenuRow{"QuitQuestionThenNo", {Step::esc, Step::quit}, {Step::no}},
        TipsUnderMenuRow{"MainMenuQuestionThenNo", {Step::menuButton, Step::mainMenu}, {Step::no}},
        // Esc over the question puts it aside under the menu; Play brings the question back.
        TipsUnderMenuRow{"QuestionPutAsideThenPlayAndNo", {Step::esc, Step::quit, Step::esc}, {Step::play, Step::no}},
        // The developer's O takes the overlay off the menu, which stays up until closed.
        TipsUnderMenuRow{"OverlayKeyThenPlay", {Step::esc, Step::overlayKey}, {Step::play}},
        TipsUnderMenuRow{"OverlayKeyThenEscTwice", {Step::esc, Step::overlayKey}, {Step::esc, Step::esc}}),
    [](const ::testing::TestParamInfo<TipsUnderMenuRow>& info) { return info.param.name; });

// Under the question the dialog out of sight takes no press: not on its box, not on its panel
// (no drag), not on its OK. After No it is back and its OK lets play go on.
TEST_F(TipsUnderPauseMenuTest, TheDialogOutOfSightTakesNoPress) {
    configure(true, false);
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    TipsDialog* dialog = game.tipsDialog;
    ASSERT_NE(dialog, nullptr);
    pass();
    const auto [okX, okY] = optionCentre(&PanelProbe::okMenu(*dialog), 0);
    const auto [boxX, boxY] = optionCentre(&PanelProbe::showTipsMenu(*dialog), 0);
    const int panelX = dialog->getBackground()->getX();
    const int panelY = dialog->getBackground()->getY();
    take({Step::esc, Step::quit});
    ASSERT_EQ(tutorialState(), Tutorial::quitPrompt);

    moveTo(boxX, boxY);
    press();
    moveTo(boxX + 30, boxY - 20);
    release();
    click(okX, okY);
    EXPECT_EQ(game.tipsDialog, dialog);
    EXPECT_EQ(PanelProbe::showTipsMenu(*dialog).getSelectedIndex(), 0) << "the box keeps its tick";
    EXPECT_EQ(dialog->getBackground()->getX(), panelX);
    EXPECT_EQ(dialog->getBackground()->getY(), panelY);

    take({Step::no});
    EXPECT_TRUE(game.paused);
    ASSERT_NO_FATAL_FAILURE(closeTips());
    EXPECT_FALSE(game.paused);
}

}  // namespace

// A pause changes nothing of the tutorial: at every step that waits for the player, paused by the
// bar's Menu and Play, by Esc and Esc, or by Esc, Quit and No, the tutorial comes back looking as
// it did, with its step's own buttons alone (a question asked over the offer leaves none behind),
// and the step's own action then moves it on. A step that waits for the use of a tool the pause
// put away goes back to the step that has the player pick the tool up again.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/story/TutorialGame.h"

namespace {

enum class Pause { menuThenPlay, escTwice, quitThenNo };

struct PausedStep {
    int step;
    Pause how;
};

std::string nameOf(const PausedStep& row) {
    const char* how = row.how == Pause::menuThenPlay ? "MenuThenPlay" : row.how == Pause::escTwice ? "EscTwice"
                                                                                                     : "QuitThenNo";
    return "Step" + std::to_string(row.step) + how;
}

void PrintTo(const PausedStep& row, std::ostream* out) { *out << nameOf(row); }

// The step that has the player pick up the tool a step waits to be used; the step itself otherwise.
int pickStepOf(int step) {
    const std::map<int, int> pickSteps = {{9, 8}, {11, 10}, {13, 12}, {17, 16}, {19, 18},
                                          {21, 20}, {24, 23}, {25, 23}};
    const auto found = pickSteps.find(step);
    return found == pickSteps.end() ? step : found->second;
}

class TutorialPauseStory : public TutorialGame, public ::testing::WithParamInterface<PausedStep> {
protected:
    void pauseAndGoOn(Pause how) {
        Application& game = app();
        switch (how) {
        case Pause::menuThenPlay:
            click(30, 230);  // the bar's Menu option
            ASSERT_NE(game.mainMenu, nullptr);
            clickOption(game.mainMenu, 0);
            break;
        case Pause::escTwice:
            escape();
            ASSERT_NE(game.mainMenu, nullptr);
            escape();
            break;
        case Pause::quitThenNo:
            escape();
            ASSERT_NE(game.mainMenu, nullptr);
            clickOption(game.mainMenu, 2);
            ASSERT_EQ(state(), Tutorial::quitPrompt);
            clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
            pass();
            break;
        }
        ASSERT_EQ(game.mainMenu, nullptr);
    }
};

TEST_P(TutorialPauseStory, TheStepGoesOnAsBeforeThePause) {
    const PausedStep& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startNewPlayer(1));
    // The player first asks to quit over the offer, and answers No: the question was asked over
    // the offer, whose buttons must not outlive it.
    ASSERT_NO_FATAL_FAILURE(pauseAndGoOn(Pause::quitThenNo));
    ASSERT_EQ(state(), 2);
    // How each step looked when the tutorial first came to it.
    std::map<int, TutorialLook> looks = {{state(), look()}};
    while (state() != row.step) {
        ASSERT_NO_FATAL_FAILURE(takeStep());
        looks.emplace(state(), look());
    }

    ASSERT_NO_FATAL_FAILURE(pauseAndGoOn(row.how));
    const int expected = pickStepOf(row.step);
    ASSERT_EQ(state(), expected);
    EXPECT_EQ(look(), looks.at(expected));
    EXPECT_FALSE(app().paused);

    while (state() != 0 && state() <= row.step)
        ASSERT_NO_FATAL_FAILURE(takeStep());
}

std::vector<PausedStep> everyStepPausedEveryWay() {
    std::vector<PausedStep> rows;
    for (int step = 2; step <= 26; ++step)
        for (Pause how : {Pause::menuThenPlay, Pause::escTwice, Pause::quitThenNo})
            rows.push_back({step, how});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialPauseStory, ::testing::ValuesIn(everyStepPausedEveryWay()),
                         [](const ::testing::TestParamInfo<PausedStep>& info) { return nameOf(info.param); });

}  // namespace

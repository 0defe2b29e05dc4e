// The keyboard: Esc on every screen, Space with a fence in hand, and the developer keys.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

class KeyboardTest : public FlowTest {
protected:
    // A game in play at Normal, the developer keys on or off.
    void playWithDeveloperKeys(bool on) {
        configure(false, on);
        playNormalGame();
    }
};

TEST_F(KeyboardTest, EscOnTheTitleScreenQuitsEvenOverTheDifficultyMenu) {
    start();
    escape();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(quitCode(), 18);
}

TEST_F(KeyboardTest, EscOverTheDifficultyMenuQuits) {
    start();
    clickOption(app().mainMenu, 0);
    ASSERT_NE(app().difficultyMenu, nullptr);
    escape();
    EXPECT_TRUE(quitRequested());
}

TEST_F(KeyboardTest, EscPausesFromEveryToolPuttingTheToolAway) {
    playNormalGame();
    Application& game = app();
    for (int mode : {modePointer, modePlacePig, modePlaceSheep, modeFenceHorizontal, modeFenceVertical, modeGrass,
                     modeSlop, modePlaceDog, modeShears, modeCleaver, modeRope}) {
        SCOPED_TRACE(mode);
        selectTool(mode);
        pass();
        escape();
        EXPECT_NE(game.overlay, nullptr);
        EXPECT_TRUE(game.paused);
        EXPECT_EQ(game.mode, modePointer);
        for (Sprite* cursor : {game.pigCursor, game.sheepCursor, game.fenceHorizontalCursor, game.fenceVerticalCursor,
                               game.grassCursor, game.slopCursor, game.dogCursor, game.shearsCursor, game.axeCursor,
                               game.ropeCursor})
            EXPECT_FALSE(cursor->isVisible()) << cursor->getName();
        escape();
        EXPECT_EQ(game.overlay, nullptr);
        EXPECT_FALSE(game.paused);
    }
    EXPECT_FALSE(quitRequested());
}

TEST_F(KeyboardTest, SpaceTurnsTheFenceInHandAndNothingElse) {
    playNormalGame();
    Application& game = app();
    const struct {
        int before;
        int after;
    } rows[] = {{modeFenceHorizontal, modeFenceVertical},
                {modeFenceVertical, modeFenceHorizontal},
                {modePlacePig, modePlacePig},
                {modePointer, modePointer}};
    for (const auto& row : rows) {
        selectTool(row.before);
        pass();
        type(" ");
        EXPECT_EQ(game.mode, row.after) << row.before;
    }
}

// The developer keys, each typed in play in a game of its own.
struct DeveloperKeyRow {
    const char* name;
    char key;
    void (*check)(KeyboardTest& test, Application& game, int secondsBefore);
};

void PrintTo(const DeveloperKeyRow& row, std::ostream* out) { *out << row.name; }

class DeveloperKeyTest : public KeyboardTest, public ::testing::WithParamInterface<DeveloperKeyRow> {
public:
    // For the table's checks.
    using KeyboardTest::quitCode;
    using KeyboardTest::quitRequested;
};

TEST_P(DeveloperKeyTest, DoesItsWorkInDeveloperMode) {
    const DeveloperKeyRow& row = GetParam();
    playWithDeveloperKeys(true);
    Application& game = app();
    const int secondsBefore = game.hud->getSecondsLeft();
    type(std::string(1, row.key));
    row.check(*this, game, secondsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeveloperKeyTest,
    ::testing::Values(
        DeveloperKeyRow{"D", 'd',
                        [](KeyboardTest&, Application& game, int) {
                            EXPECT_TRUE(std::filesystem::exists("dumpedLevelData.xml"));
                            EXPECT_EQ(game.messageText, u"Dumped");
                            EXPECT_EQ(game.messageSeconds, 3);
                            EXPECT_TRUE(game.messageLabel->isVisible());
                        }},
        DeveloperKeyRow{"G", 'g',
                        [](KeyboardTest&, Application& game, int) {
                            ASSERT_NE(game.dog, nullptr);
                            EXPECT_FLOAT_EQ(game.dog->getX(), 500.0f);
                            EXPECT_FLOAT_EQ(game.dog->getY(), 500.0f);
                            ASSERT_NE(game.bone, nullptr);
                            EXPECT_EQ(game.bone->getX(), 560);
                            EXPECT_EQ(game.bone->getY(), 500);
                            EXPECT_EQ(game.bone->getLayer(), 20);
                        }},
        DeveloperKeyRow{"I", 'i', [](KeyboardTest&, Application& game, int) { EXPECT_EQ(game.mode, modePlacePig); }},
        DeveloperKeyRow{"M", 'm',
                        [](KeyboardTest&, Application& game, int) {
                            EXPECT_EQ(game.cash, 10400);
                            EXPECT_FALSE(game.paused);
                        }},
        DeveloperKeyRow{"N", 'n', [](KeyboardTest&, Application& game, int) { EXPECT_TRUE(game.market->isWoolGaugeFull()); }},
        DeveloperKeyRow{"O", 'o', [](KeyboardTest&, Application& game, int) { EXPECT_NE(game.overlay, nullptr); }},
        DeveloperKeyRow{"P", 'p',
                        [](KeyboardTest&, Application& game, int) {
                            EXPECT_TRUE(game.paused);
                            EXPECT_EQ(game.messageText, u"Paused");
                            EXPECT_EQ(game.messageSeconds, 3);
                            EXPECT_TRUE(game.messageLabel->isVisible());
                        }},
        DeveloperKeyRow{"Q", 'q',
                        [](KeyboardTest& test, Application&, int) {
                            auto& keys = static_cast<DeveloperKeyTest&>(test);
                            EXPECT_TRUE(keys.quitRequested());
                            EXPECT_EQ(keys.quitCode(), 18);
                        }},
        DeveloperKeyRow{"S", 's',
                        [](KeyboardTest&, Application& game, int) {
                            EXPECT_TRUE(game.skipLevel);
                            EXPECT_EQ(game.mode, modePointer);
                        }},
        DeveloperKeyRow{"T", 't',
                        [](KeyboardTest&, Application& game, int before) {
                            EXPECT_EQ(game.hud->getSecondsLeft(), before + 600);
                        }},
        DeveloperKeyRow{"W", 'w', [](KeyboardTest&, Application& game, int) { EXPECT_EQ(game.wolves.size(), 1u); }},
        DeveloperKeyRow{"X", 'x', [](KeyboardTest&, Application& game, int) { EXPECT_TRUE(game.noPigMud); }},
        DeveloperKeyRow{"Y", 'y',
                        [](KeyboardTest&, Application& game, int before) {
                            EXPECT_EQ(game.hud->getSecondsLeft(), before - 10);
                        }},
        DeveloperKeyRow{"UpperCaseM", 'M', [](KeyboardTest&, Application& game, int) { EXPECT_EQ(game.cash, 10400); }}),
    [](const ::testing::TestParamInfo<DeveloperKeyRow>& info) { return info.param.name; });

// The developer's I takes the pig as the bar's button would, so only over play: whatever holds
// play (the tips dialog, the pause menu, a question, the score card, a finished game) takes no
// tool, and no pig cursor shows over it.
class DeveloperIWhilePlayIsHeldTest;

struct HeldPlayRow {
    const char* name;
    bool tips;
    void (*hold)(DeveloperIWhilePlayIsHeldTest& test, Application& game);
};

void PrintTo(const HeldPlayRow& row, std::ostream* out) { *out << row.name; }

class DeveloperIWhilePlayIsHeldTest : public KeyboardTest, public ::testing::WithParamInterface<HeldPlayRow> {
public:
    using KeyboardTest::clickOption;
    using KeyboardTest::escape;
    using KeyboardTest::runClockOut;
};

TEST_P(DeveloperIWhilePlayIsHeldTest, TakesNoTool) {
    const HeldPlayRow& row = GetParam();
    configure(row.tips, true);
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(row.hold(*this, game));
    const int mode = game.mode;
    type("i");
    pass();
    EXPECT_EQ(game.mode, mode);
    EXPECT_NE(game.buyToolbar->getSelectedIndex(), 3);
    EXPECT_FALSE(game.pigCursor->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, DeveloperIWhilePlayIsHeldTest,
    ::testing::Values(HeldPlayRow{"TipsDialog", true, [](DeveloperIWhilePlayIsHeldTest&, Application& game) {
                                      ASSERT_NE(game.tipsDialog, nullptr);
                                  }},
                      HeldPlayRow{"PauseMenu", false,
                                  [](DeveloperIWhilePlayIsHeldTest& test, Application& game) {
                                      test.escape();
                                      ASSERT_NE(game.mainMenu, nullptr);
                                  }},
                      HeldPlayRow{"QuitQuestion", false,
                                  [](DeveloperIWhilePlayIsHeldTest& test, Application& game) {
                                      test.escape();
                                      test.clickOption(game.mainMenu, 2);
                                      ASSERT_NE(game.tutorial, nullptr);
                                  }},
                      HeldPlayRow{"ScoreCard", false,
                                  [](DeveloperIWhilePlayIsHeldTest& test, Application& game) {
                                      game.cash = 5000;
                                      test.runClockOut();
                                      ASSERT_NE(game.scoreCard, nullptr);
                                  }},
                      HeldPlayRow{"GameOver", false,
                                  [](DeveloperIWhilePlayIsHeldTest& test, Application& game) {
                                      test.runClockOut();
                                      ASSERT_EQ(game.mode, modeGameOver);
                                  }}),
    [](const ::testing::TestParamInfo<HeldPlayRow>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, WithoutDeveloperModeLettersDoNothing) {
    playWithDeveloperKeys(false);
    Application& game = app();
    const int secondsBefore = game.hud->getSecondsLeft();
    type("dfgilmnopqstuwxyzDFGILMNOPQSTUWXYZ");
    EXPECT_EQ(game.cash, 400);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_EQ(game.dog, nullptr);
    EXPECT_TRUE(game.wolves.empty());
    EXPECT_FALSE(game.metalFences);
    EXPECT_FALSE(game.noPigMud);
    EXPECT_FALSE(game.skipLevel);
    EXPECT_EQ(game.hud->getSecondsLeft(), secondsBefore);
    EXPECT_FALSE(game.messageLabel->isVisible());
    EXPECT_FALSE(quitRequested());
    EXPECT_FALSE(std::filesystem::exists("dumpedLevelData.xml"));
}

TEST_F(KeyboardTest, DeveloperMOnTheTitleStartsAGameWithTenThousandDollarsMore) {
    configure(false, true);
    markTutorialPlayed();
    Application& game = start();
    type("m");
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_EQ(game.cash, 10400);
}

// Under the pause menu M only adds the money: a running clock would end the level beneath it.
TEST_F(KeyboardTest, DeveloperMUnderThePauseMenuKeepsPlayPaused) {
    playWithDeveloperKeys(true);
    escape();
    ASSERT_NE(app().mainMenu, nullptr);
    ASSERT_TRUE(app().paused);
    type("m");
    EXPECT_TRUE(app().paused);
    EXPECT_EQ(app().cash, 10400);
    escape();
    EXPECT_FALSE(app().paused);
}

// The developer's overlay over a question stands where the pause menu would: the bar's Menu
// option takes it away, and the question still holds play until its answer.
TEST_F(KeyboardTest, DeveloperOverlayOverAQuestionGoesWithoutLettingPlayGoOn) {
    playWithDeveloperKeys(true);
    Application& game = app();
    escape();
    clickOption(game.mainMenu, 2);
    ASSERT_EQ(tutorialState(), 27);
    type("o");
    ASSERT_NE(game.overlay, nullptr);
    click(30, 230);  // the bar's Menu option
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_EQ(tutorialState(), 27);
    EXPECT_TRUE(game.paused);
    const int seconds = game.hud->getSecondsLeft();
    advance(3000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds);
}

// The developer's O takes the overlay off the pause menu, and Esc then opens the menu over itself:
// a question the menu had put aside still comes back when it closes.
TEST_F(KeyboardTest, PauseMenuOpenedOverItselfKeepsTheQuestionPutAside) {
    playWithDeveloperKeys(true);
    Application& game = app();
    escape();
    clickOption(game.mainMenu, 2);
    ASSERT_EQ(tutorialState(), 27);
    escape();
    ASSERT_EQ(game.tutorial, nullptr);
    type("o");
    ASSERT_EQ(game.overlay, nullptr);
    ASSERT_NE(game.mainMenu, nullptr);
    escape();
    ASSERT_NE(game.mainMenu, nullptr);
    ASSERT_NE(game.overlay, nullptr);
    escape();
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(tutorialState(), 27);
    EXPECT_TRUE(game.paused);
}

// The developer's O takes the overlay off the pause menu over a tutorial's step: a question asked
// from the menu still closes it, and its No goes back to the step.
TEST_F(KeyboardTest, AQuestionAskedFromThePauseMenuWithoutItsOverlayClosesIt) {
    configure(false, true);
    Application& game = playTutorialAt(12);
    escape();
    type("o");
    ASSERT_EQ(game.overlay, nullptr);
    clickOption(game.mainMenu, 2);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.overlay, nullptr);
    ASSERT_EQ(tutorialState(), 27);

    answerPrompt(false, quitPromptHeight);
    pass();
    EXPECT_EQ(tutorialState(), 12);
    EXPECT_FALSE(game.paused);
}

// Between two levels no developer key opens a side door: the score card's Continue still leads
// to the store, and only the store's Next Level leaves it, for the next level in play with its
// clock. A key that takes up a tool, wins the level or shows the dog's bone would leave a store
// that never closes, a next level won at its first second, or a level played in the store's
// stead without its clock.
enum class Between { scoreCard, store };

struct KeyBetweenLevels {
    Between screen;
    // Typed one after the other.
    std::string keys;
    // Every level has a dog, its bone where the developer's dog would leave it.
    bool dogs = false;
};

void PrintTo(Between screen, std::ostream* out) { *out << (screen == Between::store ? "store" : "score card"); }

void PrintTo(const KeyBetweenLevels& row, std::ostream* out) {
    PrintTo(row.screen, out);
    *out << " " << row.keys << (row.dogs ? " with a dog" : "");
}

class DeveloperKeyBetweenLevelsTest : public KeyboardTest, public ::testing::WithParamInterface<KeyBetweenLevels> {};

TEST_P(DeveloperKeyBetweenLevelsTest, LeavesOnlyByTheWayOut) {
    const KeyBetweenLevels& row = GetParam();
    if (row.dogs) {
        std::string level = "<level time=\"150\" chanceMeat=\"10\" chanceWool=\"10\" chanceWolfSpawn=\"0\">"
                            "<sheep x=\"300\" y=\"300\"/><pig x=\"450\" y=\"300\"/><dog x=\"500\" y=\"500\"/></level>";
        std::string advanced;
        for (int i = 0; i < 27; ++i)
            advanced += level;
        writeAsset("data\\levels.xml", "<SheepOnlyIntroLevels>" + level + "</SheepOnlyIntroLevels><SheepAndPigIntroLevels>" +
                                           level + "</SheepAndPigIntroLevels><AdvancedLevels>" + advanced +
                                           "</AdvancedLevels>");
    }
    playWithDeveloperKeys(true);
    Application& game = app();
    ASSERT_EQ(game.dog != nullptr, row.dogs);
    game.cash = 5000;
    runClockOut();
    ASSERT_NE(game.scoreCard, nullptr);
    advance(3000);
    auto pressContinue = [&] { GameTest::clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0); };
    if (row.screen == Between::store) {
        pressContinue();
        ASSERT_EQ(game.mode, modeStore);
    }

    for (char key : row.keys)
        type(std::string(1, key));
    // Where the dog's bone lies, and then a press on the pasture's place.
    click(565, 505);
    click(700, 200);
    if (row.screen == Between::scoreCard) {
        ASSERT_NE(game.scoreCard, nullptr);
        pressContinue();
    }
    EXPECT_EQ(game.scoreCard, nullptr);
    EXPECT_EQ(game.mode, modeStore);
    EXPECT_FALSE(game.generalStore->isClosed());
    EXPECT_FALSE(game.skipLevel);

    // Next Level, then the first press closes the store.
    pass();
    auto [x, y] = optionCentre(&PanelProbe::nextLevelMenu(*game.generalStore), 0);
    click(x, y);
    click(500, 400);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(game.hud->getLevel(), 2);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_TRUE(game.hud->getTimeLabel()->isVisible());
    EXPECT_FALSE(game.paused);
    // The clock runs: the level's first second at once, then one a second.
    const int seconds = game.hud->getSecondsLeft();
    advance(1500);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds - 2);
}

std::vector<KeyBetweenLevels> keysBetweenLevels() {
    std::vector<KeyBetweenLevels> rows;
    for (Between screen : {Between::scoreCard, Between::store}) {
        // Every developer key but Q, which ends the program.
        for (char key : std::string("dfgilmnopstuwxyz"))
            rows.push_back({screen, std::string(1, key)});
        // The developer's overlay shown and taken away again over a level's dog.
        rows.push_back({screen, "oo", true});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Keys, DeveloperKeyBetweenLevelsTest, ::testing::ValuesIn(keysBetweenLevels()),
                         [](const ::testing::TestParamInfo<KeyBetweenLevels>& info) {
                             return std::string(info.param.screen == Between::store ? "Store" : "ScoreCard") + "_" +
                                    info.param.keys + (info.param.dogs ? "_Dog" : "");
                         });

// In the tutorial's own game the tutorial waits between two levels: L, typed in one pass as often
// as it takes to reach the answer that goes back to the title, moves it nowhere.
class DeveloperLBetweenLevelsTest : public KeyboardTest, public ::testing::WithParamInterface<Between> {};

TEST_P(DeveloperLBetweenLevelsTest, LeavesTheTutorialWaiting) {
    configure(false, true);
    start();
    clickOption(app().mainMenu, 1);
    Application& game = app();
    ASSERT_NE(game.tutorial, nullptr);
    game.cash = 5000;
    runClockOut();
    ASSERT_NE(game.scoreCard, nullptr);
    advance(3000);
    auto pressContinue = [&] { GameTest::clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0); };
    if (GetParam() == Between::store) {
        pressContinue();
        ASSERT_EQ(game.mode, modeStore);
    }

    const int state = tutorialState();
    constexpr int returnConfirmed = 32;
    type(std::string(returnConfirmed - state, 'l'));
    pass();
    EXPECT_EQ(tutorialState(), state);
    if (GetParam() == Between::scoreCard) {
        ASSERT_NE(game.scoreCard, nullptr);
        pressContinue();
    }
    EXPECT_EQ(game.mode, modeStore);
    EXPECT_FALSE(game.generalStore->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Screens, DeveloperLBetweenLevelsTest, ::testing::Values(Between::scoreCard, Between::store),
                         [](const ::testing::TestParamInfo<Between>& info) {
                             return std::string(info.param == Between::store ? "Store" : "ScoreCard");
                         });

// M adds the money wherever it is pressed, but play goes on only where nothing holds it: not
// under a question asked over the pause menu, nor under a tips dialog.
enum Hold { quitQuestion, mainMenuQuestion, newGameTips, storeTips };

const char* const holdNames[] = {"QuitQuestion", "MainMenuQuestion", "NewGameTips", "StoreTips"};

class DeveloperMUnderAHoldTest : public KeyboardTest, public testing::WithParamInterface<Hold> {};

TEST_P(DeveloperMUnderAHoldTest, OnlyAddsTheMoney) {
    const Hold hold = GetParam();
    configure(hold == newGameTips || hold == storeTips, true);
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    switch (hold) {
    case quitQuestion:
    case mainMenuQuestion:
        escape();
        clickOption(game.mainMenu, hold == quitQuestion ? 2 : 1);
        ASSERT_EQ(tutorialState(), hold == quitQuestion ? 27 : 30);
        break;
    case newGameTips:
        ASSERT_NE(game.tipsDialog, nullptr);
        break;
    case storeTips:
        ASSERT_NO_FATAL_FAILURE(closeTips());
        ASSERT_NO_FATAL_FAILURE(winIntoTheNextLevel());
        ASSERT_NE(game.tipsDialog, nullptr);
        break;
    }
    const int cash = game.cash;
    const int seconds = game.hud->getSecondsLeft();
    type("m");
    EXPECT_EQ(game.cash, cash + 10000);
    EXPECT_TRUE(game.paused);
    advance(2000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds);
}

INSTANTIATE_TEST_SUITE_P(Holds, DeveloperMUnderAHoldTest,
                         testing::Values(quitQuestion, mainMenuQuestion, newGameTips, storeTips),
                         [](const testing::TestParamInfo<Hold>& info) { return std::string(holdNames[info.param]); });

TEST_F(KeyboardTest, DeveloperDSaysDumpedOnlyWhenTheDumpWasWritten) {
    playWithDeveloperKeys(true);
    // A folder of that name, with something in it, cannot be replaced by the dump.
    std::filesystem::create_directories("dumpedLevelData.xml/inside");
    type("d");
    EXPECT_FALSE(app().messageLabel->isVisible());
    EXPECT_NE(app().messageText, u"Dumped");
}

TEST_F(KeyboardTest, DeveloperGMakesNoSecondDog) {
    playWithDeveloperKeys(true);
    Application& game = app();
    type("g");
    Dog* dog = game.dog;
    Sprite* bone = game.bone;
    ASSERT_NE(dog, nullptr);
    dog->setPosition(300.0f, 300.0f);
    type("g");
    EXPECT_EQ(game.dog, dog);
    EXPECT_EQ(game.bone, bone);
    EXPECT_FLOAT_EQ(game.dog->getX(), 300.0f);
}

// The dog the key puts on the pasture is the one dog: the bar sells no second one.
TEST_F(KeyboardTest, DeveloperGTakesTheDogOffTheBar) {
    playWithDeveloperKeys(true);
    Application& game = app();
    game.hud->nextLevel();
    game.hud->nextLevel();
    game.refreshCash();
    const int dogOption = 6;
    ASSERT_TRUE(game.buyToolbar->getOption(dogOption)->enabled);
    type("g");
    ASSERT_NE(game.dog, nullptr);
    EXPECT_FALSE(game.buyToolbar->getOption(dogOption)->enabled);
}

TEST_F(KeyboardTest, DeveloperURemovesTheOldestFenceUntilNoneIsLeft) {
    playWithDeveloperKeys(true);
    Application& game = app();
    Fence* first = placeFence(300, 300);
    Fence* second = placeFence(500, 300);
    type("u");
    ASSERT_EQ(game.fences.size(), 1u);
    EXPECT_EQ(game.fences.front(), second);
    EXPECT_NE(game.fences.front(), first);
    type("U");
    EXPECT_TRUE(game.fences.empty());
    type("u");
    EXPECT_TRUE(game.fences.empty());
}

TEST_F(KeyboardTest, DeveloperLMovesATutorialOnAndNothingWithout) {
    playWithDeveloperKeys(true);
    Application& game = app();
    type("l");
    EXPECT_EQ(game.tutorial, nullptr);
    game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
    game.tutorial->setState(8);
    type("l");
    EXPECT_EQ(tutorialState(), 9);
    // Past the last state there is nothing further. (State 40 stands for a saved game to load,
    // which the next pass would carry out: the key is handed over directly.)
    game.tutorial->setState(40);
    game.onChar('l');
    EXPECT_EQ(tutorialState(), 40);
    game.tutorial->setState(8);
}

TEST_F(KeyboardTest, DeveloperTThenYGive590SecondsMore) {
    playWithDeveloperKeys(true);
    const int before = app().hud->getSecondsLeft();
    type("t");
    type("y");
    EXPECT_EQ(app().hud->getSecondsLeft(), before + 590);
}

TEST_F(KeyboardTest, DeveloperFSwitchesTheFenceCursorsBetweenWoodAndMetal) {
    playWithDeveloperKeys(true);
    Application& game = app();
    const auto woodHorizontal = game.fenceHorizontalCursor->getTexture();
    const auto woodVertical = game.fenceVerticalCursor->getTexture();
    type("f");
    EXPECT_TRUE(game.metalFences);
    EXPECT_NE(game.fenceHorizontalCursor->getTexture(), woodHorizontal);
    EXPECT_NE(game.fenceVerticalCursor->getTexture(), woodVertical);
    type("F");
    EXPECT_FALSE(game.metalFences);
    EXPECT_EQ(game.fenceHorizontalCursor->getTexture(), woodHorizontal);
    EXPECT_EQ(game.fenceVerticalCursor->getTexture(), woodVertical);
}

}  // namespace

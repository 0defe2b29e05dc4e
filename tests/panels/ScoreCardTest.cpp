// The score card: its lines, revealed one by one, the tip for the level, and Continue.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/panels/ScoreCard.h"
#include "platform/testing.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;
using fixtures::errorOf;

// Builds score cards from a level, a cash sum and a goal, then reads them back through PanelProbe.
// A test that needs a certain tip writes the tips file and scripts the random draw first, then
// calls make, then steps the card with tick or lays it out with frame. The fixture owns a single
// card, so a reference from an earlier make is dead after the next one.
class ScoreCardTest : public PanelTest {
protected:
    // The base fixture is torn down after this body, so the card goes while the engine it was
    // given still exists.
    ~ScoreCardTest() override { card.reset(); }

    ScoreCard& make(int level, int cash, int goal) {
        BitmapFont* heading =
            engine->addFont("fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx");
        // Assigning alone would build the new card while the old one still stood on the same
        // engine.
        card.reset();
        card = std::make_unique<ScoreCard>(engine.get(), heading, bodyFont(), level, cash, goal);
        return *card;
    }
    // Has to run before make, because the tip is chosen while the card is being built.
    void writeTips(const std::u16string& text) { scratch.write("data/en/tips.txt", fixtures::utf16(text)); }

    std::unique_ptr<ScoreCard> card;
};

TEST_F(ScoreCardTest, LinesShowCashGoalAndWhatRemains) {
    struct Case {
        int level;
        int cash;
        int goal;
        std::u16string texts;
    };
    // The total is cash less goal, 1234 - 1000 = 234, and a shortfall puts its minus after the
    // dollar sign: 900 - 1000 gives $-100. The goal has its minus in front, even at zero.
    const std::vector<Case> cases = {
        {3, 1234, 1000, u"Level |3|Cash:|$1234|Goal:|-$1000|Total:|$234|Tip:"},
        // A level ended by the developer's key below its goal.
        {7, 900, 1000, u"Level |7|Cash:|$900|Goal:|-$1000|Total:|$-100|Tip:"},
        {12, 0, 0, u"Level |12|Cash:|$0|Goal:|-$0|Total:|$0|Tip:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        make(c.level, c.cash, c.goal);
        EXPECT_EQ(P::texts(*card), c.texts);
    }

    // Each value ends at the right edge of its line.
    for (int i = 0; i < 29; ++i)
        card->tick();
    frame();
    EXPECT_EQ(P::levelValue(*card)->getEndX(), 475);
    // The card left from the loop is the last case, so $0 and -$0 differ in width and still have
    // to share one right edge.
    for (TextSprite* value : {P::cashValue(*card), P::goalValue(*card), P::totalValue(*card)})
        EXPECT_EQ(value->getEndX(), 645);
}

TEST_F(ScoreCardTest, LinesAppearOneByOneEveryFourSteps) {
    make(2, 1500, 1000);
    ScoreCard& shown = *card;
    for (TextSprite* label : {P::levelCaption(shown), P::tipCaption(shown), P::tipLabel(shown)})
        EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(P::continueMenu(shown).isVisible());

    struct Reveal {
        const char* name;
        int step;
        bool (*visible)(ScoreCard&);
    };
    // The nth reveal comes at step 4n + 1, from 5 for the first to 29 for the seventh; the goal
    // and its underline share step 21.
    const std::vector<Reveal> reveals = {
        {"level", 5, [](ScoreCard& c) { return P::levelValue(c)->isVisible(); }},
        {"cash caption", 9, [](ScoreCard& c) { return P::cashCaption(c)->isVisible(); }},
        {"cash", 13, [](ScoreCard& c) { return P::cashValue(c)->isVisible(); }},
        {"goal caption", 17, [](ScoreCard& c) { return P::goalCaption(c)->isVisible(); }},
        {"goal", 21, [](ScoreCard& c) { return P::goalValue(c)->isVisible(); }},
        {"underline", 21, [](ScoreCard& c) { return P::underline(c)->isVisible(); }},
        {"total caption", 25, [](ScoreCard& c) { return P::totalCaption(c)->isVisible(); }},
        {"total", 29, [](ScoreCard& c) { return P::totalValue(c)->isVisible(); }},
    };
    // Step 0 is checked before any tick, and the long run past 29 shows that no line disappears
    // again.
    for (int step = 0; step <= 1200; ++step) {
        if (step > 0)
            card->tick();
        for (const Reveal& reveal : reveals)
            ASSERT_EQ(reveal.visible(shown), step >= reveal.step) << reveal.name << " after " << step;
    }
}

TEST_F(ScoreCardTest, TipOfTheFirstTwoLevelsIsOneOfTheFirstSix) {
    std::u16string twenty;
    // Each line ends in a break, the last too, so the file holds twenty tips and an empty
    // twenty-first line.
    for (int i = 1; i <= 20; ++i)
        twenty += u"Tip " + std::u16string(1, u'A' + i - 1) + u"\r\n";
    struct Case {
        const char* name;
        std::u16string file;
        int level;
        int draw;
        std::u16string tip;
    };
    // The rows agree with an index of draw * count / 32768, rounded down. Levels 1 and 2 count
    // six: 32767 gives 5, Tip F, which lies past the end of a three-line file. Level 3 counts all
    // 21 lines: 31130 gives 19, Tip T, and 32767 gives 20, the empty line.
    const std::vector<Case> cases = {
        {"first line", twenty, 1, 0, u"Tip A"},
        {"level 2 stops at the sixth", twenty, 2, 32767, u"Tip F"},
        {"level 3 reaches the last", twenty, 3, 31130, u"Tip T"},
        {"level 3 reaches the empty line after the last", twenty, 3, 32767, u""},
        {"a short file read past its end", u"One\r\nTwo\r\nThree", 1, 32767, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTips(c.file);
        platform::testing::scriptRandom({c.draw});
        make(c.level, 1000, 500);
        // Nothing left over means the card really used the scripted draw.
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        EXPECT_EQ(P::tip(*card), c.tip);
    }

    card.reset();
    std::filesystem::remove("data/en/tips.txt");
    EXPECT_EQ(errorOf([&] { make(3, 1000, 500); }), "Could not open tips file");
}

TEST_F(ScoreCardTest, OnlyAPressOnContinueEndsTheCard) {
    make(1, 800, 500);
    // The button's middle is read below, so a frame has to lay the menu out first; no tick runs in
    // this test.
    frame();
    bool activated = false;
    EXPECT_FALSE(card->hitContinue(10, 10, &activated));
    Menu& button = P::continueMenu(*card);
    EXPECT_EQ(button.getX(), 455);
    EXPECT_EQ(button.getY(), 432);
    // Continue works before every line is shown.
    EXPECT_TRUE(card->hitContinue(middleX(button, 0), middleY(button, 0), &activated));
}

}  // namespace

/*
 * Checks how one level is chosen at random from a group, and how the played flags keep layouts
 * from repeating until a round is used up. Small documents are built in memory, the random draws
 * are scripted where the outcome matters, and the id of the chosen element shows which index was
 * picked. The flags belong to the Application, so a test sets or clears them itself where earlier
 * picks would count.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "tests/levels/LevelsFixture.h"

namespace {

namespace testing_ = platform::testing;

// A document with one group of n levels, each carrying its index as "id".
std::string groupOf(int n, const std::string& name = "AdvancedLevels") {
    std::string xml = "<" + name + ">";
    for (int i = 0; i < n; ++i)
        xml += "<level id=\"" + std::to_string(i) + "\"/>";
    return xml + "</" + name + ">";
}

class LevelPickTest : public LevelsTest {
protected:
    // The element belongs to the fixture's document, so the next call makes earlier pointers
    // invalid.
    tinyxml2::XMLElement* group(const std::string& xml) {
        document.Clear();
        EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
        return document.FirstChildElement();
    }

    // Turns the choice into a number: the level's id, -1 for an element without one, -2 when no
    // element came back.
    int pick(tinyxml2::XMLElement* levels, bool mark) {
        tinyxml2::XMLElement* level = app().pickLevelNode(levels, mark);
        return level ? level->IntAttribute("id", -1) : -2;
    }

    int playedCount() {
        int count = 0;
        for (bool played : app().playedLevels)
            count += played;
        return count;
    }

    // The second of each pair of draws is the one used.
    static std::vector<int> draws(std::initializer_list<int> used) {
        // Each wanted value is preceded by a filler, so {0, 8000} becomes 99, 0, 99, 8000.
        std::vector<int> values;
        for (int value : used) {
            values.push_back(99);
            values.push_back(value);
        }
        return values;
    }

    tinyxml2::XMLDocument document;
};

TEST_F(LevelPickTest, EveryAdvancedLayoutOnceARound) {
    tinyxml2::XMLElement* advanced = group(groupOf(advancedLevelCount));
    // A set drops repeats, so 27 entries after 27 picks mean that no layout came twice.
    std::set<int> picked;
    for (int i = 0; i < advancedLevelCount; ++i)
        picked.insert(pick(advanced, true));
    EXPECT_EQ(picked.size(), 27u);
    EXPECT_EQ(picked.count(-1) + picked.count(-2), 0u);
    EXPECT_EQ(playedCount(), 27);

    // The 28th starts a new round: only its own layout is marked.
    int next = pick(advanced, true);
    EXPECT_EQ(playedCount(), 1);
    EXPECT_TRUE(app().playedLevels[next]);
}

TEST_F(LevelPickTest, TheSecondOfTwoDrawsChooses) {
    struct Case {
        int count;
        int draw;
        int expected;
    };
    // The index is draw * count / 32768 with the fraction dropped. For 27 levels, 16384 gives 13.5
    // and so 13; for 5 levels, 6553 gives just under 1 and so 0, while 6554 gives just over 1. The
    // largest draw, 32767, still stays on the last index.
    for (const Case& c : {Case{27, 0, 0}, Case{27, 32767, 26}, Case{27, 16384, 13}, Case{5, 6553, 0},
                          Case{5, 6554, 1}, Case{1, 32767, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " levels, draw " + std::to_string(c.draw));
        // A flag left by an earlier case would force a second draw that the script does not hold.
        app().playedLevels.fill(false);
        tinyxml2::XMLElement* levels = group(groupOf(c.count));
        testing_::scriptRandom(draws({c.draw}));
        EXPECT_EQ(pick(levels, false), c.expected);
        EXPECT_EQ(testing_::scriptedRandomLeft(), 0u);
    }
}

TEST_F(LevelPickTest, IntroductoryPicksSkipPlayedIndexesAndMarkNothing) {
    // Leaves index 4 as the only free one in a group of five.
    for (int k : {0, 1, 2, 3})
        app().playedLevels[k] = true;
    tinyxml2::XMLElement* intro = group(groupOf(5, "SheepOnlyIntroLevels"));
    // Index 0 and index 1 are drawn first and drawn again.
    testing_::scriptRandom(draws({0, 8000, 32767}));
    EXPECT_EQ(pick(intro, false), 4);
    EXPECT_EQ(testing_::scriptedRandomLeft(), 0u);
    // Still the four flags set above: the pick of index 4 added none.
    EXPECT_EQ(playedCount(), 4);
}

TEST_F(LevelPickTest, OnlyElementsAreLevels) {
    // Five child nodes but only two levels. Over two levels 16383 falls just below 1 and 16384
    // exactly on it; counting all five nodes would give other indexes.
    tinyxml2::XMLElement* levels =
        group("<AdvancedLevels><!-- first --><level id=\"0\"/>between<level id=\"1\"/><!-- last --></AdvancedLevels>");
    testing_::scriptRandom(draws({16383, 16384}));
    EXPECT_EQ(pick(levels, true), 0);
    EXPECT_EQ(pick(levels, true), 1);
    EXPECT_EQ(testing_::scriptedRandomLeft(), 0u);
}

TEST_F(LevelPickTest, AGroupLargerThanTheFlagsMarksOnlyWhatItHasFlagsFor) {
    tinyxml2::XMLElement* levels = group(groupOf(30));
    // Of 30 levels, 32767 picks index 29, which has no flag to set, and 0 picks index 0, which has
    // one.
    testing_::scriptRandom(draws({32767, 0}));
    EXPECT_EQ(pick(levels, true), 29);
    EXPECT_EQ(playedCount(), 0);
    EXPECT_EQ(pick(levels, true), 0);
    EXPECT_EQ(playedCount(), 1);
}

TEST_F(LevelPickTest, AGroupWhoseLevelsAreAllMarkedStartsANewRound) {
    // The advanced round marked the introductory group's three indexes; others are still free.
    for (int k : {0, 1, 2, 10})
        app().playedLevels[k] = true;
    // All three indexes of this group are taken, so drawing again could never find a free one. The
    // flags are cleared instead, index 10 among them, and as this pick marks nothing the count
    // ends at 0.
    tinyxml2::XMLElement* intro = group(groupOf(3, "SheepAndPigIntroLevels"));
    testing_::scriptRandom(draws({0}));
    EXPECT_EQ(pick(intro, false), 0);
    EXPECT_EQ(playedCount(), 0);
}

TEST_F(LevelPickTest, NoLevelsToPickFrom) {
    for (const char* xml : {"<AdvancedLevels/>", "<AdvancedLevels><!-- none -->text</AdvancedLevels>"}) {
        SCOPED_TRACE(xml);
        tinyxml2::XMLElement* levels = group(xml);
        try {
            app().pickLevelNode(levels, true);
            ADD_FAILURE() << "picked a level";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unable to load level data.");
        }
    }
    // A missing group is refused in the same way as an empty one.
    EXPECT_THROW(app().pickLevelNode(nullptr, false), std::runtime_error);
}

// Unlike the choice of a level, this count takes in comments and text: "mixed" has a comment, two
// elements and a text, so 4. It needs no running game, and a null element counts 0.
TEST(ChildCountTest, CountsChildNodesOfEveryKind) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<level time=\"1\"><sheep/><pig/><mud/><mud_big/><fence/></level>"
                             "<mixed><!-- c --><a/>text<b/></mixed><empty/>"),
              tinyxml2::XML_SUCCESS);
    EXPECT_EQ(childCount(document.FirstChildElement("level")), 5);
    EXPECT_EQ(childCount(document.FirstChildElement("mixed")), 4);
    EXPECT_EQ(childCount(document.FirstChildElement("empty")), 0);
    EXPECT_EQ(childCount(nullptr), 0);
}

}  // namespace

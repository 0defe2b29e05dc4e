/*
 * Checks how a level's goal is read from data/goals.txt by level index, and which error is thrown
 * when it cannot be. Each test writes the file anew and asks readGoal directly, without loading a
 * level.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/levels/LevelsFixture.h"

namespace {

class GoalTest : public LevelsTest {
protected:
    void writeGoals(const std::string& text) { scratch.write("data/goals.txt", text); }

    // Gives the text of the error thrown for index n, or "" when a goal was read.
    std::string errorOf(int n) {
        try {
            app().readGoal(n);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(GoalTest, GoalsByLevelIndex) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<int> goals;  // for the indexes 0, 1, ...
    };
    // 204 characters that must count as a single line: were it split, index 1 would not give 400.
    const std::string longLine = "300" + std::string(200, ' ') + "x";
    for (const Case& c : std::vector<Case>{
             {"CR LF, stopped by an empty line", "1000\r\n1200\r\n\r\n5000\r\n", {1000, 1200, 1200, 1200}},
             {"LF only, no end of the last line", "500\n650\n800", {500, 650, 800, 800, 800}},
             {"a long line is one line", longLine + "\r\n400\r\n", {300, 400, 400}},
             {"text after the number", "  750 dollars\r\nabout 900\r\n+20\r\n-5\r\n", {750, 0, 20, -5}},
             {"an empty first line", "\r\n1000\r\n", {0, 0}},
             {"an empty file", "", {0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        writeGoals(c.file);
        // Indexes past the last goal repeat it, so {500, 650, 800} gives 800 for index 3 and 4 as
        // well.
        for (std::size_t n = 0; n < c.goals.size(); ++n)
            EXPECT_EQ(app().readGoal(static_cast<int>(n)), c.goals[n]) << "index " << n;
    }
}

TEST_F(GoalTest, GoalsThatCannotBeRead) {
    std::filesystem::remove("data/goals.txt");
    EXPECT_EQ(errorOf(0), "Could not open goals file");

    // Too large for a 32-bit int, which ends at 2147483647.
    writeGoals("99999999999\r\n");
    EXPECT_EQ(errorOf(0), "Unable to load goal from goal file.");

    std::filesystem::remove("data/goals.txt");
    // A directory in the file's place gives the reading error, not the opening one.
    std::filesystem::create_directories("data/goals.txt");
    EXPECT_EQ(errorOf(0), "Unable to load goal from goal file.");
}

}  // namespace

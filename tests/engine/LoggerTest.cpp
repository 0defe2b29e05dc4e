/*
 * Checks what Logger leaves on disk, in a scratch directory and with the clock held at 987 so that
 * whole files can be compared. Constructing a logger removes the old file, and text is written
 * only after enable. A record is the tick count, a colon and a space, the text and a newline.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Logger.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

class LoggerTest : public ScratchTest {
protected:
    LoggerTest() { platform::testing::useFakeClock(987); }
};

TEST_F(LoggerTest, StartingDeletesTheOldLogAndWritesNothingWhileOff) {
    scratch.write("log.txt", "old run\n");
    Logger log("log.txt");
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
    log.log("Beginning rendering.");
    EXPECT_FALSE(log.isEnabled());
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
}

TEST_F(LoggerTest, LinesCarryTheTickCountInOrder) {
    Logger log("log.txt");
    log.enable();
    log.log("Beginning rendering.");
    log.log("");
    platform::testing::advanceClock(13);
    log.log(std::string("two\nlines"));
    // The string holds 8 characters with a zero after "cut". The record stops at that zero, as a C
    // string would.
    log.log(std::string("cut\0here", 8));
    EXPECT_EQ(scratch.read("log.txt"), "987: Beginning rendering.\n987: \n1000: two\nlines\n1000: cut\n");
}

TEST_F(LoggerTest, EnablingIsForTheRestOfTheRun) {
    Logger log("log.txt");
    log.enable();
    log.enable();
    EXPECT_TRUE(log.isEnabled());
}

TEST_F(LoggerTest, AnUnwritableLogIsIgnored) {
    // A folder where the log should be: no line can be written, and the game goes on.
    Logger log("log.txt");
    log.enable();
    // Created after the logger, whose constructor deletes what stands at that path.
    std::filesystem::create_directory("log.txt");
    log.log("lost");
    EXPECT_TRUE(std::filesystem::is_directory("log.txt"));
}

}  // namespace

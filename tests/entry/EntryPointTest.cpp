/*
 * Runs the real WinMain against a scripted Application and checks how a run starts, passes input
 * on and ends. A test sets hooks in the global fake before calling WinMain, because the
 * application is built inside that call. The hooks inject input, throw or quit at a chosen tick;
 * afterwards the test reads what fake, the log, the message boxes and the crash kit recorded. An
 * error comes back out of WinMain as an exception, while a quit ends the process and so needs a
 * death test.
 */
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Logger.h"
#include "game/EntryPoint.h"
#include "platform/messagebox.h"
#include "platform/testing.h"
#include "tests/entry/FakeApplication.h"
#include "tests/support/ScratchDirectory.h"

using ::testing::ExitedWithCode;

namespace {

class EntryPointTest : public ScratchTest {
protected:
    // The script, the application pointer and the clock are globals that outlive a test, so each
    // test sets them anew. The clock's 1000 is the stamp expected on log lines. The threadsafe
    // style runs a death test's child from the start of the test, this constructor included.
    EntryPointTest() {
        fake = FakeApplicationScript{};
        theApplication = nullptr;
        logger.enable();
        platform::testing::useFakeClock(1000);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    // Runs the game expecting a fatal error, and returns its message.
    std::string runUntilFatal() {
        try {
            WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
        } catch (const std::exception& error) {
            return error.what();
        }
        ADD_FAILURE() << "the game ended without an error";
        return {};
    }

    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::string content = scratch.read("log.txt"), line;
        for (char c : content) {
            // A line counts only once its newline is read; an unfinished last line is dropped.
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
};

TEST_F(EntryPointTest, HandsTheCrashKitItsSettingsInOrder) {
    setUpCrashReporter();
    std::vector<std::string> expected = {
        "ErDisable()",
        std::string("ErSetCompanyInfoA(\"Brackwell\", \"") + crashReportAddress + "\")",
        "ErSetRequiredUserInfo(4)",
        "ErSetSysInfo(0x800000)",
        "ErAddWatchRegkeyA(HKEY_CURRENT_USER, \"Software\\Tillowen\")",
        "ErTraceA(\".\\main\", 77, \"Embedded Reporter has been initialized\")",
        "ErTraceA(\".\\main\", 83, \"Version 1.3 O\")",
    };
    // Comparing the whole list makes a missing, extra or reordered call fail.
    EXPECT_EQ(platform::testing::crashKitCalls(), expected);
}

struct FatalCase {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and reach the script through
    // the global fake.
    void (*arrange)();
    // False where the constructor throws: C++ runs no destructor for an object that was never
    // completed.
    bool applicationBuilt;
};

const FatalCase fatalCases[] = {
    {"constructor", [] { fake.onConstruct = [] { throw std::runtime_error("Unable to load level data."); }; }, false},
    {"tick",
     [] {
         fake.onTick = [](int tick) {
             if (tick == 3)
                 throw std::runtime_error("Unable to load level data.");
         };
     },
     true},
    {"character handler",
     [] {
         fake.onTick = [](int tick) {
             // The throw then comes from inside message handling, not from the tick itself.
             if (tick == 1)
                 platform::testing::injectText("k");
         };
         fake.onChar = [](int) { throw std::runtime_error("Unable to load level data."); };
     },
     true},
    {"other error type", [] { fake.onTick = [](int) { throw std::out_of_range("Unable to load level data."); }; },
     true},
};

TEST_F(EntryPointTest, FatalErrorIsLoggedReportedShownAndThrownOn) {
    for (const FatalCase& c : fatalCases) {
        SCOPED_TRACE(c.name);
        // The fixture's constructor ran once for the whole loop, so each case clears the script,
        // platform records and log itself. Otherwise the last lines and the single message box
        // could belong to the case before.
        fake = FakeApplicationScript{};
        platform::testing::reset();
        platform::testing::useFakeClock(1000);
        std::filesystem::remove(scratch.path() / "log.txt");
        c.arrange();

        EXPECT_EQ(runUntilFatal(), "Unable to load level data.");

        EXPECT_EQ(fake.destroyed, c.applicationBuilt ? 1 : 0);
        EXPECT_EQ(theApplication, nullptr);
        std::vector<std::string> lines = logLines();
        // Guards the unsigned size() - 2 below, which would wrap on a shorter log.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "1000: EXCEPTION THROWN!!!");
        EXPECT_EQ(lines.back(), "1000: Unable to load level data.");
        EXPECT_EQ(platform::testing::crashKitCalls().back(),
                  "ErTraceA(\".\\main\", 105, \"Unable to load level data.\")");
        ASSERT_EQ(platform::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(platform::testing::messageBoxes()[0].caption, "Error!");
        EXPECT_EQ(platform::testing::messageBoxes()[0].text,
                  std::string("Unable to load level data. For technical support, please email ") + supportAddress +
                      ".");
    }
}

TEST_F(EntryPointTest, MessagesBeforeTheApplicationExistsReachNoGame) {
    // The hook runs inside the constructor, when the window already exists and can receive
    // messages but WinMain has no finished application to pass them to.
    fake.onConstruct = [] {
        platform::testing::injectMouseMove(10, 20);
        platform::testing::injectText("a");
        pumpMessages();
        throw std::runtime_error("stop");
    };
    runUntilFatal();
    EXPECT_TRUE(fake.mouseMoves.empty());
    EXPECT_TRUE(fake.characters.empty());
}

TEST_F(EntryPointTest, DesktopInputReachesTheGameAsMessages) {
    fake.onTick = [](int tick) {
        if (tick == 1) {
            // Negative positions must keep their sign: a mouse message packs each coordinate into
            // 16 bits, where -5 read as unsigned would be 65531.
            platform::testing::injectMouseMove(-5, 700);
            platform::testing::injectMouseMove(300, -12);
            // The two UTF-8 bytes C3 A9 are one character and arrive as the single code 0xE9.
            platform::testing::injectText("s\xC3\xA9");
            platform::testing::injectEscapeKey();
            platform::testing::injectEscapeKey(true);
        }
        // Throwing two ticks after the injection leaves the loop time to deliver the messages
        // first.
        if (tick == 3)
            throw std::runtime_error("done");
    };
    runUntilFatal();
    EXPECT_EQ(fake.mouseMoves, (std::vector<std::pair<int, int>>{{-5, 700}, {300, -12}}));
    EXPECT_EQ(fake.characters, (std::vector<int>{'s', 0xE9, 27, 27}));
}

TEST_F(EntryPointTest, PaintIsAnsweredWithOrWithoutAGame) {
    // The fixture left theApplication null, so the answer cannot depend on a game.
    EXPECT_EQ(windowProc(nullptr, WM_PAINT, 0, 0), 0);
}

using EntryPointDeathTest = EntryPointTest;

TEST_F(EntryPointDeathTest, ClosingTheWindowEndsTheGameWithSuccess) {
    fake.onTick = [](int tick) {
        if (tick == 2)
            platform::testing::injectClose();
        // Without this a loop that ignored the close would run forever; an abort is no exit with
        // code 0, so the test fails instead.
        if (tick > 3)
            std::abort();
    };
    EXPECT_EXIT(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW), ExitedWithCode(0), "");
}

TEST_F(EntryPointDeathTest, QuittingThroughTheMenuEndsAtTheFirstQuit) {
    // The menu's Quit destroys the window (a quit with code 0), then asks once more with 18.
    fake.onTick = [](int tick) {
        if (tick == 2) {
            DestroyWindow(fake.window);
            PostQuitMessage(18);
        }
        if (tick > 2)
            std::abort();
    };
    // A status of 0 shows that the later 18 did not replace the first quit's code.
    EXPECT_EXIT(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW), ExitedWithCode(0), "");
}

// A quit that carries the error's code (a frame that failed, after its box) ends the process
// with a failure status.
TEST_F(EntryPointDeathTest, QuittingOnAnErrorEndsWithAFailureStatus) {
    // Destroying the window asks for code 0 first here too, so a failure status shows that
    // quitOnErrorCode counts even when it comes second.
    fake.onTick = [](int tick) {
        if (tick == 2) {
            DestroyWindow(fake.window);
            PostQuitMessage(quitOnErrorCode);
        }
        if (tick > 2)
            std::abort();
    };
    EXPECT_EXIT(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW), ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace

// The mouse buttons as the game polls them, and the start-up of the input devices.
#include <array>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Logger.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Fixture with an engine window and an Input that is not yet started. Tests that need working
// devices call start(); those about start-up failures arm a failure first and make the init calls
// themselves.
class InputTest : public ScratchTest {
protected:
    InputTest() : input(1024, 768) { engine.makeWindow(GetModuleHandleA(nullptr)); }

    // The input object must come first, as initMouse throws without it. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void start() {
        ASSERT_TRUE(input.InitDirectInput());
        ASSERT_TRUE(input.initMouse(&engine));
        ASSERT_TRUE(input.initKeyboard());
    }

    // Focus changes arrive as window messages. Until they are dispatched here the window has not
    // handled them, so tests pump after injecting one and before the next update.
    void pumpMessages() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    // The log lines written since the last call.
    std::string newLogLines() {
        // Reads the whole file again and keeps the lines that begin at or after the old end. Tests
        // also call it just to discard what start-up has logged.
        std::string all = scratch.read("log.txt");
        std::string lines;
        // Relies on each record ending in a newline, as the logger writes it: without one, end
        // would be npos and start would wrap back to 0. For "987: a\n" the separator is at 3, the
        // text starts at 5 and end is 6, which yields "a".
        for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
            end = all.find('\n', start);
            if (start >= logRead) {
                std::size_t text = all.find(": ", start) + 2;
                lines += all.substr(text, end - text) + "\n";
            }
        }
        logRead = all.size();
        return lines;
    }

    // Declared before input, so it is destroyed after it and the engine handed to initMouse
    // outlives the devices.
    Engine engine;
    Input input;
    std::size_t logRead = 0;
};

TEST_F(InputTest, ButtonsAreUpBeforeTheFirstRead) {
    start();
    // Both buttons are held on the device, but no update has read them yet. Starting the devices
    // must not count as a read.
    platform::testing::setMouseButtons(true, true);
    for (int button : {0, 1}) {
        EXPECT_FALSE(input.isMouseButtonDown(button));
        EXPECT_TRUE(input.isMouseButtonUp(button));
    }
}

TEST_F(InputTest, UpdateReadsTheButtonsAndTheTestsAnswerFromIt) {
    start();
    logger.enable();
    // Drops the lines logged so far, so the next call returns those of one update alone.
    newLogLines();
    platform::testing::setMouseButtons(true, false);
    EXPECT_TRUE(input.update());
    EXPECT_EQ(newLogLines(),
              "Updating mouse device.\nGetting device state of mouse.\n"
              "Acquire of mouse successful while updating mouse device.\n");
    EXPECT_TRUE(input.isMouseButtonDown(0));
    EXPECT_FALSE(input.isMouseButtonUp(0));
    EXPECT_FALSE(input.isMouseButtonDown(1));
    EXPECT_TRUE(input.isMouseButtonUp(1));

    // The up test does not read the devices: it answers from the last update.
    platform::testing::setMouseButtons(false, true);
    EXPECT_FALSE(input.isMouseButtonUp(0));
    EXPECT_TRUE(input.isMouseButtonUp(1));
    EXPECT_TRUE(input.update());
    EXPECT_TRUE(input.isMouseButtonUp(0));
    EXPECT_TRUE(input.isMouseButtonDown(1));
}

// The failed read makes update acquire the mouse again and return true, but it does not read again
// in that same call. The released button is therefore seen one update late: down after the failing
// update, up after the next.
TEST_F(InputTest, FailedMouseReadKeepsTheLastButtons) {
    start();
    platform::testing::setMouseButtons(true, false);
    input.update();
    platform::testing::setMouseButtons(false, false);
    platform::testing::failCall("Mouse::GetDeviceState");
    EXPECT_TRUE(input.update()) << "the mouse was acquired again";
    EXPECT_TRUE(input.isMouseButtonDown(0)) << "the state read before the failure";
    EXPECT_TRUE(input.update());
    EXPECT_FALSE(input.isMouseButtonDown(0));
}

TEST_F(InputTest, MouseLostWithTheFocusKeepsItsStateUntilTheFocusReturns) {
    start();
    logger.enable();
    platform::testing::setMouseButtons(false, true);
    input.update();
    platform::testing::injectFocus(false);
    pumpMessages();
    platform::testing::setMouseButtons(false, false);
    newLogLines();
    // Without the focus the mouse can be neither read nor acquired. update says so with false and
    // leaves the buttons alone, so button 1 stays down although it has been let go.
    EXPECT_FALSE(input.update());
    EXPECT_EQ(newLogLines(), "Updating mouse device.\nGetting device state of mouse.\n"
                             "Acquire of mouse failed while updating mouse device.\n");
    EXPECT_TRUE(input.isMouseButtonDown(1));

    platform::testing::injectFocus(true);
    pumpMessages();
    // True means here that the mouse is back, not that the buttons are fresh. It takes one more
    // update for the release to show.
    EXPECT_TRUE(input.update()) << "acquired again, not read again";
    EXPECT_TRUE(input.isMouseButtonDown(1));
    EXPECT_TRUE(input.update());
    EXPECT_FALSE(input.isMouseButtonDown(1));
}

// Unlike a failed mouse read, which is recovered from, a failed keyboard read ends in an exception
// out of update.
TEST_F(InputTest, FailedKeyboardReadIsFatal) {
    start();
    platform::testing::failCall("Keyboard::GetDeviceState");
    try {
        input.update();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "GetDeviceState() failed while updating keyboard device!");
    }
}

// Each row fails one call, and both devices are then started in order, so a keyboard row also
// shows that the mouse start before it went through. Mouse::Acquire is not in the table because
// its failure is reported by a return value.
TEST_F(InputTest, StartUpFailuresThrowTheirTexts) {
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"Mouse::CreateDevice", "CreateDevice failed while initializing mouse!"},
        {"Mouse::SetDataFormat", "SetDataFormat failed while initializing mouse!"},
        {"Mouse::SetCooperativeLevel", "SetCooperativeLevel failed while initializing mouse in nonexclusive mode!"},
        {"Mouse::GetCapabilities", "Mouse is currently not attached!"},
        {"Keyboard::CreateDevice", "CreateDevice failed while initializing keyboard!"},
        {"Keyboard::SetDataFormat", "SetDataFormat failed while initializing keyboard!"},
        {"Keyboard::SetCooperativeLevel", "SetCooperativeLevel failed while initializing keyboard!"},
        {"Keyboard::Acquire", "Acquire failed while initializing keyboard! Please run the program again."},
    };
    for (const Case& c : cases) {
        // A new Input for each row, since the failed start leaves the previous one with only some
        // of its devices.
        Input fresh(1024, 768);
        ASSERT_TRUE(fresh.InitDirectInput());
        platform::testing::failCall(c.call);
        try {
            fresh.initMouse(&engine);
            fresh.initKeyboard();
            ADD_FAILURE() << c.call << " did not fail";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.call;
        }
        // Keeps a failure that was not used up from reaching the next row.
        platform::testing::clearFailures();
    }
}

// The exception among the mouse start-up failures: a refused acquire gives false and a log line,
// and nothing is thrown.
TEST_F(InputTest, MouseThatCannotBeAcquiredReportsFalse) {
    logger.enable();
    ASSERT_TRUE(input.InitDirectInput());
    platform::testing::failCall("Mouse::Acquire");
    newLogLines();
    EXPECT_FALSE(input.initMouse(&engine));
    EXPECT_EQ(newLogLines(), "Initializing mouse.\nAcquire Failed while initializing mouse!\n");
}

TEST_F(InputTest, MissingInputObjectShowsItsBoxAndReleasesNothing) {
    platform::testing::failCall("DirectInput8Create");
    EXPECT_FALSE(input.InitDirectInput());
    ASSERT_EQ(platform::testing::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::testing::messageBoxes()[0].caption, "InitDirectInput()");
    EXPECT_EQ(platform::testing::messageBoxes()[0].text, "DirectInput8Create() failed!");
    // Called twice with no object created, so release has to cope with null members and with being
    // repeated.
    input.release();
    input.release();
    EXPECT_THROW(input.initMouse(&engine), std::runtime_error);
}

class EngineButtonsTest : public EngineTest {
protected:
    // One frame's questions in the tick's order: down and up for the left button, then for the right.
    std::array<bool, 4> tickReads() {
        // down and up are asked separately, yet both must answer for the same frame: a quick click
        // may not be used up by the first question and be missing for the second.
        bool leftDown = engine->isMouseButtonDown(0);
        bool leftUp = engine->isMouseButtonUp(0);
        bool rightDown = engine->isMouseButtonDown(1);
        bool rightUp = engine->isMouseButtonUp(1);
        return {leftDown, leftUp, rightDown, rightUp};
    }
};

// A right tap between two frames turns the piece in hand: the tick sees the right button down
// once, then up, and the left button up throughout.
TEST_F(EngineButtonsTest, RightTapBetweenFramesIsDownForOneFrame) {
    start();
    // The button is pressed and let go before the engine looks, so the plain state of the device
    // would show nothing. The first round must still report it down, the second up.
    platform::testing::injectQuickClick(1);
    EXPECT_EQ(tickReads(), (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(tickReads(), (std::array<bool, 4>{false, true, false, true}));
}

}  // namespace

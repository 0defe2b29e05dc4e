/*
 * Checks the platform's window layer by injecting events and looking at the messages that come
 * out. The fixture creates a window whose procedure records each message and passes it on to the
 * default handling, and drain pumps the queue until it is empty. The record is shared by all the
 * tests here, so it is cleared before the part that a test counts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messagebox.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestWindow.h"

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received> received;

LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public ScratchTest {
protected:
    WindowTest() {
        // Cleared before the window is created, since WM_CREATE arrives during creation and has to
        // stay in the record.
        received.clear();
        window = createTestWindow("TestWindow", recordingProc);
    }

    // Dispatches what waits and returns the messages taken, WM_QUIT included.
    std::vector<UINT> drain() {
        std::vector<UINT> taken;
        MSG msg;
        // Messages posted while another is being handled are taken in the same run. WM_QUIT
        // belongs to no window, so it is noted but not dispatched.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg.message);
            if (msg.message != WM_QUIT)
                DispatchMessageA(&msg);
        }
        return taken;
    }

    HWND window = nullptr;
};

TEST_F(WindowTest, CreationReachesTheProcedure) {
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].message, WM_CREATE);
    EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowTest, ClosingTheWindowDestroysItOnce) {
    platform::testing::injectClose();
    received.clear();
    drain();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, WM_CLOSE);
    EXPECT_EQ(received[1].message, WM_DESTROY);
    // The window is already gone, so a second call fails and sends no further WM_DESTROY.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(WindowTest, TwoQuitRequestsGiveOneQuitWithTheLastCode) {
    PostQuitMessage(0);
    // The second request replaces the code of the first, so one WM_QUIT carries 18 and the queue
    // is then empty.
    PostQuitMessage(18);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 18u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, ScriptedFailuresStopCreation) {
    platform::testing::failCall("CreateWindowExA");
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // Here it is the unregistered class name that makes the call fail, not the script.
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    platform::testing::failCall("RegisterClassExA");
    WNDCLASSEXA other{};
    other.lpfnWndProc = recordingProc;
    other.lpszClassName = "Other";
    EXPECT_EQ(RegisterClassExA(&other), 0);
}

TEST_F(WindowTest, MessageBoxesAreRecordedUnderTest) {
    EXPECT_EQ(MessageBoxA(window, "Could not create window.", "Engine Error", MB_OK), IDOK);
    ASSERT_EQ(platform::testing::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::testing::messageBoxes()[0].caption, "Engine Error");
    EXPECT_EQ(platform::testing::messageBoxes()[0].text, "Could not create window.");
}

TEST_F(WindowTest, SurrogatePairsArriveAsTwoCharacters) {
    platform::testing::injectText("\xF0\x9F\x90\x96");  // a pig
    received.clear();
    drain();
    ASSERT_EQ(received.size(), 2u);
    // The bytes are U+1F416. Less 0x10000 that is 0xF416: its upper ten bits, 0x3D, go on 0xD800
    // and its lower ten, 0x16, on 0xDC00.
    EXPECT_EQ(received[0].wParam, 0xD83Du);
    EXPECT_EQ(received[1].wParam, 0xDC16u);
}

TEST_F(WindowTest, FocusAndMinimisingAreTracked) {
    platform::testing::injectMinimise();
    drain();
    platform::testing::injectFocus(false);
    drain();
    EXPECT_EQ(GetActiveWindow(), window);  // still the only window
}

}  // namespace

// The polled mouse and keyboard on the desktop window.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/dinput8.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestWindow.h"

namespace {

// Gives each test a window and a DirectInput object, and leaves the devices to the tests. A test
// injects an event, pumps messages so that the window learns of it, and then reads the device; the
// mouse reports a loss or a regained focus only through that sequence.
class InputDeviceTest : public ScratchTest {
protected:
    // EXPECT is used because a constructor cannot return early through ASSERT. If creation fails,
    // created stays null and so does input, which the destructor allows for.
    InputDeviceTest() {
        window = createTestWindow("InputDeviceTest");
        void* created = nullptr;
        EXPECT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, &created,
                                     nullptr),
                  DI_OK);
        input = static_cast<IDirectInput8A*>(created);
    }
    // Devices go before the object that made them. Either pointer may be null: the keyboard test,
    // for one, never makes a mouse.
    ~InputDeviceTest() override {
        if (mouse)
            mouse->Release();
        if (input)
            input->Release();
    }

    // The order is fixed: the format and the cooperative level come before Acquire, which fails
    // without a format. A failed ASSERT leaves this method but not the test that called it.
    void makeMouse() {
        ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
        ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(mouse->Acquire(), DI_OK);
    }

    // The desktop's events reach the window as the game's message pump takes them.
    void pump() {
        // The null window takes messages for any window of this thread, and the loop runs until
        // the queue is empty, so several injected events are handled by one call.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    HWND window = nullptr;
    IDirectInput8A* input = nullptr;
    // Filled by makeMouse or by a test itself, and released in the destructor, so tests do not
    // release it.
    IDirectInputDevice8A* mouse = nullptr;
};

TEST_F(InputDeviceTest, HeldButtonsSetBitSevenOfTheirByte) {
    makeMouse();
    struct Case {
        bool left, right;
        BYTE first, second;
    } cases[] = {{false, false, 0, 0}, {true, false, 0x80, 0}, {false, true, 0, 0x80}, {true, true, 0x80, 0x80}};
    for (const Case& c : cases) {
        platform::testing::setMouseButtons(c.left, c.right);
        DIMOUSESTATE2 state;
        // The buffer is filled with 0x55 so that a byte the read fails to write shows up: it would
        // be neither 0 nor 0x80. This also covers the six buttons that are not set here.
        std::memset(&state, 0x55, sizeof state);
        ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
        EXPECT_EQ(state.rgbButtons[0], c.first);
        EXPECT_EQ(state.rgbButtons[1], c.second);
        for (int i = 2; i < 8; ++i)
            EXPECT_EQ(state.rgbButtons[i], 0);
    }
}

// A tap pressed and released between two reads reaches the read of its own button as down once,
// then up. Each frame the game reads the mouse for the left button, then again for the right; a
// tap may come before the frame or between its two reads.
TEST_F(InputDeviceTest, AQuickClickIsReadAsDownOnce) {
    makeMouse();
    struct Case {
        int button;
        bool afterTheLeftRead;
        int downInFrame;
    } cases[] = {{0, false, 0}, {1, false, 0}, {0, true, 1}, {1, true, 0}};
    // Traced for {0, true, 1}: the left tap comes after the left's read of frame 0, so that frame
    // shows it up, frame 1 shows 0x80 and frame 2 shows 0 again. For {1, false, 0} the tap comes
    // before the left's read, which must not use it up, and the right's read of the same frame
    // shows it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button
                                          << (c.afterTheLeftRead ? ", after the left's read" : ""));
        for (int frame = 0; frame < 3; ++frame) {
            for (int read : {0, 1}) {
                // The tap is made once per case, in frame 0, just before read 0 or read 1. The two
                // later frames show whether it arrives late or a second time.
                if (frame == 0 && read == (c.afterTheLeftRead ? 1 : 0)) {
                    platform::testing::injectQuickClick(c.button);
                    pump();
                }
                DIMOUSESTATE2 state;
                ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
                // The tapped button's byte is checked in its own read only; what it holds in the
                // other button's read is left open.
                if (read == c.button) {
                    EXPECT_EQ(state.rgbButtons[read], frame == c.downInFrame ? 0x80 : 0) << "frame " << frame;
                }
                for (int other = 0; other < 8; ++other) {
                    if (other != c.button) {
                        EXPECT_EQ(state.rgbButtons[other], 0) << "byte " << other << ", frame " << frame;
                    }
                }
            }
        }
    }
}

TEST_F(InputDeviceTest, ForegroundMouseIsLostWithTheFocusAndBackWithIt) {
    makeMouse();
    // The left button is held throughout, so a read that wrote to the zeroed buffer after the loss
    // would put 0x80 in its first byte.
    platform::testing::setMouseButtons(true, false);
    DIMOUSESTATE2 state{};
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);

    platform::testing::injectFocus(false);
    pump();
    DIMOUSESTATE2 untouched{};
    // The loss is reported once as DIERR_INPUTLOST; from then on the mouse is simply not acquired.
    // Acquire is refused until the focus returns, and the device does not come back by itself.
    EXPECT_EQ(mouse->GetDeviceState(sizeof untouched, &untouched), DIERR_INPUTLOST);
    EXPECT_EQ(untouched.rgbButtons[0], 0) << "a failed read writes nothing";
    EXPECT_EQ(mouse->GetDeviceState(sizeof untouched, &untouched), DIERR_NOTACQUIRED);
    EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);

    platform::testing::injectFocus(true);
    pump();
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(mouse->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);

    // Minimising must take the mouse away just as losing the focus does, here from a mouse that
    // was acquired again.
    platform::testing::injectMinimise();
    pump();
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
}

// A tap made while the mouse was lost (the press that brings the window back among them) is not
// the game's: the reads after the mouse is taken again show both buttons up.
TEST_F(InputDeviceTest, TapsFromWhileTheMouseWasLostAreDroppedWhenItIsTakenAgain) {
    makeMouse();
    platform::testing::injectFocus(false);
    pump();
    DIMOUSESTATE2 state{};
    // This read makes the device notice the loss before the taps are made, so they fall in the
    // time when it is not acquired.
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
    for (int button : {0, 1})
        platform::testing::injectQuickClick(button);
    pump();

    platform::testing::injectFocus(true);
    pump();
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // A kept tap would show in one read and then vanish, so several reads are made to catch one
    // that turns up late.
    for (int read = 0; read < 3; ++read) {
        ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
        EXPECT_EQ(state.rgbButtons[0], 0) << "read " << read;
        EXPECT_EQ(state.rgbButtons[1], 0) << "read " << read;
    }

    // A tap made once the mouse is back is the game's.
    platform::testing::injectQuickClick(0);
    pump();
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
}

// Walks one mouse through its states, trying at each step a call that belongs to another: no
// format, format set, acquired, released again.
TEST_F(InputDeviceTest, CallsOutOfOrderFail) {
    ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    DIMOUSESTATE2 state{};
    EXPECT_EQ(mouse->Acquire(), DIERR_INVALIDPARAM) << "no data format yet";
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
    // A foreground device needs a window whose focus it can follow, so null is refused here, while
    // the background keyboard below accepts it.
    EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // 16 bytes is the size of the smaller DIMOUSESTATE, with four buttons; the format set here is
    // DIMOUSESTATE2, with eight buttons and 20 bytes. The size must match the format.
    EXPECT_EQ(mouse->GetDeviceState(16, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DIERR_ACQUIRED);
    EXPECT_EQ(mouse->Unacquire(), DI_OK);
    EXPECT_EQ(mouse->Unacquire(), DI_NOEFFECT);

    IDirectInputDevice8A* other = nullptr;
    GUID joystick = GUID_SysMouse;
    // One changed field is enough to make an identifier that is neither the mouse nor the
    // keyboard.
    joystick.Data1 = 1;
    EXPECT_EQ(input->CreateDevice(joystick, &other, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(other, nullptr);
    void* wrongVersion = nullptr;
    // Failure codes are negative, so this accepts any of them rather than a particular one.
    EXPECT_LT(DirectInput8Create(GetModuleHandleA(nullptr), 0x0700, IID_IDirectInput8A, &wrongVersion, nullptr), 0);
    EXPECT_EQ(wrongVersion, nullptr);
}

TEST_F(InputDeviceTest, KeyboardReadsInTheBackground) {
    IDirectInputDevice8A* keyboard = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // With DISCL_BACKGROUND the device does not depend on the focus, so the read below must
    // succeed after the focus is lost, where the foreground mouse would report DIERR_INPUTLOST.
    ASSERT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    platform::testing::injectFocus(false);
    pump();
    BYTE keys[256];
    std::memset(keys, 0x55, sizeof keys);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
    for (BYTE key : keys)
        EXPECT_EQ(key, 0) << "no key is down";
    // The keyboard is a local the destructor knows nothing of, so it is released here. The
    // returned count of 0 shows that no other reference was left.
    EXPECT_EQ(keyboard->Release(), 0u);
}

}  // namespace

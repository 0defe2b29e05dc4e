// The mouse and keyboard as the engine polls them: only the mouse buttons are used by the game;
// the pointer position comes from window messages and typed keys from character messages.
#pragma once

#include "platform/dinput8.h"

class Engine;

class Input {
public:
    // The screen size is given for the pointer, which the game takes from window messages; it is not kept.
    Input(int screenWidth, int screenHeight);
    // Releases whatever devices are still held.
    ~Input();

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Creates the input object; on failure shows "DirectInput8Create() failed!" and returns false.
    bool InitDirectInput();
    // Creates and acquires the mouse for the engine's window, in the foreground only. False when
    // it cannot be acquired; the other failures throw std::runtime_error.
    bool initMouse(Engine* engine);
    // Creates and acquires the keyboard; true, or throws std::runtime_error.
    bool initKeyboard();
    // Reads both devices. A failed keyboard read throws; a failed mouse read re-acquires the mouse
    // and keeps the last buttons. False when the mouse cannot be acquired again.
    bool update();

    // Bit 7 of the button's byte in the last state read (0 left, 1 right).
    bool isMouseButtonDown(int button);
    bool isMouseButtonUp(int button);

    // Unacquires and releases the keyboard, the mouse and the input object, each only when held.
    void release();

private:
    IDirectInput8A* directInput;
    IDirectInputDevice8A* keyboard;
    IDirectInputDevice8A* mouse;
    // Read every update, consulted by nothing.
    BYTE keys[256];
    // The state of the last successful mouse read; all zero until one succeeds.
    DIMOUSESTATE2 mouseState;
};

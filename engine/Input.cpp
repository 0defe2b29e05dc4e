/*
 * Wraps DirectInput for one mouse and one keyboard and keeps the last state read from each.
 * InitDirectInput() has to succeed first, because both device set-ups need its object and throw
 * without it; update() then polls the devices, and the button queries only look at the stored
 * mouse state. The keyboard is mandatory for update(), while a missing or lost mouse merely makes
 * it return false.
 */
#include "engine/Input.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Logger.h"
#include "platform/messagebox.h"
#include "platform/window.h"

// Null pointers let release() skip whatever was never created, and the zeroed mouse state reads as
// no button pressed.
Input::Input(int, int) : directInput(nullptr), keyboard(nullptr), mouse(nullptr), keys{}, mouseState{} {}

Input::~Input() { release(); }

bool Input::InitDirectInput() {
    HRESULT result = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                        reinterpret_cast<void**>(&directInput), nullptr);
    if (FAILED(result)) {
        // Stays null after a failure, which is what initMouse() and initKeyboard() test before
        // creating a device.
        directInput = nullptr;
        MessageBoxA(nullptr, "DirectInput8Create() failed!", "InitDirectInput()", MB_OK);
        return false;
    }
    return true;
}

bool Input::initMouse(Engine* engine) {
    logger.log("Initializing mouse.");
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr)))
        throw std::runtime_error("CreateDevice failed while initializing mouse!");
    if (FAILED(mouse->SetDataFormat(&c_dfDIMouse2)))
        throw std::runtime_error("SetDataFormat failed while initializing mouse!");
    // Foreground access is lost when the window goes to the background, so later reads can fail
    // and update() has to acquire the mouse again.
    if (FAILED(mouse->SetCooperativeLevel(engine ? engine->getWindowHandle() : nullptr,
                                          DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)))
        throw std::runtime_error("SetCooperativeLevel failed while initializing mouse in nonexclusive mode!");
    if (FAILED(mouse->Acquire())) {
        logger.log("Acquire Failed while initializing mouse!");
        // The device stays held here, so update() can still try to acquire it later.
        return false;
    }
    DIDEVCAPS caps{};
    // DirectInput requires the structure's size to be filled in before the call.
    caps.dwSize = sizeof caps;
    mouse->GetCapabilities(&caps);
    if (!(caps.dwFlags & DIDC_ATTACHED))
        throw std::runtime_error("Mouse is currently not attached!");
    return true;
}

bool Input::initKeyboard() {
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr)))
        throw std::runtime_error("CreateDevice failed while initializing keyboard!");
    if (FAILED(keyboard->SetDataFormat(&c_dfDIKeyboard)))
        throw std::runtime_error("SetDataFormat failed while initializing keyboard!");
    if (FAILED(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)))
        throw std::runtime_error("SetCooperativeLevel failed while initializing keyboard!");
    if (FAILED(keyboard->Acquire()))
        throw std::runtime_error("Acquire failed while initializing keyboard! Please run the program again.");
    return true;
}

bool Input::update() {
    logger.log("Updating mouse device.");
    // Read before the mouse: a keyboard failure throws and leaves the mouse state of the previous
    // update in place.
    if (!keyboard || FAILED(keyboard->GetDeviceState(sizeof keys, keys))) {
        logger.log("GetDeviceState() failed while updating keyboard device!");
        throw std::runtime_error("GetDeviceState() failed while updating keyboard device!");
    }
    logger.log("Getting device state of mouse.");
    if (!mouse) {
        logger.log("Acquire of mouse failed while updating mouse device.");
        return false;
    }
    if (FAILED(mouse->GetDeviceState(sizeof mouseState, &mouseState))) {
        // The read is lost; the buttons keep their last state until a read succeeds.
        mouse->Unacquire();
        if (FAILED(mouse->Acquire())) {
            logger.log("Acquire of mouse failed while updating mouse device.");
            return false;
        }
    }
    logger.log("Acquire of mouse successful while updating mouse device.");
    return true;
}

bool Input::isMouseButtonDown(int button) {
    // DIMOUSESTATE2 has eight button bytes, so 0 to 7 are valid; any other index counts as not
    // pressed.
    if (button < 0 || button >= static_cast<int>(sizeof mouseState.rgbButtons))
        return false;
    return (mouseState.rgbButtons[button] & 0x80) != 0;
}

bool Input::isMouseButtonUp(int button) {
    // An index out of range is up, keeping this the exact opposite of isMouseButtonDown().
    if (button < 0 || button >= static_cast<int>(sizeof mouseState.rgbButtons))
        return true;
    return (mouseState.rgbButtons[button] & 0x80) == 0;
}

// The devices go before the object that created them. Each pointer is cleared, so a second call,
// such as the destructor's after an explicit one, does nothing.
void Input::release() {
    if (keyboard) {
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    if (mouse) {
        mouse->Unacquire();
        mouse->Release();
        mouse = nullptr;
    }
    if (directInput) {
        directInput->Release();
        directInput = nullptr;
    }
}

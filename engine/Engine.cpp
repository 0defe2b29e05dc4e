/*
 * Brings up the window, graphics, input and sound, and takes them down again together with the
 * sprites, samples, streams and fonts the engine owns. The constructor starts COM and checks
 * DirectX; init must follow before input or the device is used. Most failures in init leave a
 * message in errorText and return E_FAIL, and displayErrorMessage shows that text after giving the
 * device back. The remaining methods pass on input state, the stored mouse position and the
 * device's condition.
 */
#include "engine/Engine.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/HotSpot.h"
#include "engine/Input.h"
#include "engine/Logger.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "platform/dsound.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "platform/bass.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/d3dx8.h"
#include "platform/dxversion.h"
#include "platform/messagebox.h"
#include "platform/window.h"

namespace {

const char* const directXDownloadPage = PIGS_DIRECTX_DOWNLOAD_PAGE;

}  // namespace

// Orders by layer first, then by y: layer 1 at y 500 comes before layer 2 at y 10. Two sprites
// equal in both compare false either way round, as a strict ordering for std::sort requires.
bool spriteDrawOrderLess(Sprite* a, Sprite* b) {
    if (a->getLayer() != b->getLayer())
        return a->getLayer() < b->getLayer();
    return a->getY() < b->getY();
}

Engine::Engine()
    : width(1024), height(768), soundManager(nullptr), input(nullptr), window(nullptr), instance(nullptr), mouseX(0),
      mouseY(0) {
    logger.log("Constructing Engine");
    CoInitialize(nullptr);
    errorText.clear();
    // The version is tested before init can touch Direct3D. std::exit does not return, so no
    // caller ever holds an engine on a machine that failed the test.
    if (GetDXVersion() < 0x800) {
        std::string text =
            std::string("In order to play Tillowen, you must first install DirectX 8 or higher. To download the latest "
                        "version of DirectX for free, please visit ") +
            directXDownloadPage + ".";
        MessageBoxA(nullptr, text.c_str(), "DirectX 8 required.", MB_OK);
        PostQuitMessage(18);
        // A failure, whatever the old game reported.
        std::exit(EXIT_FAILURE);
    }
}

HRESULT Engine::makeWindow(HINSTANCE instance) {
    logger.log("Making Window");
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = 48;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(109));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "DirectXWindow";
    if (!RegisterClassExA(&windowClass))
        return E_FAIL;
    // A popup window has no frame or caption, so its client area is the full width by height.
    HWND created = CreateWindowExA(WS_EX_APPWINDOW, "DirectXWindow", "Tillowen",
                                   WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width, height,
                                   nullptr, nullptr, instance, nullptr);
    if (!created)
        return E_FAIL;
    ShowWindow(created, SW_SHOW);
    // Set only once creation succeeded. Messages that Windows sends during CreateWindowExA reach
    // windowProc while this member is still null.
    window = created;
    return S_OK;
}

HRESULT Engine::init(HINSTANCE instance) {
    logger.log("Initializing Engine");
    this->instance = instance;
    // The window comes first because graphics, DirectSound and BASS are all given its handle.
    if (FAILED(makeWindow(instance))) {
        logger.log("Could not create window.");
        errorText = "Could not create window.";
        return E_FAIL;
    }
    graphics.setWindow(window, false, width, height);

    logger.log("Initializing Direct3D.");
    if (FAILED(graphics.init())) {
        errorText = graphics.getErrorText();
        return E_FAIL;
    }

    logger.log("Initializing DirectInput.");
    input = new Input(1024, 768);
    if (!input->InitDirectInput()) {
        errorText = "Could not initialize Direct Input";
        return E_FAIL;
    }

    logger.log("Initializing Mouse.");
    // A mouse failure throws instead of returning E_FAIL and leaves errorText untouched, so
    // callers of init must handle both ways of failing.
    if (!input->initMouse(this)) {
        logger.log("Unsuccessful initialization of mouse.");
        throw std::runtime_error("Unable to initialize mouse.");
    }

    logger.log("Initializing Keyboard.");
    if (!input->initKeyboard()) {
        errorText = "Could not initialize keyboard";
        return E_FAIL;
    }

    logger.log("Initializing DirectSound");
    soundManager = new CSoundManager();
    // The result is only kept here and tested after BASS has been set up, so a DirectSound failure
    // does not skip the BASS calls.
    HRESULT soundResult = soundManager->Initialize(window, DSSCL_PRIORITY, 2, 22050, 16);

    logger.log("Initializing BASS");
    // A BASS failure is logged and start-up goes on, whereas a DirectSound failure ends init.
    if (!BASS_Init(1, 44100, 0, window, nullptr))
        logger.log("Can't initialize digital sound system.");
    // Zero is the silent end of BASS's global stream volume, so streams make no sound until it is
    // raised.
    if (BASS_SetDevice(1))
        BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 0);

    if (soundResult != S_OK) {
        logger.log("Error Initializing Engine");
        errorText = "Could not initialize audio.";
        return E_FAIL;
    }
    logger.log("Initialized Engine Properly");
    return S_OK;
}

Engine::~Engine() {
    logger.log("Destroying Engine");
    // The engine owns everything in these lists. They are emptied before the sound manager, BASS
    // and graphics go, since a font, for one, still releases its texture and vertex buffer on the
    // device.
    for (HotSpot* hotSpot : hotSpots)
        delete hotSpot;
    for (Sprite* sprite : sprites)
        delete sprite;
    for (Sample* sample : samples)
        delete sample;
    for (Stream* stream : streams) {
        stream->free();
        delete stream;
    }
    for (TextSprite* textSprite : textSprites)
        delete textSprite;
    for (BitmapFont* font : fonts)
        delete font;
    hotSpots.clear();
    sprites.clear();
    samples.clear();
    streams.clear();
    textSprites.clear();
    fonts.clear();
    if (soundManager) {
        delete soundManager;
        soundManager = nullptr;
    }
    // Comes after the loop above has freed each stream, because BASS_Free also discards the
    // streams that are left.
    BASS_Free();
    if (input) {
        input->release();
        delete input;
        input = nullptr;
    }
    graphics.setWindow(window, true, 1, 1);
    graphics.reset();
    graphics.cleanUp();
    // Balances CoInitialize in the constructor and has to stay behind the release of the DirectX
    // objects.
    CoUninitialize();
    ShowWindow(window, SW_HIDE);
}

void Engine::displayErrorMessage() {
    logger.log("Displaying error message " + errorText);
    // Nothing may hold on to the device once it is given back: the fonts let go of it first.
    for (BitmapFont* font : fonts)
        font->detachDevice();
    // The destructor calls cleanUp again later, so it must tolerate a second call.
    graphics.cleanUp();
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    Sleep(1000);
    MessageBoxA(GetActiveWindow(), errorText.c_str(), "Engine Error", MB_OK);
}

// Refreshes the input state before reading it, so init must have created input.
bool Engine::isMouseButtonDown(int button) {
    input->update();
    return input->isMouseButtonDown(button);
}

// Reads the state left by the last update without refreshing it; the answer is only as recent as
// the latest isMouseButtonDown call or other update.
bool Engine::isMouseButtonUp(int button) { return input->isMouseButtonUp(button); }

// Records the position for the getters and does not move the system cursor.
bool Engine::setMousePosition(int x, int y) {
    mouseX = x;
    mouseY = y;
    return true;
}

float Engine::getMouseX() { return static_cast<float>(mouseX); }
float Engine::getMouseY() { return static_cast<float>(mouseY); }
HWND Engine::getWindowHandle() { return window; }
// The pointer is valid only until errorText next changes.
const char* Engine::getErrorText() { return errorText.c_str(); }
void Engine::setErrorText(const char* text) { errorText = text ? text : ""; }
Graphics* Engine::getGraphics() { return &graphics; }

// False without a device, and also while the device is lost or waiting for a reset, since
// TestCooperativeLevel then returns something other than D3D_OK.
bool Engine::isDeviceReady() {
    IDirect3DDevice8* device = graphics.getDevice();
    return device && device->TestCooperativeLevel() == D3D_OK;
}

void Engine::destroyWindow() { DestroyWindow(window); }

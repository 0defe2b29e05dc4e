/*
 * Brings up Direct3D 8, keeps the one device with its back buffer and quad buffer, and gives the
 * display back at the end. The window and size are stored first, and init then creates the
 * Direct3D object, probes the display modes, makes the device and obtains both buffers, throwing
 * at the first step that fails. The raw pointers are shared by all methods and are null whenever
 * nothing is held, which is how drawing calls detect a missing device. Around a reset, the caller
 * must release the back buffer before and fetch it again after. Quads go through blit, which
 * remembers the last texture name to skip repeated state changes.
 */
#include "engine/Graphics.h"

#include <cmath>
#include <stdexcept>

#include "engine/Logger.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

// Room for six ScreenVertex entries of 28 bytes; blit fills four of them, 112 bytes.
constexpr UINT quadBufferBytes = 168;

// One combination of colour format and device type to ask about, with the lines logged before the
// question and after a yes.
struct ProbeRow {
    D3DFORMAT format;
    D3DDEVTYPE type;
    const char* tryLine;
    const char* successLine;
};

// The modes tried for the display check, cheapest first, in hardware before software.
constexpr ProbeRow probeTable[] = {
    {D3DFMT_R5G6B5, D3DDEVTYPE_HAL, "Testing color mode D3DFMT_R5G6B5 in hardware",
     "D3DFMT_R5G6B5 in hardware Tested successfully"},
    {D3DFMT_X1R5G5B5, D3DDEVTYPE_HAL, "Testing color mode D3DFMT_X1R5G5B5 in hardware",
     "D3DFMT_X1R5G5B5 in hardware Tested successfully"},
    {D3DFMT_X8R8G8B8, D3DDEVTYPE_HAL, "Testing color mode D3DFMT_X8R8G8B8 in hardware",
     "D3DFMT_X8R8G8B8 in hardware Tested successfully"},
    {D3DFMT_R3G3B2, D3DDEVTYPE_HAL, "Testing color mode D3DFMT_R3G3B2 in hardware",
     "D3DFMT_R3G3B2 in hardware Tested successfully"},
    {D3DFMT_R5G6B5, D3DDEVTYPE_REF, "Testing color mode D3DFMT_R5G6B5 in software",
     "D3DFMT_R5G6B5 in software Tested successfully"},
    {D3DFMT_X1R5G5B5, D3DDEVTYPE_REF, "Testing color mode D3DFMT_X1R5G5B5 in software",
     "D3DFMT_X1R5G5B5 in software Tested successfully"},
    {D3DFMT_X8R8G8B8, D3DDEVTYPE_REF, "Testing color mode D3DFMT_X8R8G8B8 in software",
     "D3DFMT_X8R8G8B8 in software Tested successfully"},
    {D3DFMT_R3G3B2, D3DDEVTYPE_REF, "Testing color mode D3DFMT_R3G3B2 in software",
     "D3DFMT_R3G3B2 in software Tested successfully"},
};

struct DeviceAttempt {
    D3DDEVTYPE type;
    DWORD behaviour;
    const char* failureLine;
};

// Tried from top to bottom, from the fastest to the slowest. A row's line is logged after that row
// has failed, which is why it announces the next attempt.
constexpr DeviceAttempt deviceAttempts[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING,
     "Failed to create D3D Device with Hardware vertex processing, trying software."},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "Hardware Renderer failed, trying Software renderer."},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "Failed to create Direct3D Device"},
};

template <typename Object>
ULONG releaseHeld(Object*& object) {
    // Setting the holder to null makes a repeated release a harmless no-op, which the cleanup
    // paths rely on.
    if (!object)
        return 0;
    ULONG left = object->Release();
    object = nullptr;
    return left;
}

}  // namespace

Graphics::Graphics()
    : direct3D(nullptr),
      device(nullptr),
      backBuffer(nullptr),
      quadVertexBuffer(nullptr),
      window(nullptr),
      width(640),
      height(480),
      errorText("None"),
      windowed(false),
      presentParameters{} {}

Graphics::~Graphics() {
    cleanUp();
    // cleanUp has already released this and set it to null, so the call finds nothing left to do.
    releaseHeld(direct3D);
}

// The values are only stored: a device that already exists keeps its mode until createDevice runs
// again.
void Graphics::setWindow(HWND newWindow, bool newWindowed, int newWidth, int newHeight) {
    window = newWindow;
    windowed = newWindowed;
    width = newWidth;
    height = newHeight;
}

HRESULT Graphics::init() {
    logger.log("Initializing D3D Object");
    // A repeated init drops the earlier Direct3D object first, so that its reference is not
    // leaked.
    releaseHeld(direct3D);
    direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!direct3D) {
        errorText = "Error Initializing Direct3D Object";
        logger.log("Failed to initialize D3D Object");
        throw std::runtime_error("Failed to initialize D3D Object");
    }

    logger.log("Checking Display Mode");
    CheckDisplayMode();

    logger.log("Initializing D3D Device");
    createDevice(false);

    logger.log("Getting Back Buffer");
    if (FAILED(getBackBuffer())) {
        logger.log("Failed to get back buffer");
        throw std::runtime_error("Failed to get back buffer.");
    }

    logger.log("Creating Vertex Buffer");
    if (FAILED(createVertexBuffer())) {
        logger.log("Failed to create Vertex Buffer");
        throw std::runtime_error("Failed to create Vertex Buffer");
    }

    logger.log("Clearing and Presenting");
    // The first picture shown is opaque black instead of whatever the memory held. Only the colour
    // target is cleared, because the device is made without a depth buffer.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return 0;
}

HRESULT Graphics::CheckDisplayMode() {
    static const char* const unavailable = "Required display mode is not available on your 3D Card";
    try {
        logger.log("Entered CheckDisplayMode");
        find16BitMode();
        D3DFORMAT format = find16BitMode();
        // The format that passed the probe must also be accepted by the reference device in full
        // screen. It serves this check only: createDevice uses the desktop's format.
        if (direct3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, format, format, FALSE) != D3D_OK) {
            logger.log("CheckDisplayMode Failed");
            errorText = unavailable;
            throw std::runtime_error(unavailable);
        }
    } catch (const std::exception&) {
        // The player learns that the mode is missing, not which probe gave up.
        throw std::runtime_error(unavailable);
    }
    logger.log("CheckDisplayMode succeeded");
    return 0;
}

// Returns the first format accepted, which need not have 16 bits: a card that refuses the first
// two rows but takes D3DFMT_X8R8G8B8 in hardware gets that one. Throws when all eight rows are
// refused.
D3DFORMAT Graphics::find16BitMode() {
    logger.log("Finding 16bit mode");
    for (const ProbeRow& row : probeTable) {
        logger.log(row.tryLine);
        if (SUCCEEDED(direct3D->CheckDeviceType(D3DADAPTER_DEFAULT, row.type, row.format, row.format, FALSE))) {
            logger.log(row.successLine);
            return row.format;
        }
    }
    logger.log("ERROR: No color mode supported.");
    throw std::runtime_error("Your video card does not support the requested color mode\n");
}

D3DFORMAT Graphics::findCurrentDisplayFormat() {
    logger.log("Finding current display format");
    D3DDISPLAYMODE mode{};
    if (FAILED(direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        logger.log("Error: Unable to get current adapter display mode.");
        throw std::runtime_error("Unable to get current adapter display mode.");
    }
    logger.log("Display mode:");
    logger.log(std::to_string(static_cast<DWORD>(mode.Format)));
    return mode.Format;
}

// The toggle affects only the parameters of this device: with windowed false and the toggle true
// the device is windowed, yet the member stays false.
HRESULT Graphics::createDevice(bool toggleWindowed) {
    presentParameters = D3DPRESENT_PARAMETERS{};
    presentParameters.Windowed = (toggleWindowed ? !windowed : windowed) ? TRUE : FALSE;
    presentParameters.BackBufferWidth = static_cast<UINT>(width);
    presentParameters.BackBufferHeight = static_cast<UINT>(height);
    presentParameters.BackBufferCount = 1;
    // This throws when the desktop's mode cannot be read. The old device is released only further
    // down, so it is still held in that case.
    presentParameters.BackBufferFormat = findCurrentDisplayFormat();
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.hDeviceWindow = window;
    presentParameters.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    // The old device goes first, since it may own the full screen. The back buffer and vertex
    // buffer belong to that device, so they have to be obtained again afterwards, as init does.
    releaseHeld(device);
    for (const DeviceAttempt& attempt : deviceAttempts) {
        HRESULT result = direct3D->CreateDevice(D3DADAPTER_DEFAULT, attempt.type, window, attempt.behaviour,
                                                &presentParameters, &device);
        if (SUCCEEDED(result))
            return result;
        // Keeps the pointer null after a failed attempt, so that once all three have failed the
        // other methods see that there is no device.
        device = nullptr;
        logger.log(attempt.failureLine);
        logger.log("hResult=" + std::to_string(result));
    }
    throw std::runtime_error("Failed to create Direct3D Device!");
}

HRESULT Graphics::getBackBuffer() {
    if (!device)
        return E_FAIL;
    // GetBackBuffer adds a reference to the surface, so the one held so far is released first. The
    // new one must in turn be released before a device reset.
    releaseHeld(backBuffer);
    return device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
}

HRESULT Graphics::createVertexBuffer() {
    if (!device)
        return E_FAIL;
    releaseHeld(quadVertexBuffer);
    // The buffer is write-only, which suits blit: it fills in the vertices afresh for each quad
    // and does not read them back.
    HRESULT result =
        device->CreateVertexBuffer(quadBufferBytes, D3DUSAGE_WRITEONLY, screenVertexFormat, D3DPOOL_MANAGED, &quadVertexBuffer);
    if (FAILED(result)) {
        quadVertexBuffer = nullptr;
        return E_FAIL;
    }
    return 0;
}

ULONG Graphics::releaseBackBuffer() { return releaseHeld(backBuffer); }

ULONG Graphics::releaseVertexBuffer() { return releaseHeld(quadVertexBuffer); }

IDirect3DTexture8* Graphics::loadTexture(const char* file, D3DXIMAGE_INFO* info) {
    if (!device)
        return nullptr;
    IDirect3DTexture8* texture = nullptr;
    // Width and height of 0 take the size from the file, and a single mip level is made. The key
    // 0xFFFF00FF is magenta with full alpha, so only opaque magenta pixels become transparent. The
    // caller owns the returned reference and has to release it.
    HRESULT result = D3DXCreateTextureFromFileExA(device, file, 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                  D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, info, nullptr, &texture);
    return FAILED(result) ? nullptr : texture;
}

// Like endScene and present, this answers E_FAIL once cleanUp has released the device, instead of
// calling through a null pointer.
HRESULT Graphics::beginScene() { return device ? device->BeginScene() : E_FAIL; }

HRESULT Graphics::endScene() { return device ? device->EndScene() : E_FAIL; }

HRESULT Graphics::present() { return device ? device->Present(nullptr, nullptr, nullptr, nullptr) : E_FAIL; }

HRESULT Graphics::reset() {
    // A reset puts every device state back, so the next blit must set its texture again.
    lastBlitName.clear();
    // The stored parameters are those of the last createDevice, so the size and window mode stay
    // as they were. The back buffer must have been released by now, or Direct3D refuses the reset.
    if (!device)
        return E_FAIL;
    try {
        return device->Reset(&presentParameters);
    } catch (...) {
        return E_FAIL;
    }
}

void Graphics::cleanUp() {
    // What was made on the device goes with it.
    releaseHeld(backBuffer);
    releaseHeld(quadVertexBuffer);
    if (device) {
        // Resetting to a small window leaves full-screen mode before the device is released. This
        // works only because the back buffer was let go above. The result is not needed, as the
        // device is released either way.
        presentParameters.Windowed = TRUE;
        presentParameters.BackBufferWidth = 100;
        presentParameters.BackBufferHeight = 400;
        device->Reset(&presentParameters);
        releaseHeld(device);
    }
    releaseHeld(direct3D);
    // A null mode returns the display to the settings stored in the registry.
    ChangeDisplaySettingsA(nullptr, 0);
    ShowCursor(TRUE);
}

HRESULT Graphics::blit(IDirect3DTexture8* texture, const RECT* rect, DWORD colour, float rotation,
                       const std::string& textureName) {
    try {
        BYTE* bytes = nullptr;
        // A missing device, buffer or rectangle and a failed lock all throw to the handler below,
        // so that they end in the same error text and E_FAIL.
        if (!device || !quadVertexBuffer || !rect || FAILED(quadVertexBuffer->Lock(0, 0, &bytes, 0)))
            throw std::runtime_error("no quad buffer");
        device->SetStreamSource(0, quadVertexBuffer, sizeof(ScreenVertex));
        // In Direct3D 8 a vertex format code passed here selects the fixed pipeline, which takes
        // the vertices as finished screen positions.
        device->SetVertexShader(screenVertexFormat);

        auto* vertices = reinterpret_cast<ScreenVertex*>(bytes);
        const float left = static_cast<float>(rect->left);
        const float top = static_cast<float>(rect->top);
        const float right = static_cast<float>(rect->right);
        const float bottom = static_cast<float>(rect->bottom);
        // Each row holds x, y, u and v, clockwise from the top left. The triangle fan depends on
        // this order: it draws corners 0, 1, 2 and then 0, 2, 3.
        const float corners[4][4] = {
            {left, top, 0.0f, 0.0f}, {right, top, 1.0f, 0.0f}, {right, bottom, 1.0f, 1.0f}, {left, bottom, 0.0f, 1.0f}};
        // Direct3D 8 puts pixel centres at whole coordinates, so moving the quad by half a pixel
        // lines texels up with pixels: a left edge of 10 becomes 9.5.
        for (int i = 0; i < 4; ++i)
            vertices[i] = ScreenVertex{corners[i][0] - 0.5f, corners[i][1] - 0.5f, 0.0f, 1.0f, colour, corners[i][2],
                                       corners[i][3]};
        if (rotation != 0.0f) {
            // Turned about the rectangle's centre, without the half-pixel placement.
            const float cx = (left + right) * 0.5f;
            const float cy = (top + bottom) * 0.5f;
            const int icx = static_cast<int>(cx);
            const int icy = static_cast<int>(cy);
            const float c = std::cos(rotation);
            const float s = std::sin(rotation);
            // The angle is in radians and turns clockwise on screen, since y grows downwards. For
            // a rectangle from 0,0 to 10,10 and a quarter turn, the top-left corner has dx and dy
            // of -5 and lands at x 10, y 0.
            for (int i = 0; i < 4; ++i) {
                const float dx = corners[i][0] - static_cast<float>(icx);
                const float dy = corners[i][1] - static_cast<float>(icy);
                vertices[i].x = dx * c - dy * s + cx;
                vertices[i].y = dx * s + dy * c + cy;
            }
        }
        // The buffer has to be unlocked before the device can draw from it.
        quadVertexBuffer->Unlock();

        // Textures are told apart by name alone, so different textures need different names.
        // Skipping the calls also relies on no other code changing the blend states or the texture
        // of stage 0 between two blits of the same name.
        if (textureName != lastBlitName) {
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            device->SetTexture(0, texture);
        }
        lastBlitName = textureName;
        device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
        return 0;
    } catch (...) {
        errorText = "Blit Failed";
        return E_FAIL;
    }
}

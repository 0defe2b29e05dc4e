// The game's drawing device: one full-screen device in the desktop's format, the back buffer,
// a vertex buffer for quads drawn at once, textures from image files, and the frame's brackets.
#pragma once

#include <string>

#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/types.h"


// A vertex already in screen pixels: position, colour and one texture coordinate pair.
struct ScreenVertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// The vertex format of ScreenVertex.
constexpr DWORD screenVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class Graphics {
public:
    Graphics();
    ~Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // What the next device is made for.
    void setWindow(HWND window, bool windowed, int width, int height);
    // Starts the device: 0, or throws std::runtime_error.
    HRESULT init();
    HRESULT CheckDisplayMode();
    D3DFORMAT find16BitMode();
    D3DFORMAT findCurrentDisplayFormat();
    HRESULT createDevice(bool toggleWindowed);
    HRESULT getBackBuffer();
    HRESULT createVertexBuffer();
    // The count left on the released object, 0 when none was held.
    ULONG releaseBackBuffer();
    ULONG releaseVertexBuffer();
    // The texture of an image file with opaque magenta made transparent; null when it cannot be made.
    IDirect3DTexture8* loadTexture(const char* file, D3DXIMAGE_INFO* info);
    HRESULT beginScene();
    HRESULT endScene();
    HRESULT present();
    // Resets the device with the parameters it was made with.
    HRESULT reset();
    // Gives the display back: the device and the graphics system are released.
    void cleanUp();
    // Draws the texture over the rectangle at once, modulated by the colour, rotated about its centre.
    HRESULT blit(IDirect3DTexture8* texture, const RECT* rect, DWORD colour, float rotation,
                 const std::string& textureName);

    IDirect3DDevice8* getDevice() { return device; }
    IDirect3D8* getDirect3D() { return direct3D; }
    const char* getErrorText() { return errorText.c_str(); }

private:
    IDirect3D8* direct3D;
    IDirect3DDevice8* device;
    IDirect3DSurface8* backBuffer;
    IDirect3DVertexBuffer8* quadVertexBuffer;
    HWND window;
    int width;
    int height;
    std::string errorText;
    bool windowed;
    std::string lastBlitName;
    D3DPRESENT_PARAMETERS presentParameters;
};

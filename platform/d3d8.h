// The 3D device the game draws with: the Direct3D 8 calls it makes, over SDL's 2D renderer.
// Only what the game uses is here; everything else fails with D3DERR_INVALIDCALL.
// Pre-transformed vertices use Direct3D's pixel centres (integers): the layer shifts them by
// half a pixel onto SDL's, so a quad placed half a pixel up and left lands texel for pixel.
// Tests may script failures (platform/testing.h) of Direct3DCreate8 and of the calls
// "IDirect3D8::CheckDeviceType", "IDirect3D8::GetAdapterDisplayMode", "IDirect3D8::CreateDevice",
// "IDirect3DDevice8::Reset", "IDirect3DDevice8::GetBackBuffer", "IDirect3DDevice8::CreateVertexBuffer",
// "IDirect3DDevice8::Present" and "IDirect3DVertexBuffer8::Lock", and lose the device (setDeviceLost).
#pragma once

#include <memory>

#include "platform/types.h"
#include "platform/window.h"


using D3DCOLOR = DWORD;

// Results.
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_NOTFOUND = static_cast<HRESULT>(0x88760866u);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

constexpr UINT D3D_SDK_VERSION = 220;
constexpr UINT D3DADAPTER_DEFAULT = 0;

enum D3DFORMAT : DWORD {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_R3G3B2 = 27,
};

enum D3DDEVTYPE : DWORD {
    D3DDEVTYPE_HAL = 1,  // an accelerated renderer
    D3DDEVTYPE_REF = 2,  // SDL's software renderer
};

enum D3DPOOL : DWORD {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

enum D3DRESOURCETYPE : DWORD {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VERTEXBUFFER = 6,
};

enum D3DSWAPEFFECT : DWORD {
    D3DSWAPEFFECT_DISCARD = 1,
};

enum D3DBACKBUFFER_TYPE : DWORD {
    D3DBACKBUFFER_TYPE_MONO = 0,
};

enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DRENDERSTATETYPE : DWORD {
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_ALPHABLENDENABLE = 27,
};

enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum D3DTEXTURESTAGESTATETYPE : DWORD {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
};

enum D3DTEXTUREOP : DWORD {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;

enum D3DTEXTUREFILTERTYPE : DWORD {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

enum D3DSTATEBLOCKTYPE : DWORD {
    D3DSBT_ALL = 1,
};

// Vertex formats: only the pre-transformed, coloured, single-textured vertex (0x144, 28 bytes).
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;

constexpr DWORD D3DUSAGE_WRITEONLY = 0x00000008;

constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040;

constexpr DWORD D3DCLEAR_TARGET = 0x00000001;

constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x00000000;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    DWORD MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD MultiSampleType;
    UINT Width;
    UINT Height;
};

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

class IDirect3DDevice8;

namespace platform::d3d {
struct DeviceCore;
struct TextureData;
struct VertexData;
}  // namespace platform::d3d

// Reference counting as the game expects it: an object starts with one reference and is
// freed by the Release that drops the last.
class Direct3DObject {
public:
    Direct3DObject() = default;
    Direct3DObject(const Direct3DObject&) = delete;
    Direct3DObject& operator=(const Direct3DObject&) = delete;

    // Adds a reference; the new count.
    ULONG AddRef();
    // Drops a reference and frees the object at zero; the count left.
    ULONG Release();

protected:
    virtual ~Direct3DObject() = default;

private:
    ULONG references = 1;
};

// An image in memory ("managed"): it survives a device reset and even the device, and is
// handed to whichever device draws it.
class IDirect3DTexture8 final : public Direct3DObject {
public:
    // Size and format of the only level, 0; D3DERR_INVALIDCALL for any other level.
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* description);

    // Textures read from the same file share one picture (nothing ever writes to a texture).
    explicit IDirect3DTexture8(std::shared_ptr<platform::d3d::TextureData> data);
    platform::d3d::TextureData& data() { return *texels; }

private:
    ~IDirect3DTexture8() override;
    std::shared_ptr<platform::d3d::TextureData> texels;
};

// The back buffer: only held and released by the game; while it is held the device cannot be reset.
class IDirect3DSurface8 final : public Direct3DObject {
public:
    explicit IDirect3DSurface8(std::shared_ptr<platform::d3d::DeviceCore> device);

private:
    ~IDirect3DSurface8() override;
    std::shared_ptr<platform::d3d::DeviceCore> device;
};

// Memory for pre-transformed vertices (format 0x144), read by DrawPrimitive.
class IDirect3DVertexBuffer8 final : public Direct3DObject {
public:
    // The buffer's bytes from the offset on (size 0: to the end); D3DERR_INVALIDCALL past the end.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    // Ends the write.
    HRESULT Unlock();

    IDirect3DVertexBuffer8(UINT length, DWORD vertexFormat);
    platform::d3d::VertexData& data() { return *vertices; }

private:
    ~IDirect3DVertexBuffer8() override;
    std::unique_ptr<platform::d3d::VertexData> vertices;
};

// The device: an SDL renderer on the game's window (or, with no window, on an off-screen
// picture of the back-buffer size), showing the back buffer at its size scaled to the screen.
// The device is lost while its full-screen window is minimised or has lost the focus.
class IDirect3DDevice8 final : public Direct3DObject {
public:
    // D3D_OK; D3DERR_DEVICELOST while the window is away; D3DERR_DEVICENOTRESET once it is
    // back, until Reset.
    HRESULT TestCooperativeLevel();
    // Takes new presentation parameters and makes a device that was lost usable again:
    // D3DERR_DEVICELOST while the window is still away, D3DERR_INVALIDCALL while the back
    // buffer is held.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    // The back buffer (index 0 only), one more reference each call.
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface);
    // A vertex buffer of the 0x144 format; the usage and pool change nothing here.
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD vertexFormat, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer);
    // Brackets the drawing of a frame; drawing outside a scene fails.
    HRESULT BeginScene();
    HRESULT EndScene();
    // Fills the whole back buffer with the colour (rectangles are not supported: count must be 0).
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    // Shows the back buffer; all four arguments must be null. D3DERR_DEVICELOST while lost.
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion);
    // The vertex buffer that DrawPrimitive reads (stream 0, stride 28).
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
    // The vertex format of the vertices drawn: 0x144 only.
    HRESULT SetVertexShader(DWORD vertexFormat);
    // Blending: D3DRS_ALPHABLENDENABLE with source alpha over inverse source alpha.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    // Stage 0: colour and alpha either modulated by the vertex colour or the texture's own;
    // point or linear filtering.
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    // The texture of stage 0 (null: untextured).
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);
    // Draws triangle fans and strips from stream 0, starting at the vertex, with the current states.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    // A record of the device states, as a token.
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token);
    // Records the current states into the block.
    HRESULT CaptureStateBlock(DWORD token);
    // Sets the recorded states again.
    HRESULT ApplyStateBlock(DWORD token);
    // Frees the block.
    HRESULT DeleteStateBlock(DWORD token);

    explicit IDirect3DDevice8(std::shared_ptr<platform::d3d::DeviceCore> core);
    platform::d3d::DeviceCore& core() { return *state; }

private:
    ~IDirect3DDevice8() override;
    std::shared_ptr<platform::d3d::DeviceCore> state;
};

// The graphics system: the desktop's display and the renderers SDL offers.
class IDirect3D8 final : public Direct3DObject {
public:
    // D3D_OK when the device type can show the format full screen (HAL: an accelerated
    // renderer exists; REF: always), else D3DERR_NOTAVAILABLE.
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed);
    // The desktop's size, refresh rate and pixel format.
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    // A device on the window: HAL an accelerated renderer, REF the software renderer.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device);

private:
    ~IDirect3D8() override = default;
};

// The graphics system for this SDK version; null when SDL's video cannot start.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);

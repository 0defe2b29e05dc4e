/*
 * Carries Direct3D 8 calls over to SDL's 2D renderer. CreateDevice makes a renderer for a window
 * or for a picture in memory and puts it in a DeviceCore, which the device shares with its
 * back-buffer surfaces. The Set calls only record states there; DrawPrimitive reads them and turns
 * 28-byte vertices into SDL triangles. Textures stay encoded until a draw needs them. BeginScene
 * or Clear opens a frame and Present ends it, while TestCooperativeLevel and Reset lead a lost
 * device back to ready.
 */
#include "platform/d3d8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d8internal.h"
#include "platform/internal.h"
#include "platform/sdlwindow.h"
#include "platform/testing.h"

namespace platform::d3d {

namespace {

// Raised before use, so the first renderer gets 1. A texture compares its own serial with the
// renderer's to tell whether its SDL copy belongs there.
std::uint64_t lastSerial = 0;
// The newest device, for the tests that read back what it drew.
std::weak_ptr<DeviceCore> newestDevice;
// Filled by Present, and only while presents are being captured.
platform::testing::Picture lastPresented;

// Gives D3D_OK, which is zero, when no failure is scripted, so callers can test the result as a
// plain condition. A scripted code of 0 stands for the call's usual failure: for Present that is
// D3DERR_DEVICELOST.
HRESULT scriptedFailure(const char* call, HRESULT usual) {
    if (auto code = platform::testing::takeFailure(call))
        return *code ? static_cast<HRESULT>(*code) : usual;
    return D3D_OK;
}

// Only foretells whether a hardware device could open: one accelerated driver in SDL's list is
// enough. makeRenderer still checks the renderer that it really gets.
bool accelerationPossible() {
    // SDL gives null here until its video part has started.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || platform::sdl::drawsInMemory(driver))
        return false;
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (wanted && SDL_strcasecmp(wanted, "software") == 0)
        return false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
            return true;
    }
    return false;
}

// Desktop formats without a case of their own count as 32-bit colour, so the answer is one that
// presentable accepts.
D3DFORMAT formatOf(Uint32 sdlFormat) {
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB565: return D3DFMT_R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return D3DFMT_X1R5G5B5;
    case SDL_PIXELFORMAT_RGB332: return D3DFMT_R3G3B2;
    default: return D3DFMT_X8R8G8B8;
    }
}

bool presentable(D3DFORMAT format) {
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_X8R8G8B8 ||
           format == D3DFMT_R3G3B2;
}

// Opens a renderer of the wanted type, or returns null. On an early return the context's
// destructor frees whatever was already made, such as the picture in memory.
std::shared_ptr<RendererContext> makeRenderer(SDL_Window* window, D3DDEVTYPE type, const D3DPRESENT_PARAMETERS& parameters) {
    const int width = static_cast<int>(parameters.BackBufferWidth);
    const int height = static_cast<int>(parameters.BackBufferHeight);
    auto context = std::make_shared<RendererContext>();
    // Draws are queued and sent together; nothing here talks to the renderer behind SDL's back.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The window's drawing surface gets a depth buffer only when the device asks for one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, parameters.EnableAutoDepthStencil ? 16 : 0);
    if (!window) {
        // No window: the software renderer draws into a picture of the back buffer's size.
        if (type != D3DDEVTYPE_REF)
            return nullptr;
        context->offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (!context->offscreen)
            return nullptr;
        context->renderer = SDL_CreateSoftwareRenderer(context->offscreen);
    } else if (type == D3DDEVTYPE_HAL) {
        // Asking for acceleration is not enough, so the flags of the renderer that came back are
        // read as well.
        context->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (context->renderer &&
            (SDL_GetRendererInfo(context->renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))) {
            // The desktop forced the software renderer: that is not a hardware device.
            SDL_DestroyRenderer(context->renderer);
            context->renderer = nullptr;
        }
    } else {
        context->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!context->renderer)
        return nullptr;
    // Only a renderer that opened takes a number, and no two renderers share one.
    context->serial = ++lastSerial;
    return context;
}

void applyPresentation(RendererContext& context, const D3DPRESENT_PARAMETERS& parameters) {
    // The back buffer's size is the picture the game draws; SDL scales it to the screen.
    SDL_RenderSetLogicalSize(context.renderer, static_cast<int>(parameters.BackBufferWidth),
                             static_cast<int>(parameters.BackBufferHeight));
}

// The side of the renderer's texture for a picture's side: one texel more when the side is a
// power of two (that texel repeats the edge, so that even a filtered draw sees only the edge
// there). Software OpenGL makes a drawing routine for each kind of texture it meets, and a side
// of a power of two is a kind of its own: with no such side, every picture shares one routine,
// made once, where the title's first frame would have four made.
int textureSide(int pictureSide, int largestSide) {
    // Taking one away flips the lowest set bit and those below it, so a power of two shares no bit
    // with the result: 256 & 255 is 0, but 300 & 299 is 296.
    const bool powerOfTwo = pictureSide > 0 && (pictureSide & (pictureSide - 1)) == 0;
    // A limit of 0 means that none is known. With a limit of 4096, a side of 256 becomes 257,
    // while 4096 stays as it is because 4097 would not fit.
    return powerOfTwo && (largestSide <= 0 || pictureSide < largestSide) ? pictureSide + 1 : pictureSide;
}

// Reads the renderer's output as 0xAARRGGBB pixels and leaves its settings as they were. When the
// read fails the picture is empty.
platform::testing::Picture readPicture(SDL_Renderer* renderer) {
    platform::testing::Picture picture;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return picture;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    // Read the whole output, whatever the logical size.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    // The logical size goes first, since changing it makes SDL work out scale and viewport anew
    // and would undo the two lines below.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), width * 4);
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    // With a logical size, SDL has just derived scale and viewport from it again. Without one, the
    // saved values must be put back by hand.
    if (logicalWidth == 0) {
        SDL_RenderSetScale(renderer, scaleX, scaleY);
        SDL_RenderSetViewport(renderer, &viewport);
    }
    // Checked only after the settings are restored, so that a failed read does not leave the
    // renderer changed.
    if (result != 0)
        return {};
    picture.width = width;
    picture.height = height;
    return picture;
}

}  // namespace

// The software renderer draws into the offscreen surface, so it has to go before the surface does.
RendererContext::~RendererContext() {
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (offscreen)
        SDL_FreeSurface(offscreen);
}

TextureData::~TextureData() {
    // A renderer takes its textures with it when it goes.
    if (sdlTexture && !owner.expired())
        SDL_DestroyTexture(sdlTexture);
}

// Gives the picture's SDL texture on this renderer, made at the first need and reused while the
// serials match. The owner must be the shared pointer of the same context. Null means failure: a
// picture that cannot be decoded is remembered as such, while a texture that SDL could not create
// is tried again at the next draw.
SDL_Texture* textureOn(RendererContext& context, const std::shared_ptr<RendererContext>& owner, TextureData& data) {
    if (data.sdlTexture && data.serial == context.serial)
        return data.sdlTexture;
    // A texture on another living renderer is freed here. If that renderer is gone, its textures
    // went with it, and only the pointer is dropped.
    if (data.sdlTexture && !data.owner.expired())
        SDL_DestroyTexture(data.sdlTexture);
    data.sdlTexture = nullptr;
    if (data.undecodable)
        return nullptr;
    // The renderer keeps its own copy of the pixels: they are decoded only for it.
    platform::image::Image image;
    // The decoded size must be the one that GetLevelDesc reports, because the uploads below count
    // rows and columns by it.
    if (decodeTexture(data.encoded, data.colourKey, image, data.width, data.height) !=
            platform::image::DecodeResult::ok ||
        image.width != data.width || image.height != data.height) {
        data.undecodable = true;
        return nullptr;
    }
    // A single pixel with alpha below 255 makes the picture count as not opaque.
    data.opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                              [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    SDL_RendererInfo renderer{};
    SDL_GetRendererInfo(context.renderer, &renderer);
    const int textureWidth = textureSide(data.width, renderer.max_texture_width);
    const int textureHeight = textureSide(data.height, renderer.max_texture_height);
    data.sdlTexture = SDL_CreateTexture(context.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        textureWidth, textureHeight);
    if (!data.sdlTexture)
        return nullptr;
    const SDL_Rect picture{0, 0, data.width, data.height};
    SDL_UpdateTexture(data.sdlTexture, &picture, image.pixels.data(), data.width * 4);
    // A picture 256 wide lies in a texture 257 wide, and the texture's column 256 repeats the
    // picture's column 255.
    if (textureWidth > data.width) {
        std::vector<std::uint32_t> column(static_cast<std::size_t>(data.height));
        for (int y = 0; y < data.height; ++y)
            column[y] = image.pixels[static_cast<std::size_t>(y) * data.width + data.width - 1];
        // The strip is one texel wide, so its pitch is the 4 bytes of one pixel.
        const SDL_Rect edge{data.width, 0, 1, data.height};
        SDL_UpdateTexture(data.sdlTexture, &edge, column.data(), 4);
    }
    if (textureHeight > data.height) {
        // The last row of the picture is copied. When the texture is also wider, the resize
        // repeats the row's last pixel to fill the corner; otherwise it changes nothing.
        std::vector<std::uint32_t> row(image.pixels.end() - data.width, image.pixels.end());
        row.resize(static_cast<std::size_t>(textureWidth), row.back());
        const SDL_Rect edge{0, data.height, textureWidth, 1};
        SDL_UpdateTexture(data.sdlTexture, &edge, row.data(), textureWidth * 4);
    }
    // From here on the recorded values must match what SDL holds, since draws skip a setting that
    // seems unchanged. A new SDL texture starts with white modulation, so that one needs no call.
    data.serial = context.serial;
    data.owner = owner;
    data.modulation = 0xFFFFFFFF;
    data.blendMode = SDL_BLENDMODE_BLEND;
    data.scaleMode = SDL_ScaleModeNearest;
    SDL_SetTextureBlendMode(data.sdlTexture, data.blendMode);
    SDL_SetTextureScaleMode(data.sdlTexture, data.scaleMode);
    return data.sdlTexture;
}

// A scripted loss counts even without a window; otherwise a device that draws into memory is never
// away. For a window, the destroyed test comes first, so the other two are only asked about one
// that still exists.
bool DeviceCore::windowAway() const {
    if (platform::internal::scriptedDeviceLoss())
        return true;
    if (!window)
        return false;
    return platform::sdl::isDestroyed(window) || platform::sdl::isMinimised(window) ||
           !platform::sdl::hasFocus(window);
}

}  // namespace platform::d3d

using platform::d3d::Cooperation;
using platform::d3d::DeviceCore;

ULONG Direct3DObject::AddRef() { return ++references; }

// The count is copied first, because the object and its member are gone after the delete. The
// caller must not use the pointer once this returns 0.
ULONG Direct3DObject::Release() {
    ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

// Textures.

IDirect3DTexture8::IDirect3DTexture8(std::shared_ptr<platform::d3d::TextureData> data) : texels(std::move(data)) {}

IDirect3DTexture8::~IDirect3DTexture8() = default;

// Describes the picture, not the SDL texture, so the extra edge texel does not show: a 256x256
// picture reports 256 by 256 and a Size of 262144. There is only level 0.
HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* description) {
    if (level != 0 || !description)
        return D3DERR_INVALIDCALL;
    *description = D3DSURFACE_DESC{};
    description->Format = D3DFMT_A8R8G8B8;
    description->Type = D3DRTYPE_TEXTURE;
    description->Pool = D3DPOOL_MANAGED;
    description->Width = static_cast<UINT>(texels->width);
    description->Height = static_cast<UINT>(texels->height);
    description->Size = description->Width * description->Height * 4;
    return D3D_OK;
}

// The back buffer.

IDirect3DSurface8::IDirect3DSurface8(std::shared_ptr<DeviceCore> owner) : device(std::move(owner)) {
    // Reset refuses while this count is above zero. The surface also shares the core, so the
    // renderer outlives the device while a surface is held.
    ++device->backBuffersHeld;
}

// The body runs before the shared pointer is given up, so the core still exists here.
IDirect3DSurface8::~IDirect3DSurface8() { --device->backBuffersHeld; }

// Vertex buffers.

IDirect3DVertexBuffer8::IDirect3DVertexBuffer8(UINT length, DWORD vertexFormat)
    : vertices(std::make_unique<platform::d3d::VertexData>()) {
    vertices->bytes.assign(length, 0);
    vertices->vertexFormat = vertexFormat;
}

IDirect3DVertexBuffer8::~IDirect3DVertexBuffer8() = default;

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3DVertexBuffer8::Lock", D3DERR_INVALIDCALL))
        return failure;
    const std::size_t length = vertices->bytes.size();
    // The offset is tested first, so the subtraction cannot wrap, as an offset plus size could.
    // With 112 bytes and offset 28, a size up to 84 passes; size 0 passes at any offset within the
    // buffer, its end included.
    if (!data || offset > length || (size != 0 && size > length - offset))
        return D3DERR_INVALIDCALL;
    *data = vertices->bytes.data() + offset;
    return D3D_OK;
}

// Lock hands out the buffer's own bytes, which DrawPrimitive reads directly, so there is nothing
// to copy back.
HRESULT IDirect3DVertexBuffer8::Unlock() { return D3D_OK; }

// The device.

IDirect3DDevice8::IDirect3DDevice8(std::shared_ptr<DeviceCore> core) : state(std::move(core)) {}

IDirect3DDevice8::~IDirect3DDevice8() {
    // Whatever the device still holds goes now; the renderer goes with the last back-buffer reference.
    state->states = platform::d3d::DeviceStates{};
    // The saved blocks are copies of the states, texture and vertex buffer included, so they are
    // dropped as well.
    state->stateBlocks.clear();
}

// A lost device goes through two answers: D3DERR_DEVICELOST while the window is away, then
// D3DERR_DEVICENOTRESET on each call after it is back. Only a successful Reset makes it ready
// again.
HRESULT IDirect3DDevice8::TestCooperativeLevel() {
    if (state->windowAway()) {
        state->cooperation = Cooperation::lost;
        return D3DERR_DEVICELOST;
    }
    if (state->cooperation != Cooperation::ready) {
        state->cooperation = Cooperation::notReset;
        return D3DERR_DEVICENOTRESET;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3DDevice8::Reset", D3DERR_INVALIDCALL))
        return failure;
    if (!parameters || parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    if (state->windowAway()) {
        state->cooperation = Cooperation::lost;
        return D3DERR_DEVICELOST;
    }
    // The back buffer is remade: nobody may still hold the old one.
    if (state->backBuffersHeld > 0)
        return D3DERR_INVALIDCALL;
    // The open frame is closed before the parameters it was begun with are replaced.
    platform::d3d::endFrame(*state->context);
    state->parameters = *parameters;
    // The renderer is kept and only gets a new logical size, so textures already on it need not be
    // decoded again.
    platform::d3d::applyPresentation(*state->context, state->parameters);
    // The current states return to their defaults, bound texture and stream included; saved state
    // blocks are left alone.
    state->states = platform::d3d::DeviceStates{};
    state->inScene = false;
    state->cooperation = Cooperation::ready;
    return D3D_OK;
}

// Each call makes a new surface object, and the caller has to release it before Reset can succeed.
HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3DDevice8::GetBackBuffer", D3DERR_INVALIDCALL))
        return failure;
    if (index != 0 || type != D3DBACKBUFFER_TYPE_MONO || !surface)
        return D3DERR_INVALIDCALL;
    *surface = new IDirect3DSurface8(state);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD, DWORD vertexFormat, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer) {
    if (HRESULT failure =
            platform::d3d::scriptedFailure("IDirect3DDevice8::CreateVertexBuffer", D3DERR_OUTOFVIDEOMEMORY))
        return failure;
    // One vertex layout is taken: a screen position with rhw, a colour and one pair of texture
    // coordinates, 28 bytes in all.
    if (!buffer || length == 0 || vertexFormat != (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1) ||
        pool > D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DVertexBuffer8(length, vertexFormat);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::BeginScene() {
    if (state->inScene)
        return D3DERR_INVALIDCALL;
    state->inScene = true;
    // The scene is entered even when nothing can be drawn, so the caller's BeginScene and EndScene
    // still pair up.
    if (state->drawing())
        platform::d3d::beginFrame(*state->context, state->parameters);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
    if (!state->inScene)
        return D3DERR_INVALIDCALL;
    // The frame stays open until Present, so one frame may hold several scenes.
    state->inScene = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float, DWORD) {
    // Only the whole colour target can be cleared; rectangles and depth or stencil flags are
    // refused.
    if (count != 0 || rects || flags != D3DCLEAR_TARGET)
        return D3DERR_INVALIDCALL;
    if (!state->drawing())
        return D3D_OK;
    // A clear may come before BeginScene, so it opens the frame as well.
    platform::d3d::beginFrame(*state->context, state->parameters);
    SDL_Renderer* renderer = state->context->renderer;
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24));
    SDL_RenderClear(renderer);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) {
    if (source || destination || window || dirtyRegion)
        return D3DERR_INVALIDCALL;
    // The frame ends here, shown or not.
    platform::d3d::endFrame(*state->context);
    // A scripted failure is looked up after the frame has ended, so a failed present closes the
    // frame too.
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3DDevice8::Present", D3DERR_DEVICELOST))
        return failure;
    if (!state->drawing())
        return D3DERR_DEVICELOST;
    SDL_Renderer* renderer = state->context->renderer;
    // The picture must be read before presenting, since SDL does not keep the back buffer's
    // contents afterwards.
    if (platform::internal::capturingPresents())
        platform::d3d::lastPresented = platform::d3d::readPicture(renderer);
    SDL_RenderPresent(renderer);
    return D3D_OK;
}

// A null buffer unbinds the stream, and its stride is then not checked.
HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    if (stream != 0 || (buffer && stride != 28))
        return D3DERR_INVALIDCALL;
    state->states.stream.set(buffer);
    state->states.stride = stride;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD vertexFormat) {
    if (vertexFormat != (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1))
        return D3DERR_INVALIDCALL;
    state->states.vertexFormat = vertexFormat;
    return D3D_OK;
}

// The value is only recorded and takes effect at the next draw, through blendModeOf. States
// without a case are refused.
HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE renderState, DWORD value) {
    auto& states = state->states;
    switch (renderState) {
    case D3DRS_ALPHABLENDENABLE: states.alphaBlend = value != 0; return D3D_OK;
    case D3DRS_SRCBLEND: states.sourceBlend = value; return D3D_OK;
    case D3DRS_DESTBLEND: states.destinationBlend = value; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

// Values are kept unchecked. An operation that usesDiffuse does not know makes the next draw
// ignore the vertex colour.
HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE stageState, DWORD value) {
    if (stage != 0)
        return D3DERR_INVALIDCALL;
    auto& states = state->states;
    switch (stageState) {
    case D3DTSS_COLOROP: states.colourOperation = value; return D3D_OK;
    case D3DTSS_COLORARG1: states.colourArgument1 = value; return D3D_OK;
    case D3DTSS_COLORARG2: states.colourArgument2 = value; return D3D_OK;
    case D3DTSS_ALPHAOP: states.alphaOperation = value; return D3D_OK;
    case D3DTSS_ALPHAARG1: states.alphaArgument1 = value; return D3D_OK;
    case D3DTSS_ALPHAARG2: states.alphaArgument2 = value; return D3D_OK;
    case D3DTSS_MAGFILTER: states.magnificationFilter = value; return D3D_OK;
    case D3DTSS_MINFILTER: states.minificationFilter = value; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (stage != 0)
        return D3DERR_INVALIDCALL;
    state->states.texture.set(texture);
    return D3D_OK;
}

namespace {

// What stage 0 makes of a texel and the vertex colour: the vertex colour counts where the
// operation modulates by it (or selects it); otherwise the texel stands alone.
bool usesDiffuse(DWORD operation, DWORD argument1, DWORD argument2) {
    // Stage 0 has no stage before it, so the "current" colour is the vertex colour there.
    auto isDiffuse = [](DWORD argument) { return argument == D3DTA_DIFFUSE || argument == D3DTA_CURRENT; };
    // Modulating texture by diffuse gives true. Selecting an argument that is the texture gives
    // false, and the draw then uses 255 in place of the vertex value.
    switch (operation) {
    case D3DTOP_MODULATE: return isDiffuse(argument1) || isDiffuse(argument2);
    case D3DTOP_SELECTARG1: return isDiffuse(argument1);
    case D3DTOP_SELECTARG2: return isDiffuse(argument2);
    default: return false;
    }
}

SDL_BlendMode blendModeOf(const platform::d3d::DeviceStates& states) {
    if (!states.alphaBlend)
        return SDL_BLENDMODE_NONE;
    // Source times one plus target times zero is a plain overwrite, the same as no blending. Other
    // pairs of factors get SDL's blend by source alpha.
    if (states.sourceBlend == D3DBLEND_ONE && states.destinationBlend == D3DBLEND_ZERO)
        return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// Draws a fan or strip from the bound buffer with the states as they stand. The arguments are
// checked before asking whether anything can be drawn, so a wrong call fails even while the window
// is away.
HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    auto& core = *state;
    auto& states = core.states;
    if (!core.inScene || (type != D3DPT_TRIANGLEFAN && type != D3DPT_TRIANGLESTRIP) || !states.stream.get() ||
        states.vertexFormat != (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1) || primitiveCount == 0)
        return D3DERR_INVALIDCALL;
    const auto& bytes = states.stream.get()->data().bytes;
    const std::size_t available = bytes.size() / 28;
    // A fan or strip of n triangles uses n + 2 vertices. A buffer of 112 bytes holds 4, so two
    // triangles fit from vertex 0, but from vertex 1 they would need 5 and are refused. The cast
    // makes the sum in the wider type.
    if (startVertex + static_cast<std::size_t>(primitiveCount) + 2 > available)
        return D3DERR_INVALIDCALL;
    if (!core.drawing())
        return D3D_OK;

    SDL_Renderer* renderer = core.context->renderer;
    SDL_Texture* texture = nullptr;
    // Coordinates across the picture, which may not fill its texture.
    float uScale = 1.0f;
    float vScale = 1.0f;
    if (IDirect3DTexture8* bound = states.texture.get()) {
        auto& data = bound->data();
        texture = platform::d3d::textureOn(*core.context, core.context, data);
        if (!texture)
            return D3DERR_OUTOFVIDEOMEMORY;
        // The picture's size stands in if the query fails, which leaves the scales at 1.
        int textureWidth = data.width;
        int textureHeight = data.height;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        // For a picture 256 wide in a texture 257 wide the scale is 256/257, so a u of 1 lands on
        // the picture's edge and not beyond it.
        uScale = static_cast<float>(data.width) / static_cast<float>(textureWidth);
        vScale = static_cast<float>(data.height) / static_cast<float>(textureHeight);
        // The vertex colours carry the modulation here.
        if (data.modulation != 0xFFFFFFFF) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            data.modulation = 0xFFFFFFFF;
        }
        SDL_BlendMode blend = blendModeOf(states);
        if (data.blendMode != blend) {
            SDL_SetTextureBlendMode(texture, blend);
            data.blendMode = blend;
        }
        // The magnification filter alone decides, as an SDL texture has one scale mode for both
        // directions.
        SDL_ScaleMode scale =
            states.magnificationFilter == D3DTEXF_LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        if (data.scaleMode != scale) {
            SDL_SetTextureScaleMode(texture, scale);
            data.scaleMode = scale;
        }
    } else {
        // Without a texture, SDL takes the blend mode from the renderer.
        SDL_SetRenderDrawBlendMode(renderer, blendModeOf(states));
    }
    const bool diffuseColour = usesDiffuse(states.colourOperation, states.colourArgument1, states.colourArgument2);
    const bool diffuseAlpha = usesDiffuse(states.alphaOperation, states.alphaArgument1, states.alphaArgument2);

    struct Vertex {
        float x, y, z, rhw;
        DWORD colour;
        float u, v;
    };
    // The copy below takes vertices byte for byte, so the struct must have no padding.
    static_assert(sizeof(Vertex) == 28);
    auto vertexAt = [&](std::size_t index) {
        Vertex vertex;
        // Copied rather than cast, since the buffer is plain bytes and the offset is counted from
        // the draw's first vertex.
        std::memcpy(&vertex, bytes.data() + (startVertex + index) * 28, sizeof vertex);
        return vertex;
    };

    // The list lives in the core and is only cleared, so its memory serves the next draw too.
    auto& triangles = core.triangles;
    triangles.clear();
    for (UINT primitive = 0; primitive < primitiveCount; ++primitive) {
        // Two triangles of a fan use corners 0 1 2 and 0 2 3, those of a strip 0 1 2 and 1 2 3.
        // The strip's turning direction is not evened out, as SDL draws both sides.
        std::size_t corners[3];
        if (type == D3DPT_TRIANGLEFAN)
            corners[0] = 0, corners[1] = primitive + 1, corners[2] = primitive + 2;
        else
            corners[0] = primitive, corners[1] = primitive + 1, corners[2] = primitive + 2;
        Vertex vertices[3] = {vertexAt(corners[0]), vertexAt(corners[1]), vertexAt(corners[2])};
        // Texture coordinates wrap, as the device's addressing does; SDL takes only 0 to 1.
        float uBase = std::floor(std::min({vertices[0].u, vertices[1].u, vertices[2].u}));
        float vBase = std::floor(std::min({vertices[0].v, vertices[1].v, vertices[2].v}));
        for (const Vertex& vertex : vertices) {
            SDL_Vertex out;
            // The device's pixel centres are on integers, SDL's on halves.
            out.position = SDL_FPoint{vertex.x + 0.5f, vertex.y + 0.5f};
            DWORD colour = vertex.colour;
            out.color.r = diffuseColour ? static_cast<Uint8>(colour >> 16) : 255;
            out.color.g = diffuseColour ? static_cast<Uint8>(colour >> 8) : 255;
            out.color.b = diffuseColour ? static_cast<Uint8>(colour) : 255;
            out.color.a = diffuseAlpha ? static_cast<Uint8>(colour >> 24) : 255;
            // The whole triangle shifts by one base, so a u from 2.25 to 3 becomes 0.25 to 1
            // before it is scaled to the picture's part of the texture.
            out.tex_coord.x = std::clamp(vertex.u - uBase, 0.0f, 1.0f) * uScale;
            out.tex_coord.y = std::clamp(vertex.v - vBase, 0.0f, 1.0f) * vScale;
            triangles.push_back(out);
        }
    }
    if (SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0) != 0)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) {
    if (type != D3DSBT_ALL || !token)
        return D3DERR_INVALIDCALL;
    *token = state->nextStateBlock++;
    // A full copy of the current states, so later changes do not reach the block. Tokens count
    // upwards, and a deleted one is not handed out again.
    state->stateBlocks[*token] = state->states;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CaptureStateBlock(DWORD token) {
    auto found = state->stateBlocks.find(token);
    if (found == state->stateBlocks.end())
        return D3DERR_INVALIDCALL;
    found->second = state->states;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::ApplyStateBlock(DWORD token) {
    auto found = state->stateBlocks.find(token);
    if (found == state->stateBlocks.end())
        return D3DERR_INVALIDCALL;
    // Replaces every state at once, bound texture and stream included; an unknown token has
    // changed nothing by this point.
    state->states = found->second;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::DeleteStateBlock(DWORD token) {
    // The erase gives the number of blocks removed, so an unknown or already deleted token fails.
    return state->stateBlocks.erase(token) ? D3D_OK : D3DERR_INVALIDCALL;
}

// The graphics system.

HRESULT IDirect3D8::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3D8::CheckDeviceType", D3DERR_NOTAVAILABLE))
        return failure;
    if (adapter != D3DADAPTER_DEFAULT || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF))
        return D3DERR_INVALIDCALL;
    if (!platform::d3d::presentable(displayFormat) || !platform::d3d::presentable(backBufferFormat))
        return D3DERR_NOTAVAILABLE;
    // The reference type runs in software and so passes without this test.
    if (type == D3DDEVTYPE_HAL && !platform::d3d::accelerationPossible())
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3D8::GetAdapterDisplayMode", D3DERR_INVALIDCALL))
        return failure;
    SDL_DisplayMode desktop;
    // The mode is written only after all checks pass, so a failed call leaves the caller's
    // structure as it was.
    if (adapter != D3DADAPTER_DEFAULT || !mode || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return D3DERR_INVALIDCALL;
    mode->Width = static_cast<UINT>(desktop.w);
    mode->Height = static_cast<UINT>(desktop.h);
    mode->RefreshRate = static_cast<UINT>(desktop.refresh_rate);
    mode->Format = platform::d3d::formatOf(desktop.format);
    return D3D_OK;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) {
    if (HRESULT failure = platform::d3d::scriptedFailure("IDirect3D8::CreateDevice", D3DERR_NOTAVAILABLE))
        return failure;
    if (adapter != D3DADAPTER_DEFAULT || !parameters || !device || parameters->BackBufferWidth == 0 ||
        parameters->BackBufferHeight == 0 || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF))
        return D3DERR_INVALIDCALL;
    // The presentation's own window goes before the focus window. With neither, the device draws
    // into memory, which makeRenderer allows only for the reference type.
    HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    SDL_Window* sdlWindow = nullptr;
    if (window) {
        sdlWindow = platform::sdl::windowOf(window);
        // A handle that no SDL window belongs to is an error and does not fall back to drawing in
        // memory.
        if (!sdlWindow)
            return D3DERR_INVALIDCALL;
    }
    auto context = platform::d3d::makeRenderer(sdlWindow, type, *parameters);
    if (!context)
        return D3DERR_NOTAVAILABLE;
    auto core = std::make_shared<DeviceCore>();
    core->context = std::move(context);
    core->window = window;
    core->parameters = *parameters;
    platform::d3d::applyPresentation(*core->context, core->parameters);
    // Held weakly, so the tests' view does not keep a released device alive.
    platform::d3d::newestDevice = core;
    *device = new IDirect3DDevice8(std::move(core));
    return D3D_OK;
}

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    // Video is started last, only when the version fits and no failure is scripted.
    if (sdkVersion != D3D_SDK_VERSION || platform::testing::takeFailure("Direct3DCreate8") ||
        !platform::sdl::startVideo())
        return nullptr;
    return new IDirect3D8();
}

namespace platform::testing {

Picture presentedFrame() { return platform::d3d::lastPresented; }

Picture readBackBuffer() {
    // The core can outlive its device while a back-buffer surface is held, and its picture can
    // still be read then.
    auto device = platform::d3d::newestDevice.lock();
    if (!device)
        return {};
    return platform::d3d::readPicture(device->context->renderer);
}

}  // namespace platform::testing

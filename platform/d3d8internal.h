// The graphics stand-in's own records, shared by the device and the drawing helpers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8.h"
#include "platform/image.h"

namespace platform::d3d {

// One SDL renderer and what it draws on. Textures remember the renderer they were handed to
// by its serial number, and find out through a weak pointer whether it still exists.
struct RendererContext {
    SDL_Renderer* renderer = nullptr;
    // The picture a windowless device draws into.
    SDL_Surface* offscreen = nullptr;
    std::uint64_t serial = 0;
    // On a screen smaller than the back buffer the frame is drawn here, at the back buffer's size,
    // and shrunk onto the screen as it is presented (see beginFrame).
    SDL_Texture* fullSizeFrame = nullptr;
    // A frame has begun (cleared or a scene begun) and not yet been presented.
    bool frameBegun = false;
    ~RendererContext();
};

struct TextureData {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool fromPng = false;
    // The file's bytes as read and the colour made transparent: the picture is decoded from them
    // whenever a renderer needs it, and given to the renderer.
    std::vector<unsigned char> encoded;
    D3DCOLOR colourKey = 0;
    // Whether every texel is fully opaque, the colour key applied: known once decoded.
    bool opaque = false;
    // The decode failed when a renderer first needed the picture (memory ran out, say): it is
    // not tried again, and every draw of the picture fails.
    bool undecodable = false;
    // What the renderer made of the pixels, and the states last given to it.
    SDL_Texture* sdlTexture = nullptr;
    std::uint64_t serial = 0;
    std::weak_ptr<RendererContext> owner;
    std::uint32_t modulation = 0xFFFFFFFF;
    SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    ~TextureData();
};

struct VertexData {
    std::vector<BYTE> bytes;
    DWORD vertexFormat = 0;
};

// A reference held by the device (the texture and stream it draws with, state blocks).
template <typename Object>
class Held {
public:
    Held() = default;
    Held(const Held& other) : object(other.object) {
        if (object)
            object->AddRef();
    }
    Held& operator=(const Held& other) {
        set(other.object);
        return *this;
    }
    ~Held() { set(nullptr); }
    void set(Object* newObject) {
        if (newObject)
            newObject->AddRef();
        if (object)
            object->Release();
        object = newObject;
    }
    Object* get() const { return object; }

private:
    Object* object = nullptr;
};

struct DeviceStates {
    bool alphaBlend = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destinationBlend = D3DBLEND_ZERO;
    DWORD colourOperation = D3DTOP_MODULATE;
    DWORD colourArgument1 = D3DTA_TEXTURE;
    DWORD colourArgument2 = D3DTA_CURRENT;
    DWORD alphaOperation = D3DTOP_SELECTARG1;
    DWORD alphaArgument1 = D3DTA_TEXTURE;
    DWORD alphaArgument2 = D3DTA_CURRENT;
    DWORD magnificationFilter = D3DTEXF_POINT;
    DWORD minificationFilter = D3DTEXF_POINT;
    Held<IDirect3DTexture8> texture;
    Held<IDirect3DVertexBuffer8> stream;
    UINT stride = 0;
    DWORD vertexFormat = 0;
};

enum class Cooperation { ready, lost, notReset };

struct DeviceCore {
    // Declared first so that it goes last, after everything drawn with it.
    std::shared_ptr<RendererContext> context;
    HWND window = nullptr;
    D3DPRESENT_PARAMETERS parameters{};
    Cooperation cooperation = Cooperation::ready;
    int backBuffersHeld = 0;
    bool inScene = false;
    DeviceStates states;
    std::map<DWORD, DeviceStates> stateBlocks;
    DWORD nextStateBlock = 1;
    std::vector<SDL_Vertex> triangles;

    // Whether the game's window is away (minimised, without the focus, gone), or a test says so.
    bool windowAway() const;
    // Whether drawing reaches the picture now.
    bool drawing() const { return cooperation == Cooperation::ready && !windowAway(); }
};

// The first clear or scene of a frame: where the window shows the back buffer smaller than its
// size, the frame is drawn into a picture of the back buffer's size. Drawn straight to such a
// screen, every picture would be sampled at its nearest texels and lose whole rows and columns
// (a letter's thin strokes); drawn whole first, the frame is shrunk smoothly in one piece, and no
// picture bleeds into its neighbours on its sheet. On a screen as large or larger the frame goes
// straight to the screen, texel for pixel or enlarged as sharply as it is.
void beginFrame(RendererContext& context, const D3DPRESENT_PARAMETERS& parameters);
// The frame is over: a frame drawn at full size is shrunk onto the screen between black bars.
// The renderer draws on the screen again.
void endFrame(RendererContext& context);

// Decodes a texture file's bytes, the pixels of the colour key made transparent (a key of 0 keys
// nothing out). A picture wider or taller than the largest sides is refused from its header.
platform::image::DecodeResult decodeTexture(const std::vector<unsigned char>& encoded, D3DCOLOR colourKey,
                                            platform::image::Image& image, int largestWidth, int largestHeight);

// The renderer's texture for the picture, made or remade when the renderer is another: decoded
// from the kept bytes, the pixels let go once the renderer has them. Null when the renderer
// cannot take the texture, or the picture could not be decoded (then never tried again).
SDL_Texture* textureOn(RendererContext& context, const std::shared_ptr<RendererContext>& owner, TextureData& data);

}  // namespace platform::d3d

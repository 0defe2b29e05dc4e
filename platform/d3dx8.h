// The drawing helpers the game uses on top of the device: the sprite drawer, textures loaded
// from PNG and JPEG files, and the names of result codes. Tests may script failures of
// "D3DXCreateSprite", "ID3DXSprite::Begin", "ID3DXSprite::Draw" and "D3DXCreateTextureFromFileExA".
#pragma once

#include "platform/d3d8.h"


constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 0x00000001;

constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

struct D3DXVECTOR2 {
    float x;
    float y;
};

enum D3DXIMAGE_FILEFORMAT : DWORD {
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
};

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Draws textured rectangles with alpha blending: between Begin and End, or on its own.
class ID3DXSprite final : public Direct3DObject {
public:
    // Starts a group of draws; D3DERR_INVALIDCALL when one is open.
    HRESULT Begin();
    // Draws the source rectangle (null: the whole texture) of the texture, scaled, rotated
    // (radians, clockwise on screen) about the rotation centre (null: the scaled image's
    // top-left corner), moved to the translation, its colour multiplied by the colour. The
    // image's top-left texel lands on the translation's pixel. Fails outside a scene.
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                 const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour);
    // Ends the group; D3DERR_INVALIDCALL when none is open.
    HRESULT End();
    // Not Direct3D's: whether the texture hides what is under it wherever it is drawn in full
    // colour, every texel fully opaque. To tell, it is made ready to draw (decoded and given to
    // the renderer) when it is not yet; false when nothing is drawn now, or when it cannot be
    // made ready (its draw then fails as it would have).
    bool isOpaque(IDirect3DTexture8* texture);

    explicit ID3DXSprite(IDirect3DDevice8* device);

private:
    ~ID3DXSprite() override;
    IDirect3DDevice8* device;
    bool begun = false;
};

// A sprite drawer on the device.
HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);

// A texture from a PNG or JPEG file (the path as the game writes it), at the file's size
// (width and height 0 or D3DX_DEFAULT), one level, D3DFMT_A8R8G8B8, managed. Pixels equal to
// a colour key other than 0 become transparent black. The file's size goes into the image
// information when one is given. D3DERR_NOTFOUND for a missing file, D3DXERR_INVALIDDATA for
// one that does not decode, D3DERR_INVALIDCALL for a picture wider or taller than the
// renderer's textures may be (16384 pixels when it names no limit), told from its header.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* file, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* imageInfo,
                                     PALETTEENTRY* palette, IDirect3DTexture8** texture);

// The symbolic name of a result code, such as "D3DERR_DEVICELOST"; "Unknown" for others.
const char* DXGetErrorString8A(HRESULT result);

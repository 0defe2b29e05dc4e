/*
 * Draws sprites as SDL texture copies and turns picture files into textures for the device, with
 * small wrappers that write test pictures. A texture begins as the file's bytes, which are
 * inspected and kept in a shared TextureData; textureOn makes the renderer's texture from them
 * when a sprite is first drawn or asked whether it is opaque. Textures of the same file and colour
 * key share that TextureData, and with it the SDL texture and its last colour, blend and scale
 * states. A sprite is drawn only inside a device scene. Many entry points first ask for a scripted
 * failure, before they look at their arguments.
 */
#include "platform/d3dx8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/d3d8internal.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Gives D3D_OK when no failure is scripted for the call. A scripted code of 0 stands for the
// call's usual error and any other code is returned as it is, so callers can treat a nonzero
// result as the failure.
HRESULT scriptedFailure(const char* call, HRESULT usual) {
    if (auto code = platform::testing::takeFailure(call))
        return *code ? static_cast<HRESULT>(*code) : usual;
    return D3D_OK;
}

constexpr float pi = 3.14159265358979323846f;

// The texels [first, last] of a row or column of `count` texels, drawn from `start` at `scale`
// pixels each (negative: mirrored), whose pixels meet [0, limit); first > last when none does.
void texelsOnScreen(float start, float scale, int count, int limit, int& first, int& last) {
    // These starting values leave first > last when no texel qualifies, which the caller tests.
    // Example: start 100, scale -10, count 5, limit 75. Texels 0 and 1 cover 90 to 100 and 80 to
    // 90 and are off the screen; texel 2 covers 70 to 80 and crosses the edge, so the result is
    // first 2, last 4.
    first = count;
    last = -1;
    for (int texel = 0; texel < count; ++texel) {
        const float a = start + static_cast<float>(texel) * scale;
        const float b = a + scale;
        // A negative scale puts b before a, hence the max and min. With a nonzero scale, a texel
        // that merely touches an edge of the screen has no pixel on it and is left out.
        if (std::max(a, b) > 0.0f && std::min(a, b) < static_cast<float>(limit)) {
            first = std::min(first, texel);
            last = texel;
        }
    }
}

}  // namespace

// The sprite holds its own reference to the device until its destructor, so the device outlives it
// even if the game releases the device first. A null device must be refused before this point, as
// D3DXCreateSprite does.
ID3DXSprite::ID3DXSprite(IDirect3DDevice8* drawOn) : device(drawOn) { device->AddRef(); }

ID3DXSprite::~ID3DXSprite() { device->Release(); }

HRESULT ID3DXSprite::Begin() {
    if (HRESULT failure = scriptedFailure("ID3DXSprite::Begin", D3DERR_INVALIDCALL))
        return failure;
    // Begin and End must alternate: a second Begin, or an End without a Begin, is refused and
    // leaves the flag as it was.
    if (begun)
        return D3DERR_INVALIDCALL;
    begun = true;
    return D3D_OK;
}

HRESULT ID3DXSprite::End() {
    if (!begun)
        return D3DERR_INVALIDCALL;
    begun = false;
    return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
                          D3DCOLOR colour) {
    if (HRESULT failure = scriptedFailure("ID3DXSprite::Draw", D3DERR_INVALIDCALL))
        return failure;
    auto& core = device->core();
    if (!texture || !core.inScene)
        return D3DERR_INVALIDCALL;
    // While the device is lost or waits for a reset, the draw reports success and does nothing;
    // the loss is reported by Present and TestCooperativeLevel instead.
    if (!core.drawing())
        return D3D_OK;
    auto& data = texture->data();
    // This may decode the picture and create the SDL texture, so it comes before the cached states
    // in data are compared and before the texture is used. A null result is reported as lack of
    // video memory, whatever its cause.
    SDL_Texture* sdlTexture = platform::d3d::textureOn(*core.context, core.context, data);
    if (!sdlTexture)
        return D3DERR_OUTOFVIDEOMEMORY;

    // Only the part of the rectangle that lies on the texture is drawn, where it would have been.
    RECT wanted = source ? *source : RECT{0, 0, data.width, data.height};
    // Example: a source from -4 to 12 on a texture 8 texels wide gives x = 0 and w = 8. The 4
    // texels cut off at the left then move x0 right by 4 * scaleX, so the remaining texels stay
    // where they would have been.
    SDL_Rect clipped;
    clipped.x = std::max<LONG>(wanted.left, 0);
    clipped.y = std::max<LONG>(wanted.top, 0);
    clipped.w = std::min<LONG>(wanted.right, data.width) - clipped.x;
    clipped.h = std::min<LONG>(wanted.bottom, data.height) - clipped.y;
    // A rectangle that is empty, inverted or wholly off the texture draws nothing and counts as
    // success.
    if (clipped.w <= 0 || clipped.h <= 0)
        return D3D_OK;

    // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 gives red
    // 255, green 0, blue 0 and alpha 128. SDL is called only on a change, so code that sets a
    // state on this SDL texture must update the matching field in data too, or a later draw would
    // trust a stale value.
    if (data.modulation != colour) {
        SDL_SetTextureColorMod(sdlTexture, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                               static_cast<Uint8>(colour));
        SDL_SetTextureAlphaMod(sdlTexture, static_cast<Uint8>(colour >> 24));
        data.modulation = colour;
    }
    // Sprites use SDL's alpha blending and nearest texels whatever the device's own render states
    // say; those states are neither read nor changed here.
    if (data.blendMode != SDL_BLENDMODE_BLEND) {
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        data.blendMode = SDL_BLENDMODE_BLEND;
    }
    if (data.scaleMode != SDL_ScaleModeNearest) {
        SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeNearest);
        data.scaleMode = SDL_ScaleModeNearest;
    }

    const float scaleX = scaling ? scaling->x : 1.0f;
    const float scaleY = scaling ? scaling->y : 1.0f;
    const float moveX = translation ? translation->x : 0.0f;
    const float moveY = translation ? translation->y : 0.0f;
    SDL_Renderer* renderer = core.context->renderer;
    // Where the first visible texel column and row go before turning.
    float x0 = moveX + static_cast<float>(clipped.x - wanted.left) * scaleX;
    float y0 = moveY + static_cast<float>(clipped.y - wanted.top) * scaleY;
    if (rotation == 0.0f && (scaleX < 0.0f || scaleY < 0.0f)) {
        // A mirrored copy is made whole, at its full size, before the renderer clips it to the
        // screen: a blank strip stretched far beyond the screen would cost a picture of that size
        // at every frame. Only the whole texels whose pixels meet the screen are drawn, where they
        // would have been.
        int screenWidth = 0;
        int screenHeight = 0;
        // SDL gives a logical size of 0 by 0 when none is set; the output size in pixels then
        // bounds the drawing.
        SDL_RenderGetLogicalSize(renderer, &screenWidth, &screenHeight);
        if (screenWidth <= 0 || screenHeight <= 0)
            SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
        int firstColumn, lastColumn, firstRow, lastRow;
        texelsOnScreen(x0, scaleX, clipped.w, screenWidth, firstColumn, lastColumn);
        texelsOnScreen(y0, scaleY, clipped.h, screenHeight, firstRow, lastRow);
        if (firstColumn > lastColumn || firstRow > lastRow)
            return D3D_OK;
        // The start and the source rectangle must move together. With 5 columns from x0 = 100 at
        // scale -10 on a screen 75 wide, columns 2 to 4 remain: x0 becomes 80, clipped.x grows by
        // 2 and clipped.w is 3, so the copy covers 50 to 80, just as those columns did before.
        x0 += static_cast<float>(firstColumn) * scaleX;
        y0 += static_cast<float>(firstRow) * scaleY;
        clipped.x += firstColumn;
        clipped.y += firstRow;
        clipped.w = lastColumn - firstColumn + 1;
        clipped.h = lastRow - firstRow + 1;
    }
    const float x1 = x0 + static_cast<float>(clipped.w) * scaleX;
    const float y1 = y0 + static_cast<float>(clipped.h) * scaleY;
    // With a negative scale x1 lies left of x0. SDL is given a positive size here, and the
    // mirroring is passed separately as a flip.
    SDL_FRect target{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    int result;
    if (rotation == 0.0f && scaleX > 0.0f && scaleY > 0.0f) {
        result = SDL_RenderCopyF(renderer, sdlTexture, &clipped, &target);
    } else {
        // Mirrored by a negative scale, then turned about the translation (plus the centre).
        int flip = (scaleX < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0.0f ? SDL_FLIP_VERTICAL : 0);
        // SDL measures the pivot from the target's top left corner, while the turn is about the
        // translation point. Example: 16 texels mirrored at scale -1 from moveX = 100 give
        // target.x = 84, so pivot.x = 16 and the pivot is still at 100 on the screen, before the
        // centre is added.
        SDL_FPoint pivot{moveX - target.x, moveY - target.y};
        if (rotationCentre) {
            pivot.x += rotationCentre->x;
            pivot.y += rotationCentre->y;
        }
        // The rotation comes in radians and SDL wants degrees: pi / 2 becomes 90.
        result = SDL_RenderCopyExF(renderer, sdlTexture, &clipped, &target, rotation * 180.0f / pi, &pivot,
                                   static_cast<SDL_RendererFlip>(flip));
    }
    return result == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

// The opaque flag is known only after a decode, so textureOn must run first; asking can therefore
// cost a decode and an upload. The answer is false for a null texture, while the device cannot
// draw, and when the picture cannot be made, so false does not prove that there are transparent
// texels.
bool ID3DXSprite::isOpaque(IDirect3DTexture8* texture) {
    auto& core = device->core();
    if (!texture || !core.drawing())
        return false;
    auto& data = texture->data();
    return platform::d3d::textureOn(*core.context, core.context, data) && data.opaque;
}

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    if (HRESULT failure = scriptedFailure("D3DXCreateSprite", E_OUTOFMEMORY))
        return failure;
    // On any failure *sprite is left untouched.
    if (!device || !sprite)
        return D3DERR_INVALIDCALL;
    *sprite = new ID3DXSprite(device);
    return D3D_OK;
}

namespace platform::d3d {

platform::image::DecodeResult decodeTexture(const std::vector<unsigned char>& encoded, D3DCOLOR colourKey,
                                            platform::image::Image& image, int largestWidth, int largestHeight) {
    // A test may make the decode fail, as memory running out would.
    if (platform::testing::takeFailure("decodeTexture"))
        return platform::image::DecodeResult::invalid;
    const auto result = platform::image::decodeBytes(encoded, image, largestWidth, largestHeight);
    // The whole 32-bit value must equal the key, alpha included: a key of 0xFF00FF00 clears that
    // exact value but leaves 0x8000FF00 alone. Matching pixels become 0, so their colour is lost
    // as well as their alpha.
    if (result == platform::image::DecodeResult::ok && colourKey != 0)
        for (std::uint32_t& pixel : image.pixels)
            if (pixel == colourKey)
                pixel = 0;
    return result;
}

}  // namespace platform::d3d

namespace {

// The pictures alive, by file and colour key: a texture read again from an unchanged file shares
// the picture of the one alive (fonts load the same glyph sheet once per colour).
std::map<std::pair<std::string, D3DCOLOR>, std::weak_ptr<platform::d3d::TextureData>> livePictures;

// Finds a picture to share, or null. The map holds weak pointers, so it keeps no picture alive,
// and an entry whose picture has gone is erased when it is next looked up. If the file's bytes
// have changed, the entry stays for the caller to replace, and textures already made keep the old
// picture.
std::shared_ptr<platform::d3d::TextureData> livePicture(const std::string& hostPath, D3DCOLOR colourKey,
                                                        const std::vector<unsigned char>& encoded) {
    auto found = livePictures.find({hostPath, colourKey});
    if (found == livePictures.end())
        return nullptr;
    auto picture = found->second.lock();
    if (!picture) {
        livePictures.erase(found);
        return nullptr;
    }
    return picture->encoded == encoded ? picture : nullptr;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* file, UINT width, UINT height,
                                     UINT mipLevels, DWORD, D3DFORMAT format, D3DPOOL pool, DWORD, DWORD,
                                     D3DCOLOR colourKey, D3DXIMAGE_INFO* imageInfo, PALETTEENTRY*,
                                     IDirect3DTexture8** texture) {
    if (HRESULT failure = scriptedFailure("D3DXCreateTextureFromFileExA", D3DXERR_INVALIDDATA))
        return failure;
    // Only the file's own size is accepted, asked for as 0 or D3DX_DEFAULT; there is no scaling to
    // another size. Likewise one level is made, whichever of the accepted mip counts is given.
    auto sizeFromFile = [](UINT size) { return size == 0 || size == D3DX_DEFAULT; };
    if (!device || !file || !texture || !sizeFromFile(width) || !sizeFromFile(height) ||
        (mipLevels != 1 && mipLevels != 0 && mipLevels != D3DX_DEFAULT) || format != D3DFMT_A8R8G8B8 ||
        pool != D3DPOOL_MANAGED)
        return D3DERR_INVALIDCALL;

    // A picture must fit one texture of the renderer; it is refused from its header otherwise.
    int largestWidth = platform::image::defaultLargestSide;
    int largestHeight = platform::image::defaultLargestSide;
    SDL_RendererInfo renderer;
    // The default limits stand when the renderer cannot be queried or reports 0 for a side.
    if (SDL_GetRendererInfo(device->core().context->renderer, &renderer) == 0) {
        if (renderer.max_texture_width > 0)
            largestWidth = renderer.max_texture_width;
        if (renderer.max_texture_height > 0)
            largestHeight = renderer.max_texture_height;
    }
    const std::string hostPath = resolvePath(file);
    std::vector<unsigned char> encoded;
    // The file is read even when its picture is already alive, because livePicture compares the
    // bytes to notice a changed file.
    if (!platform::image::readWholeFile(hostPath, encoded))
        return D3DERR_NOTFOUND;
    std::shared_ptr<platform::d3d::TextureData> data = livePicture(hostPath, colourKey, encoded);
    // A live picture larger than this renderer's limits is not shared but inspected again under
    // those limits, so the size check applies to it too.
    if (!data || data->width > largestWidth || data->height > largestHeight) {
        // Read here whole, as the decode reads it, for what it is and whether it decodes; its
        // pixels are kept only when a renderer first draws it, once, so that a picture never drawn
        // costs no memory for its pixels.
        platform::image::Image image;
        switch (platform::image::inspectBytes(encoded, image, largestWidth, largestHeight)) {
        case platform::image::DecodeResult::missing: return D3DERR_NOTFOUND;
        case platform::image::DecodeResult::invalid: return D3DXERR_INVALIDDATA;
        case platform::image::DecodeResult::tooLarge: return D3DERR_INVALIDCALL;
        case platform::image::DecodeResult::ok: break;
        }
        if (image.width <= 0 || image.height <= 0)
            return D3DXERR_INVALIDDATA;
        data = std::make_shared<platform::d3d::TextureData>();
        data->width = image.width;
        data->height = image.height;
        data->hasAlpha = image.hasAlpha;
        data->fromPng = image.fromPng;
        // The bytes are moved, not copied, so this must stay after the inspection, and encoded
        // must not be read afterwards.
        data->encoded = std::move(encoded);
        data->colourKey = colourKey;
        // Replaces any entry for the same file and key, so later loads share the newest picture.
        livePictures[{hostPath, colourKey}] = data;
    }
    // Filled in before data is moved into the texture below. The format follows the alpha found in
    // the file: the colour key plays no part, so a keyed picture without alpha is still reported
    // as X8R8G8B8.
    if (imageInfo) {
        *imageInfo = D3DXIMAGE_INFO{};
        imageInfo->Width = static_cast<UINT>(data->width);
        imageInfo->Height = static_cast<UINT>(data->height);
        imageInfo->Depth = 1;
        imageInfo->MipLevels = 1;
        imageInfo->Format = data->hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        imageInfo->ResourceType = D3DRTYPE_TEXTURE;
        imageInfo->ImageFileFormat = data->fromPng ? D3DXIFF_PNG : D3DXIFF_JPG;
    }
    *texture = new IDirect3DTexture8(std::move(data));
    return D3D_OK;
}

// Returns string literals, so the caller frees nothing, and gives "Unknown" rather than null for a
// code not listed. D3D_OK is named "S_OK".
const char* DXGetErrorString8A(HRESULT result) {
    switch (result) {
    case D3D_OK: return "S_OK";
    case E_FAIL: return "E_FAIL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case D3DERR_NOTFOUND: return "D3DERR_NOTFOUND";
    case D3DERR_DEVICELOST: return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    case D3DERR_DRIVERINTERNALERROR: return "D3DERR_DRIVERINTERNALERROR";
    case D3DERR_OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DXERR_INVALIDDATA: return "D3DXERR_INVALIDDATA";
    }
    return "Unknown";
}

namespace platform::testing {

namespace {

// Creates the missing folders above the file so that a test can write to a new path. An error in
// doing so is dropped, and the path is returned either way.
std::string hostPathForWriting(const std::string& path) {
    std::string hostPath = resolvePath(path);
    std::filesystem::path parent = std::filesystem::path(hostPath).parent_path();
    std::error_code ignored;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    return hostPath;
}

// Copies the pixels and sets just the size; the image's other fields keep their defaults.
platform::image::Image imageOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
    platform::image::Image image;
    image.width = width;
    image.height = height;
    image.pixels = pixels;
    return image;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
              const PngLayout& layout) {
    // The layout is copied field by field because the testing and image namespaces each have their
    // own PngLayout type.
    return platform::image::writePng(hostPathForWriting(path), imageOf(width, height, pixels),
                                     platform::image::PngLayout{layout.sixteenBit, layout.interlaced, layout.gamma});
}

bool writeJpeg(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
               int quality) {
    // A quality below 1 is raised to 1, so 0 and -5 both give 1; no upper limit is applied here.
    return platform::image::writeJpeg(hostPathForWriting(path), imageOf(width, height, pixels),
                                      quality < 1 ? 1 : quality);
}

// Takes no pixels, only the two sides, so a test can state a huge size without having to supply a
// picture that big.
bool writePngHeader(const std::string& path, std::uint32_t width, std::uint32_t height) {
    return platform::image::writePngHeader(hostPathForWriting(path), width, height);
}

}  // namespace platform::testing

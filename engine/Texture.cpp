/*
 * Finds or loads an image under its lower-cased name and draws it. Names that differ only in case
 * share one entry, and handles hold bare pointers into the global list.
 */
#include "engine/Texture.h"

#include <stdexcept>

#include "engine/Graphics.h"
#include "platform/window.h"

// The cache is never emptied: its images stay loaded, and reachable, until the program ends.
std::list<TextureEntry*>& textureCache = *new std::list<TextureEntry*>;

namespace {

std::string lowerCase(std::string text) {
    // Only A to Z change; any other byte, such as an accented letter, stays as it is.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

Texture::Texture(Graphics* graphics, std::string file) : entry(nullptr) {
    std::string key = lowerCase(std::move(file));
    for (TextureEntry* cached : textureCache) {
        if (cached->name == key) {
            entry = cached;
            ++cached->refCount;
        }
    }
    if (entry)
        return;

    D3DXIMAGE_INFO info{};
    IDirect3DTexture8* loaded = graphics->loadTexture(key.c_str(), &info);
    // Thrown before anything is cached, so the next handle on this name tries the load again.
    if (!loaded)
        throw std::runtime_error("Cannot create texture: " + key);
    D3DSURFACE_DESC surface{};
    loaded->GetLevelDesc(0, &surface);
    entry = new TextureEntry{1,
                             loaded,
                             key,
                             static_cast<int>(surface.Width),
                             static_cast<int>(surface.Height),
                             static_cast<int>(info.Width),
                             static_cast<int>(info.Height)};
    textureCache.push_back(entry);
}

HRESULT Texture::draw(Graphics* graphics, int x, int y, DWORD colour, float rotation) {
    if (!entry->texture)
        return E_FAIL;
    // The surface's size counts here, not the image's: x 10 and a surface 256 wide give a right
    // edge of 266.
    RECT rect{x, y, x + entry->surfaceWidth, y + entry->surfaceHeight};
    return graphics->blit(entry->texture, &rect, colour, rotation, entry->name);
}

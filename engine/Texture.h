// The shared images: every image file is loaded once, under its lower-cased name, and kept
// until the program ends; a Texture is a sprite's handle on one of them.
#pragma once

#include <list>
#include <string>

#include "platform/d3d8.h"
#include "platform/d3dx8.h"

class Graphics;

struct TextureEntry {
    // 1 when loaded, one more for every later handle on the name; never lowered.
    int refCount;
    IDirect3DTexture8* texture;
    // The lower-cased file name: the key.
    std::string name;
    int surfaceWidth;
    int surfaceHeight;
    int imageWidth;
    int imageHeight;
};

// Every loaded image, in the order of first loading.
extern std::list<TextureEntry*>& textureCache;

class Texture {
public:
    // Finds the image in the cache or loads it; throws std::runtime_error
    // "Cannot create texture: " and the lower-cased name when it cannot be loaded.
    Texture(Graphics* graphics, std::string file);

    int getImageWidth() const { return entry->imageWidth; }
    int getImageHeight() const { return entry->imageHeight; }
    const char* getName() const { return entry->name.c_str(); }
    IDirect3DTexture8* getTexture() const { return entry->texture; }
    TextureEntry* getEntry() const { return entry; }

    // Draws the whole surface at once at (x, y); the blit's result.
    HRESULT draw(Graphics* graphics, int x, int y, DWORD colour, float rotation);

private:
    TextureEntry* entry;
};

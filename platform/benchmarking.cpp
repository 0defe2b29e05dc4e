/*
 * Draws a fixed scene of images and glyph triangles through SDL's software renderer and reads the
 * result back. Textures are loaded first, since the numbers addTexture returns are what the
 * scene's images and glyphs carry. setScene then turns the glyphs into SDL's vertices once, and
 * drawFrame replays the stored lists. Each texture remembers its last modulation, so repeated
 * frames make few colour calls.
 */
#include "platform/benchmarking.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/image.h"

namespace platform::benchmarking {

namespace {

// Magenta at full alpha, as 0xAARRGGBB; the comparison is exact, so a magenta pixel of lower alpha
// stays.
constexpr std::uint32_t colourKey = 0xFFFF00FF;

struct PlainTexture {
    SDL_Texture* texture = nullptr;
    // The colour last given to SDL, so that it is only set when it changes.
    std::uint32_t modulation = 0xFFFFFFFF;
};

struct PlainBatch {
    int texture;
    std::vector<SDL_Vertex> vertices;
};

}  // namespace

struct PlainFrame::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<PlainTexture> textures;
    std::vector<PlainImage> images;
    std::vector<PlainBatch> batches;
};

PlainFrame::PlainFrame(int width, int height) : state(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // SDL reads this hint when a renderer is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    state->window = SDL_CreateWindow("plain frame", 0, 0, width, height, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window the renderer stays null, so the one check below catches both failures.
    if (state->window)
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state->renderer)
        throw std::runtime_error(std::string("SDL software renderer: ") + SDL_GetError());
    // The window takes the desktop's size, not the one asked for. SDL scales the scene to it:
    // 640x480 on a 1280x960 desktop is drawn at twice the size.
    SDL_RenderSetLogicalSize(state->renderer, width, height);
}

PlainFrame::~PlainFrame() {
    // Textures go before their renderer and the renderer before its window, since destroying a
    // renderer frees its textures.
    for (PlainTexture& texture : state->textures)
        SDL_DestroyTexture(texture.texture);
    if (state->renderer)
        SDL_DestroyRenderer(state->renderer);
    if (state->window)
        SDL_DestroyWindow(state->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int PlainFrame::addTexture(const char* file) {
    platform::image::Image image;
    if (platform::image::decodeFile(resolvePath(file), image) != platform::image::DecodeResult::ok)
        return -1;
    // Clearing the whole pixel removes the magenta along with its alpha.
    for (std::uint32_t& pixel : image.pixels)
        if (pixel == colourKey)
            pixel = 0;
    SDL_Texture* texture = SDL_CreateTexture(state->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture)
        return -1;
    // The pitch is in bytes, four for each pixel.
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The number is an index into this list, which only grows, so earlier numbers stay valid.
    state->textures.push_back(PlainTexture{texture});
    return static_cast<int>(state->textures.size()) - 1;
}

void PlainFrame::setScene(const std::vector<PlainImage>& images, const std::vector<PlainGlyphs>& glyphs) {
    state->images = images;
    state->batches.clear();
    for (const PlainGlyphs& font : glyphs) {
        PlainBatch batch{font.texture, {}};
        for (const PlainCorner& corner : font.corners) {
            SDL_Vertex vertex;
            vertex.position = SDL_FPoint{corner.x, corner.y};
            // Unpacks 0xAARRGGBB: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
            vertex.color = SDL_Color{static_cast<Uint8>(corner.colour >> 16), static_cast<Uint8>(corner.colour >> 8),
                                     static_cast<Uint8>(corner.colour), static_cast<Uint8>(corner.colour >> 24)};
            vertex.tex_coord = SDL_FPoint{corner.u, corner.v};
            batch.vertices.push_back(vertex);
        }
        state->batches.push_back(std::move(batch));
    }
}

bool PlainFrame::drawFrame() {
    bool ok = true;
    for (const PlainImage& image : state->images) {
        // The scene's number must be one that addTexture gave for a loaded file.
        PlainTexture& texture = state->textures[image.texture];
        if (texture.modulation != image.colour) {
            SDL_SetTextureColorMod(texture.texture, static_cast<Uint8>(image.colour >> 16),
                                   static_cast<Uint8>(image.colour >> 8), static_cast<Uint8>(image.colour));
            SDL_SetTextureAlphaMod(texture.texture, static_cast<Uint8>(image.colour >> 24));
            texture.modulation = image.colour;
        }
        SDL_Rect source{image.sourceX, image.sourceY, image.width, image.height};
        SDL_Rect target{image.x, image.y, image.width, image.height};
        // The draw stands before the && so that it still runs after an earlier image failed.
        ok = SDL_RenderCopy(state->renderer, texture.texture, &source, &target) == 0 && ok;
    }
    for (const PlainBatch& batch : state->batches) {
        PlainTexture& texture = state->textures[batch.texture];
        // The glyphs' colours come with their corners.
        if (texture.modulation != 0xFFFFFFFF) {
            SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture.texture, 255);
            texture.modulation = 0xFFFFFFFF;
        }
        // Without an index list, every three vertices in a row make one triangle.
        ok = SDL_RenderGeometry(state->renderer, texture.texture, batch.vertices.data(),
                                static_cast<int>(batch.vertices.size()), nullptr, 0) == 0 &&
             ok;
    }
    SDL_RenderPresent(state->renderer);
    return ok;
}

std::vector<std::uint32_t> PlainFrame::readPixels() {
    int width = 0;
    int height = 0;
    // The output's real size counts here, which may differ from the logical size of the scene.
    if (SDL_GetRendererOutputSize(state->renderer, &width, &height) != 0)
        return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(state->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return {};
    return pixels;
}

}  // namespace platform::benchmarking

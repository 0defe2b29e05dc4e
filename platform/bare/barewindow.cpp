/*
 * Runs SDL from video start to a single presented frame, in one straight sequence where each step
 * needs the one before. The renderer choice depends on the video driver, so it is made only once
 * video is up. A generated gradient supplies the pixels, and a checked step that fails ends the
 * run with SDL's message.
 */
#include "platform/bare/barewindow.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::bare {

namespace {

constexpr int width = 1024;
constexpr int height = 768;

// As the game decides: no accelerated renderer on a headless display, or when one is refused.
bool accelerationPossible() {
    // The driver name is null until SDL's video is initialised, which counts as no acceleration.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
        return false;
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !(wanted && SDL_strcasecmp(wanted, "software") == 0);
}

// A picture of every colour, so that nothing about it is cheaper than a real one.
std::vector<std::uint32_t> gradient() {
    // Opaque ARGB, with red from x, green from y and blue from their XOR: x = 300, y = 5 gives
    // 0xFF2C0529.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | static_cast<std::uint32_t>(x & 0xFF) << 16 | static_cast<std::uint32_t>(y & 0xFF) << 8 |
                static_cast<std::uint32_t>((x ^ y) & 0xFF);
    return pixels;
}

// Returns false so that a caller can report and leave in one statement.
bool failed(const char* step) {
    std::fprintf(stderr, "%s: %s\n", step, SDL_GetError());
    return false;
}

}  // namespace

bool showOnePicture() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return failed("SDL video");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    SDL_Window* window =
        SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window)
        return failed("window");
    SDL_ShowWindow(window);
    // Set before the renderer is created, because SDL reads the hint at that point.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, accelerationPossible() ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return failed("renderer");
    // On a 1920x1080 screen the picture scales by 1.40625 to 1440x1080, leaving 240 pixels black
    // on each side.
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return failed("texture");
    const std::vector<std::uint32_t> pixels = gradient();
    // The pitch is in bytes: 1024 pixels of 4 bytes make 4096 a row.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0)
        return failed("draw");
    // With batching, the clear and copy may still be queued; presenting flushes them.
    SDL_RenderPresent(renderer);
    return true;
}

}  // namespace platform::bare

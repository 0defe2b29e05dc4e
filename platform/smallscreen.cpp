// A frame on a screen smaller than the game's picture: drawn whole at the picture's size, then
// shrunk onto the screen with linear filtering, so that each screen pixel blends the pixels it
// covers.
#include "platform/d3d8internal.h"

namespace platform::d3d {

namespace {

// Whether the window shows the back buffer smaller than it is drawn. Asked while the renderer
// draws on the window.
bool screenSmallerThan(SDL_Renderer* renderer, const D3DPRESENT_PARAMETERS& parameters) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
        return false;
    return width < static_cast<int>(parameters.BackBufferWidth) ||
           height < static_cast<int>(parameters.BackBufferHeight);
}

// The format of the screen, when the renderer can draw into a picture of it: the pictures are
// drawn into it as they would be onto the screen, by the same routines (the software renderer
// blends far faster into a picture without an alpha channel).
Uint32 frameFormat(SDL_Renderer* renderer) {
    const Uint32 screen = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == screen)
                return screen;
    return SDL_PIXELFORMAT_ARGB8888;
}

// The renderer's picture of the back buffer's size, made the first time it is needed (or anew
// when the back buffer's size changed); null when the renderer cannot make one.
SDL_Texture* fullSizeFrame(RendererContext& context, const D3DPRESENT_PARAMETERS& parameters) {
    const int width = static_cast<int>(parameters.BackBufferWidth);
    const int height = static_cast<int>(parameters.BackBufferHeight);
    if (context.fullSizeFrame) {
        int madeWidth = 0;
        int madeHeight = 0;
        SDL_QueryTexture(context.fullSizeFrame, nullptr, nullptr, &madeWidth, &madeHeight);
        if (madeWidth == width && madeHeight == height)
            return context.fullSizeFrame;
        SDL_DestroyTexture(context.fullSizeFrame);
    }
    context.fullSizeFrame =
        SDL_CreateTexture(context.renderer, frameFormat(context.renderer), SDL_TEXTUREACCESS_TARGET, width, height);
    if (context.fullSizeFrame) {
        // The frame covers the picture whole: what alpha its drawing left is not the screen's.
        SDL_SetTextureBlendMode(context.fullSizeFrame, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(context.fullSizeFrame, SDL_ScaleModeLinear);
    }
    return context.fullSizeFrame;
}

}  // namespace

void beginFrame(RendererContext& context, const D3DPRESENT_PARAMETERS& parameters) {
    if (context.frameBegun)
        return;
    context.frameBegun = true;
    // A device without a window draws into a picture of the back buffer's own size.
    if (context.offscreen || !screenSmallerThan(context.renderer, parameters))
        return;
    // Where the renderer cannot draw into a picture, the frame goes straight to the screen.
    if (SDL_Texture* frame = fullSizeFrame(context, parameters))
        SDL_SetRenderTarget(context.renderer, frame);
}

void endFrame(RendererContext& context) {
    context.frameBegun = false;
    SDL_Texture* frame = SDL_GetRenderTarget(context.renderer);
    if (!frame)
        return;
    SDL_SetRenderTarget(context.renderer, nullptr);
    // Black bars where the screen's shape differs from the picture's.
    int width = 0;
    int height = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    SDL_GetRendererOutputSize(context.renderer, &width, &height);
    SDL_QueryTexture(frame, nullptr, nullptr, &pictureWidth, &pictureHeight);
    if (static_cast<long>(width) * pictureHeight != static_cast<long>(height) * pictureWidth) {
        SDL_SetRenderDrawColor(context.renderer, 0, 0, 0, 255);
        SDL_RenderClear(context.renderer);
    }
    SDL_RenderCopy(context.renderer, frame, nullptr, nullptr);
}

}  // namespace platform::d3d

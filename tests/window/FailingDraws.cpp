// Preloaded into the real program (LD_PRELOAD) to stand for a graphics driver that gives out in
// play: once the program has shown PIGS_FAIL_DRAWS_AFTER_FRAMES frames, every copy of a picture
// to the screen fails. The program itself is not changed; only these two library calls are
// seen first by this library, which passes them on to the real one.
#include <dlfcn.h>

#include <cstdlib>

// The two calls as the graphics library declares them; their arguments are only passed on.
extern "C" {
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target);
void SDL_RenderPresent(SDL_Renderer* renderer);
}

namespace {

int framesShown = 0;

int framesBeforeFailing() {
    static const int frames = [] {
        const char* setting = std::getenv("PIGS_FAIL_DRAWS_AFTER_FRAMES");
        return setting ? std::atoi(setting) : 0;
    }();
    return frames;
}

template <typename Call>
Call realCall(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                               const SDL_FRect* target) {
    static const auto real = realCall<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
    if (framesShown >= framesBeforeFailing())
        return -1;
    return real(renderer, texture, source, target);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = realCall<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
    ++framesShown;
    real(renderer);
}

// Preloaded into the real program (LD_PRELOAD) to stand for a graphics driver that gives out in
// play: once the file named by PIGS_FAIL_DRAWS_FILE exists, every copy of a picture to the
// screen fails. The test makes the file when it has seen the game in play, so the driver gives
// out there, whatever the machine's speed. The program itself is not changed; only this one
// library call is seen first by this library, which passes it on to the real one until then.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

// The call as the graphics library declares it; its arguments are only passed on.
extern "C" {
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target);
}

namespace {

// Once the driver has given out it stays out, whatever becomes of the file.
bool givenOut() {
    static const char* const file = std::getenv("PIGS_FAIL_DRAWS_FILE");
    static bool out = false;
    if (!out && file && access(file, F_OK) == 0)
        out = true;
    return out;
}

}  // namespace

extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                               const SDL_FRect* target) {
    static const auto real = reinterpret_cast<decltype(&SDL_RenderCopyF)>(dlsym(RTLD_NEXT, "SDL_RenderCopyF"));
    if (givenOut())
        return -1;
    return real(renderer, texture, source, target);
}

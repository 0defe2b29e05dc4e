// Preloaded into the `pigs` program by the start-up benchmark: ends the process the moment the
// title screen's first frame has been presented. Start-up presents the cleared screen when the
// graphics device is made, then one frame with the loading picture before the assets load; the
// next frame presented is the title screen's first. PIGS_PROBE_FRAME names another frame to stop
// at (1 the cleared screen, 2 the loading picture; 1 for the bare program, whose only frame it is).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int framesToPresent() {
    const char* text = std::getenv("PIGS_PROBE_FRAME");
    int frame = text ? std::atoi(text) : 0;
    return frame > 0 ? frame : 3;
}

}  // namespace

// The renderer is only passed on: no need to know what it is.
extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static const Present present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const int lastFrame = framesToPresent();
    static int presented = 0;
    if (present)
        present(renderer);
    if (++presented >= lastFrame)
        _exit(0);
}

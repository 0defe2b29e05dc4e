/*
 * Sends a message to the first route that can take it, a test's record, an SDL dialog or standard
 * error, and returns IDOK whichever it was.
 */
#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/sdlwindow.h"
#include "platform/testing.h"

namespace {

// The dummy and offscreen drivers rule out a dialog even when DISPLAY is set.
bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT) {
    if (platform::testing::recording()) {
        platform::internal::recordMessageBox(caption, text);
        return IDOK;
    }
    // A dialog that fails to open also ends here, so its text still gets out.
    if (!displayAvailable() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "", text ? text : "",
                                 platform::sdl::windowOf(owner)) != 0)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return IDOK;
}

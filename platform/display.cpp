#include "platform/display.h"

#include <SDL.h>

#include "platform/sdlwindow.h"

LONG ChangeDisplaySettingsA(DEVMODEA*, DWORD) { return DISP_CHANGE_SUCCESSFUL; }

int ShowCursor(BOOL show) {
    // The pointer is shown once the count reaches 0 and hidden below it.
    static int displayCount = 0;
    displayCount += show ? 1 : -1;
    if (platform::sdl::startVideo())
        SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}

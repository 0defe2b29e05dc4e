// The desktop's display mode and the system pointer.
#pragma once

#include "platform/types.h"

struct DEVMODEA;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;

// Puts back the desktop's own display mode (null, 0 only). The game's full screen covers the
// desktop at its mode and never changes it, so there is nothing to put back: always successful.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Shows (TRUE) or hides (FALSE) the system pointer over the game's window; the new display count.
int ShowCursor(BOOL show);

// The installed graphics system's version, major * 0x100 + minor. Our layer offers 8.1 (0x801).
#pragma once

#include "platform/types.h"

DWORD GetDXVersion();

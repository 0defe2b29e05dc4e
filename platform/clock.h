// The system tick count and sleeping.
#pragma once

#include "platform/types.h"

// Milliseconds of a monotonic clock; never wraps. Tests may drive it (platform/testing.h).
Tick GetTickCount();

// Waits the given milliseconds; with the test clock, advances it instead.
void Sleep(DWORD milliseconds);

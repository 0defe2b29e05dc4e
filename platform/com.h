// The component runtime that the graphics system needed on its home platform: nothing to start here.
#pragma once

#include "platform/types.h"

HRESULT CoInitialize(void* reserved);
void CoUninitialize();

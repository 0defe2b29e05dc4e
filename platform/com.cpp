/*
 * Answers the runtime's start with success and does nothing else.
 */
#include "platform/com.h"

HRESULT CoInitialize(void*) { return S_OK; }

void CoUninitialize() {}

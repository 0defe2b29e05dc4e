/*
 * Reports the scripted DirectX version if one is set, else 0x801.
 */
#include "platform/dxversion.h"

#include "platform/internal.h"

DWORD GetDXVersion() { return platform::internal::scriptedDirectXVersion().value_or(0x801); }

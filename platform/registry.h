// The per-user registry: a small file ($XDG_CONFIG_HOME, else ~/.config, then "pigs/registry").
// Key and value names compare without regard to case; a missing file holds no values, and a
// damaged line loses only the key or value it held.
#pragma once

#include "platform/types.h"

struct RegistryKeyRecord;
using HKEY = RegistryKeyRecord*;
using REGSAM = DWORD;

extern const HKEY HKEY_CURRENT_USER;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens a key that exists.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Opens a key, creating it when missing; disposition (may be null) says which.
LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* className, DWORD options, REGSAM access,
                     void* securityAttributes, HKEY* result, DWORD* disposition);
// Reads a value into data (size in bytes, updated); ERROR_MORE_DATA when it does not fit.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Writes a value and saves the registry file (a temporary file renamed over the old one).
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

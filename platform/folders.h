// The user's folders and folder creation.
#pragma once

#include "platform/types.h"

constexpr int CSIDL_APPDATA = 26;
constexpr DWORD MAX_PATH = 260;

// Writes the user's application-data folder ($XDG_DATA_HOME, else ~/.local/share) into path
// (MAX_PATH bytes); creates it first when create is TRUE. FALSE when it cannot be had.
BOOL SHGetSpecialFolderPathA(HWND owner, char* path, int folder, BOOL create);

// Creates one folder (a game path); FALSE when it could not be created or already exists.
BOOL CreateDirectoryA(const char* path, void* securityAttributes);

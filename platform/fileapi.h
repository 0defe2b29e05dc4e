// Writing, renaming and deleting the game's own files (the saved progress). Paths are game paths
// (backslashes, matched without regard to case, see files.h). Reading goes through the C library:
// a file is opened here only for its attributes, as the template whose permissions a new file takes.
// A file without its owner's write bit stands for one marked read-only: it is never emptied,
// replaced or deleted.
#pragma once

#include <cstdint>

#include "platform/types.h"

using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// GENERIC_WRITE with CREATE_ALWAYS creates a file for writing, emptying one that exists (not one
// marked read-only), with the permission bits of the template when one is given (a template marked
// read-only makes nothing: its copy could be neither emptied nor deleted). An access of 0 (the
// file's attributes only) with OPEN_EXISTING opens a plain file as a template, without reading it:
// one its user may not read is opened all the same, and the handle serves as a template only.
// Anything else throws std::logic_error. INVALID_HANDLE_VALUE when the file cannot be made or opened.
HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, void* securityAttributes, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Appends size bytes to a file made for writing; written (may be null) says how many went in.
// FALSE when not all of them did, as on a full disk (a failure injected by a test writes the first
// half, then fails).
BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void* overlapped);
// Returns once every byte written to a file made for writing has reached the disk.
BOOL FlushFileBuffers(HANDLE file);
// Closes a file made or opened by CreateFileA; FALSE when closing reported an error (the handle is
// gone either way).
BOOL CloseHandle(HANDLE object);
// Renames a file. Without MOVEFILE_REPLACE_EXISTING an existing target makes it fail; with it the
// target is replaced in one step, unless it is marked read-only, and the file keeps the target's
// permissions. MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
BOOL MoveFileExA(const char* existingPath, const char* newPath, DWORD flags);
// Deletes a file (not a folder, not one marked read-only). FALSE when there was none or it could
// not be deleted.
BOOL DeleteFileA(const char* path);

// The Windows scalar types, handles and result codes the game is written in.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using ULONG = std::uint32_t;
using BOOL = int;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The tick count in milliseconds. It is 64 bits wide so that no timer of the game ever wraps.
using Tick = std::uint64_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Opaque handles. Each points at the platform's own record of the object.
struct WindowRecord;
using HWND = WindowRecord*;
struct InstanceRecord;
using HINSTANCE = InstanceRecord*;
struct IconRecord;
using HICON = IconRecord*;
using HCURSOR = IconRecord*;
struct BrushRecord;
using HBRUSH = BrushRecord*;
using HGDIOBJ = BrushRecord*;
struct MenuRecord;
using HMENU = MenuRecord*;

constexpr WORD LOWORD(LPARAM value) { return static_cast<WORD>(static_cast<std::uintptr_t>(value) & 0xFFFF); }
constexpr WORD HIWORD(LPARAM value) { return static_cast<WORD>((static_cast<std::uintptr_t>(value) >> 16) & 0xFFFF); }

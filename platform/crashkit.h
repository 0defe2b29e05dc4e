// The crash-reporting kit. The game switches it off first thing, so it never writes a report
// here: each call only answers and is remembered for tests (platform/testing.h).
#pragma once

#include "platform/registry.h"

BOOL ErDisable();
BOOL ErSetCompanyInfoA(const char* company, const char* reportAddress);
BOOL ErSetRequiredUserInfo(DWORD fields);
BOOL ErSetSysInfo(DWORD categories);
BOOL ErAddWatchRegkeyA(HKEY root, const char* keyPath);
// One trace line; the text is plain text, never a format.
BOOL ErTraceA(const char* file, int line, const char* text);

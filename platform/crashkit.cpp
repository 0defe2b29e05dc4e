/*
 * Writes each call out as text, name and arguments as they would stand in source, and hands it to
 * the shared record. Nothing else happens, and every call answers TRUE.
 */
#include "platform/crashkit.h"

#include <cstdio>
#include <string>

#include "platform/internal.h"

namespace {

// A null pointer gives the same "" as an empty text, since a string cannot be built from null.
std::string quoted(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }

std::string hex(DWORD value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", value);
    return buffer;
}

BOOL remember(std::string call) {
    platform::internal::recordCrashKitCall(std::move(call));
    return TRUE;
}

}  // namespace

BOOL ErDisable() { return remember("ErDisable()"); }

BOOL ErSetCompanyInfoA(const char* company, const char* reportAddress) {
    return remember("ErSetCompanyInfoA(" + quoted(company) + ", " + quoted(reportAddress) + ")");
}

BOOL ErSetRequiredUserInfo(DWORD fields) { return remember("ErSetRequiredUserInfo(" + std::to_string(fields) + ")"); }

BOOL ErSetSysInfo(DWORD categories) { return remember("ErSetSysInfo(" + hex(categories) + ")"); }

// Only the current user's root is written by name; another root becomes a question mark.
BOOL ErAddWatchRegkeyA(HKEY root, const char* keyPath) {
    return remember(std::string("ErAddWatchRegkeyA(") + (root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "?") + ", " +
                    quoted(keyPath) + ")");
}

BOOL ErTraceA(const char* file, int line, const char* text) {
    return remember("ErTraceA(" + quoted(file) + ", " + std::to_string(line) + ", " + quoted(text) + ")");
}

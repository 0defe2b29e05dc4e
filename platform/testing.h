// Test control of the platform: a clock the test drives, scripted random numbers, scripted
// failures of single calls, injected desktop events, and a record of what was shown or reported.
// The game never includes this header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::testing {

// Back to a known state: recording on (message boxes are recorded, not shown), the real
// clock, the seeded random generator, no scripted failures, empty records.
void reset();

// The test clock: GetTickCount answers `start` until advanced; Sleep advances it.
void useFakeClock(Tick start = 0);
void advanceClock(Tick milliseconds);
void setClock(Tick now);
void useRealClock();

// rand() answers these values in order; it throws std::logic_error when they run out.
void scriptRandom(std::vector<int> values);
std::size_t scriptedRandomLeft();
void unscriptRandom();

// The next `times` calls of the named platform call fail (times < 0: every call from now on).
// A code may be given for calls that return one; otherwise the call's usual failure is used.
void failCall(const std::string& call, int times = 1, std::optional<std::int64_t> code = std::nullopt);
void clearFailures();
// Used by the stand-ins: whether this call fails now, and with which code (0 for "its usual").
std::optional<std::int64_t> takeFailure(const char* call);

// Desktop events, handled as if the desktop had sent them to the game's window.
void injectMouseMove(int x, int y);
void injectText(const std::string& utf8);
void injectEscapeKey(bool repeat = false);
void injectClose();
void injectFocus(bool gained);
void injectMinimise();
void injectRestore();

// What the version query reports.
void setDirectXVersion(DWORD version);

struct MessageBoxRecord {
    std::string caption;
    std::string text;
};
const std::vector<MessageBoxRecord>& messageBoxes();

// Each crash-kit call as written, e.g. ErTraceA(".\main", 77, "Embedded Reporter has been initialized").
const std::vector<std::string>& crashKitCalls();

// Whether the platform is under test control (reset() was called).
bool recording();

}  // namespace platform::testing

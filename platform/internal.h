// Shared state of the platform's stand-ins; not for the engine or the game.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace platform::internal {

std::optional<Tick> fakeClockNow();
void advanceFakeClock(Tick milliseconds);
std::optional<int> nextScriptedRandom();
std::optional<DWORD> scriptedDirectXVersion();
void recordMessageBox(const char* caption, const char* text);
void recordCrashKitCall(std::string call);

}  // namespace platform::internal

// Shared state of the platform's stand-ins; not for the engine or the game.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace platform::internal {

std::optional<Tick> fakeClockNow();
void advanceFakeClock(Tick milliseconds);
std::optional<int> nextScriptedRandom();
bool randomSeedHeld();
void recordOpenedFile(const std::string& path);
std::optional<DWORD> scriptedDirectXVersion();
// The mouse buttons a test holds down: bit 0 the left, bit 1 the right.
std::optional<unsigned> scriptedMouseButtons();
void recordMessageBox(const char* caption, const char* text);
void recordCrashKitCall(std::string call);
bool scriptedDeviceLoss();
bool capturingPresents();

}  // namespace platform::internal

// Shared state of the platform's stand-ins; not for the engine or the game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Files on the host's paths. writeAll writes all of it, going on after short writes and
// interruptions (done: how much went in); syncFolderOf makes a rename in the folder of `path`
// durable; isWriteProtected: the file at `path` exists without its owner's write bit (the
// read-only mark the player can set); replaceHostFile is replaceFile (replacefile.h) on a host path.
bool writeAll(int descriptor, const char* data, std::size_t size, std::size_t& done);
bool syncFolderOf(const std::string& path);
bool isWriteProtected(const std::string& path);
bool replaceHostFile(const std::string& path, std::string_view contents);

}  // namespace platform::internal

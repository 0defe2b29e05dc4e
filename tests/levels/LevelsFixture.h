// A started game for the levels and saves. The user's application-data folder and registry lie
// inside the test's own directory, so that no other test's saves or flags are seen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/Application.h"
#include "platform/testing.h"
#include "tests/harness/GameHarness.h"

// The four bytes of a save file, little-endian.
inline std::string saveBytes(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}
inline std::string saveBytes(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return saveBytes(bits);
}

class LevelsTest : public GameTest {
protected:
    void SetUp() override { start(); }

    // Where the saves lie on this machine, as a host path.
    std::filesystem::path saveFolder() const { return userDataFolder() / "Tillowen"; }

    // The four bytes of a save file.
    static std::string bytes(std::uint32_t value) { return saveBytes(value); }
    static std::string bytes(float value) { return saveBytes(value); }

    // Writes one save file; a missing content removes the file.
    void writeSaveFile(const std::filesystem::path& folder, const char* name, const std::optional<std::string>& content) {
        std::filesystem::create_directories(folder);
        if (content)
            scratch.write(std::filesystem::relative(folder / name, scratch.path()).string(), *content);
        else
            std::filesystem::remove(folder / name);
    }
    void writeSave(int level, float difficulty, int cash) { writeSave(saveFolder(), level, difficulty, cash); }
    void writeSave(const std::filesystem::path& folder, int level, float difficulty, int cash) {
        writeSaveFile(folder, "level.sav", bytes(static_cast<std::uint32_t>(level)));
        writeSaveFile(folder, "diff.sav", bytes(difficulty));
        writeSaveFile(folder, "money.sav", bytes(static_cast<std::uint32_t>(cash)));
    }
    std::string readSaveFile(const char* name) const {
        return scratch.read(std::filesystem::relative(saveFolder() / name, scratch.path()).string());
    }
};

// Saved progress and the tutorial flag.
#include <sys/stat.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "game/Application.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "platform/fileapi.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/registry.h"

namespace {

const char* const saveFolderName = "\\Tillowen\\";
// Where the saves go when the user's application-data folder cannot be had.
const char* const fallbackSaveFolder = "data\\saved\\";
const char* const levelFileName = "\\level.sav";
const char* const moneyFileName = "\\money.sav";
const char* const difficultyFileName = "\\diff.sav";
// A file is written under this name first and takes its real name once it is whole.
const char* const temporarySuffix = ".new";

const char* const saveError = "Unable to save game.";

const char* const tutorialKey = "SOFTWARE\\Microsoft\\Test";
const char* const tutorialValue = "PlayedTutorial";
constexpr DWORD registryBufferSize = 1024;

// The level number saved for an untimed game, and the level an untimed game plays.
constexpr int untimedLevel = -1;
constexpr int untimedLevelNumber = 3;

// What a saved game may hold. The level is far beyond any game's reach, so that no save can
// keep the game counting levels for ever; the difficulties are those of the difficulty menu
// with room around them.
constexpr int highestSavedLevel = 100000;
constexpr float lowestDifficulty = 0.5f;
constexpr float highestDifficulty = 2.0f;

using SaveBytes = std::array<std::uint8_t, 4>;

// Little-endian, whatever the machine.
SaveBytes bytesOf(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::uint32_t valueOf(const SaveBytes& bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(resolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(resolvePath(path).c_str(), &info) == 0;
}

// A file the player marked read-only (its owner may not write it) is never replaced.
bool markedReadOnly(const std::string& path) {
    struct stat info;
    return ::stat(resolvePath(path).c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

// A save file's four bytes; none when it is missing, not a plain file or not four bytes long.
std::optional<SaveBytes> readSaveFile(const std::string& path) {
    std::string host = resolvePath(path);
    struct stat info;
    if (::stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 4)
        return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    SaveBytes bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()) || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    return bytes;
}

struct SavedGame {
    int level;
    float difficulty;
    int cash;
};

// The paths of the three save files in the order a save writes and renames them: the level
// file comes last, as its presence is what offers a saved game.
struct SavePaths {
    std::string difficulty;
    std::string money;
    std::string level;
};

SavePaths savePathsIn(const std::string& folder) {
    return {folder + difficultyFileName, folder + moneyFileName, folder + levelFileName};
}

std::string pending(const std::string& path) { return path + temporarySuffix; }

// The saved game when all three files are there and make sense together; none otherwise.
std::optional<SavedGame> readSavedGame(const SavePaths& paths) {
    std::optional<SaveBytes> level = readSaveFile(paths.level);
    std::optional<SaveBytes> difficulty = readSaveFile(paths.difficulty);
    std::optional<SaveBytes> cash = readSaveFile(paths.money);
    if (!level || !difficulty || !cash)
        return std::nullopt;
    SavedGame saved{static_cast<std::int32_t>(valueOf(*level)), std::bit_cast<float>(valueOf(*difficulty)),
                    static_cast<std::int32_t>(valueOf(*cash))};
    bool levelSane = saved.level == untimedLevel || (saved.level >= 1 && saved.level <= highestSavedLevel);
    bool difficultySane = std::isfinite(saved.difficulty) && saved.difficulty >= lowestDifficulty &&
                          saved.difficulty <= highestDifficulty;
    if (!levelSane || !difficultySane)
        return std::nullopt;
    return saved;
}

// The new files a save left behind, level file first: once it is gone the set no longer counts
// as one that can be finished.
void deletePendingFiles(const SavePaths& paths) {
    for (const std::string* path : {&paths.level, &paths.money, &paths.difficulty})
        DeleteFileA(pending(*path).c_str());
}

// The new file of that path takes its real name, replacing the old file; false when it could not.
bool putInPlace(const std::string& path) {
    return MoveFileExA(pending(path).c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Writes the bytes to the new file of that path and waits until they are on the disk; false on
// any failure. The new file has the permissions of the old one, if any, from the start: the old
// level file is gone before the new one takes its name, and a save finished at the next start
// finds only the new file. The old file is opened for its attributes only, which asks no leave to
// read it: one the player may not read (write-only, another user's) lends its permissions all the
// same. An old file whose permissions cannot be had (no plain file, gone since it was seen) fails
// the write, as does one marked read-only (no new file is made after it).
bool writeNewFile(const std::string& path, const SaveBytes& bytes) {
    HANDLE old = nullptr;
    struct stat info;
    if (::stat(resolvePath(path).c_str(), &info) == 0) {
        old = CreateFileA(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (old == INVALID_HANDLE_VALUE)
            return false;
    }
    HANDLE file =
        CreateFileA(pending(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, old);
    if (old)
        CloseHandle(old);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size() && FlushFileBuffers(file);
    return CloseHandle(file) && whole;
}

}  // namespace

bool writeRegistryString(const char* text, const char* keyPath, const char* valueName) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool readRegistryString(const char* keyPath, const char* valueName, char* buffer) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    std::array<char, registryBufferSize> value{};
    DWORD type = 0;
    DWORD size = registryBufferSize;
    LONG result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return false;
    // A value stored without its zero still reads as a string.
    value.back() = '\0';
    std::memcpy(buffer, value.data(), value.size());
    return true;
}

std::string Application::getSaveFolder() {
    char folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE))
        return fallbackSaveFolder;
    return std::string(folder) + saveFolderName;
}

std::string Application::getLevelSavePath() { return getSaveFolder() + levelFileName; }

std::string Application::getMoneySavePath() { return getSaveFolder() + moneyFileName; }

std::string Application::getDifficultySavePath() { return getSaveFolder() + difficultyFileName; }

bool Application::hasSavedGame() { return readSavedGame(savePathsIn(getSaveFolder())).has_value(); }

void Application::saveGame() {
    // Coins still on their way belong to the cash that is saved.
    collectAllDollars();

    const std::string folder = getSaveFolder();
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!isFolder(folder))
        throw std::runtime_error("Unable to create save folder.");

    struct SaveFile {
        const std::string& path;
        SaveBytes bytes;
    };
    const SavePaths paths = savePathsIn(folder);
    const int level = hud->isTimed() ? hud->getLevel() : untimedLevel;
    const std::array<SaveFile, 3> files{{
        {paths.difficulty, bytesOf(std::bit_cast<std::uint32_t>(difficulty))},
        {paths.money, bytesOf(static_cast<std::uint32_t>(cash))},
        {paths.level, bytesOf(static_cast<std::uint32_t>(level))},
    }};
    auto fail = [&paths]() {
        deletePendingFiles(paths);
        throw std::runtime_error(saveError);
    };

    // The whole new set is written beside the old one first: a failed write leaves the old set.
    for (const SaveFile& file : files)
        if (!writeNewFile(file.path, file.bytes))
            fail();

    // A file marked read-only while the new set was written would refuse its rename once the old
    // level file is gone: the save stops before, with the old set whole.
    for (const SaveFile& file : files)
        if (markedReadOnly(file.path))
            fail();

    // From here until the new level file is in place no game is offered, so an interruption
    // never leaves old and new files mixed; the next start finishes the renames.
    DeleteFileA(paths.level.c_str());
    if (exists(paths.level))
        fail();
    for (const SaveFile& file : files)
        if (!putInPlace(file.path))
            fail();
}

void Application::finishInterruptedSave() {
    const SavePaths paths = savePathsIn(getSaveFolder());
    if (!exists(paths.level) && exists(pending(paths.level))) {
        // The old level file goes only once the whole new set is written: the new files still
        // waiting, with those already renamed, make the saved game, and their renames are finished.
        auto newest = [](const std::string& path) { return exists(pending(path)) ? pending(path) : path; };
        if (readSavedGame({newest(paths.difficulty), newest(paths.money), newest(paths.level)})) {
            // A rename that fails is tried again at the next start; until the level file is in
            // place no game is offered.
            for (const std::string* path : {&paths.difficulty, &paths.money, &paths.level})
                if (exists(pending(*path)) && !putInPlace(*path))
                    break;
            return;
        }
    }
    // A save cut short before its old level file went, or one that cannot be trusted: the old
    // set, if any, stands alone.
    deletePendingFiles(paths);
}

void Application::loadGame() {
    try {
        std::optional<SavedGame> saved = readSavedGame(savePathsIn(getSaveFolder()));
        if (!saved)
            throw std::runtime_error("no complete saved game");

        difficulty = saved->difficulty;
        int level = saved->level;
        if (level == untimedLevel) {
            hud->setTimed(false);
            level = untimedLevelNumber;
        } else {
            hud->setTimed(true);
        }

        // The level shown as number n is loaded by the number before it.
        hud->resetLevel();
        for (int i = 1; i < level; ++i)
            hud->nextLevel();
        loadLevel();
        hud->nextLevel();

        // A saved game shows that its player has played: it goes on at once, with its level's own
        // time and no offer of the tutorial, even where the offer's record cannot be written, and
        // no later game of the run offers it either. The tutorial stays open from Instructions.
        recordTutorialOffer();
        newGame(false);
        cash = saved->cash;
        engine->deleteMenu("mainMenu");
        mainMenu = nullptr;
        refreshCash();

        // The level came with its goal scaled by the saved difficulty: it is not scaled again.
        hud->updateTexts();

        // While the tips dialog that a new game opens is up, play waits for it to close.
        if (!tipsDialog) {
            paused = false;
            if (titleImage)
                titleImage->hide();
            if (levelMusic)
                levelMusic->play(false);
            if (corral && corral->isVisible())
                showTitle(0);
        }
    } catch (const std::exception&) {
        throw std::runtime_error("Unable to load save game.");
    }
}

void Application::deleteSaveFiles() {
    DeleteFileA(getLevelSavePath().c_str());
    DeleteFileA(getMoneySavePath().c_str());
    DeleteFileA(getDifficultySavePath().c_str());
}

void Application::recordTutorialOffer() {
    tutorialOfferedInRun = true;
    // Where the record cannot be written, a later run offers the tutorial again; this one never does.
    writeRegistryString("true", tutorialKey, tutorialValue);
}

bool Application::hasPlayedTutorial() {
    if (tutorialOfferedInRun)
        return true;
    char text[registryBufferSize] = {};
    return readRegistryString(tutorialKey, tutorialValue, text) && std::strcmp(text, "true") == 0;
}

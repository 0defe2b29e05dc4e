#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/panels/Hud.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/PlainUser.h"

namespace {

namespace testing_ = platform::testing;

using SaveFilesTest = LevelsTest;

TEST_F(SaveFilesTest, OnlyACompleteSaneSaveIsOffered) {
    struct Case {
        const char* name;
        std::optional<std::string> level, difficulty, money;
        bool offered;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::string level4 = bytes(4u), normal = bytes(1.0f), cash = bytes(1234u);
    for (const Case& c : std::vector<Case>{
             {"a timed game", level4, normal, cash, true},
             {"an untimed game", bytes(0xFFFFFFFFu), normal, cash, true},
             {"the easiest and hardest we take", bytes(1u), bytes(0.5f), bytes(static_cast<std::uint32_t>(-20)), true},
             {"the hardest we take", level4, bytes(2.0f), cash, true},
             {"no level file", std::nullopt, normal, cash, false},
             {"no difficulty file", level4, std::nullopt, cash, false},
             {"no money file", level4, normal, std::nullopt, false},
             {"empty level file", "", normal, cash, false},
             {"short money file", level4, normal, cash.substr(0, 3), false},
             {"long difficulty file", level4, normal + "x", cash, false},
             {"level 0", bytes(0u), normal, cash, false},
             {"level -2", bytes(0xFFFFFFFEu), normal, cash, false},
             {"a level no game reaches", bytes(100001u), normal, cash, false},
             {"difficulty not a number", level4, bytes(nan), cash, false},
             {"difficulty infinite", level4, bytes(infinity), cash, false},
             {"difficulty 0", level4, bytes(0.0f), cash, false},
             {"difficulty too low", level4, bytes(0.49f), cash, false},
             {"difficulty too high", level4, bytes(2.01f), cash, false},
             {"difficulty negative", level4, bytes(-1.0f), cash, false},
         }) {
        SCOPED_TRACE(c.name);
        writeSaveFile(saveFolder(), "level.sav", c.level);
        writeSaveFile(saveFolder(), "diff.sav", c.difficulty);
        writeSaveFile(saveFolder(), "money.sav", c.money);
        EXPECT_EQ(app().hasSavedGame(), c.offered);
        // Looking never deletes anything.
        EXPECT_EQ(std::filesystem::exists(saveFolder() / "level.sav"), c.level.has_value());
        EXPECT_EQ(std::filesystem::exists(saveFolder() / "money.sav"), c.money.has_value());
    }

    std::filesystem::remove(saveFolder() / "level.sav");
    std::filesystem::create_directory(saveFolder() / "level.sav");
    EXPECT_FALSE(app().hasSavedGame());
}

TEST_F(SaveFilesTest, FilesInTheUsersFolderOrInTheGamesOwn) {
    EXPECT_EQ(app().getSaveFolder(), (scratch.path() / "appdata").string() + "\\Tillowen\\");
    EXPECT_EQ(app().getLevelSavePath(), app().getSaveFolder() + "\\level.sav");
    EXPECT_EQ(app().getMoneySavePath(), app().getSaveFolder() + "\\money.sav");
    EXPECT_EQ(app().getDifficultySavePath(), app().getSaveFolder() + "\\diff.sav");

    testing_::failCall("SHGetSpecialFolderPathA", -1);
    EXPECT_EQ(app().getSaveFolder(), "data\\saved\\");
    EXPECT_EQ(app().getLevelSavePath(), "data\\saved\\\\level.sav");
    writeSave(scratch.path() / "data" / "saved", 2, 1.0f, 400);
    EXPECT_TRUE(app().hasSavedGame());
}

TEST_F(SaveFilesTest, DeletingRemovesAllThreeAndMindsNothingMissing) {
    writeSave(5, 1.25f, 900);
    app().deleteSaveFiles();
    EXPECT_TRUE(std::filesystem::is_empty(saveFolder()));
    EXPECT_FALSE(app().hasSavedGame());
    app().deleteSaveFiles();
}

TEST_F(SaveFilesTest, AnInterruptedSaveLeavesTheOldSetWhole) {
    struct Case {
        const char* call;
        int skip;
    };
    // Each old file is opened for its attributes before its new file is made, as its template: the
    // calls CreateFileA and CloseHandle come in pairs, the old file's first.
    for (const Case& c : {Case{"WriteFile", 0}, Case{"WriteFile", 1}, Case{"WriteFile", 2}, Case{"CreateFileA", 2},
                          Case{"CreateFileA", 5}, Case{"FlushFileBuffers", 1}, Case{"CloseHandle", 5},
                          Case{"DeleteFileA", 0}}) {
        SCOPED_TRACE(std::string(c.call) + " after " + std::to_string(c.skip));
        writeSave(4, 0.75f, 1234);
        testing_::failCallAfter(c.call, c.skip);
        try {
            app().saveGame();
            ADD_FAILURE() << "the save succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unable to save game.");
        }
        testing_::clearFailures();
        EXPECT_EQ(readSaveFile("level.sav"), bytes(4u));
        EXPECT_EQ(readSaveFile("diff.sav"), bytes(0.75f));
        EXPECT_EQ(readSaveFile("money.sav"), bytes(1234u));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saveFolder()), {}), 3) << "a file left behind";
    }
}

// A save file the player marked read-only: the save says it failed, and the old game is whole.
TEST_F(SaveFilesTest, AReadOnlySaveFileKeepsTheOldGame) {
    for (const char* readOnly : {"level.sav", "diff.sav", "money.sav"}) {
        SCOPED_TRACE(readOnly);
        writeSave(4, 0.75f, 1234);
        std::filesystem::permissions(saveFolder() / readOnly, std::filesystem::perms(0444));
        app().cash = 99;
        try {
            app().saveGame();
            ADD_FAILURE() << "the save succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unable to save game.");
        }
        EXPECT_EQ(readSaveFile("level.sav"), bytes(4u));
        EXPECT_EQ(readSaveFile("diff.sav"), bytes(0.75f));
        EXPECT_EQ(readSaveFile("money.sav"), bytes(1234u));
        EXPECT_EQ(std::filesystem::status(saveFolder() / readOnly).permissions(), std::filesystem::perms(0444));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saveFolder()), {}), 3) << "a file left behind";
        EXPECT_TRUE(app().hasSavedGame());
        std::filesystem::permissions(saveFolder() / readOnly, std::filesystem::perms(0644));
    }
}

// The permission bits in octal of each file in the save folder, by name.
using Modes = std::map<std::string, std::string>;

Modes modesIn(const std::filesystem::path& folder) {
    Modes modes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream octal;
        octal << std::oct << (static_cast<unsigned>(entry.status().permissions()) & 0777u);
        modes[entry.path().filename().string()] = octal.str();
    }
    return modes;
}

void setModes(const std::filesystem::path& folder, const Modes& modes) {
    for (const auto& [name, mode] : modes)
        std::filesystem::permissions(folder / name, std::filesystem::perms(std::stoi(mode, nullptr, 8)));
}

// The old set at 600, with one file at 640; and the modes it keeps across a save.
const std::vector<Modes> modesKept{
    {{"diff.sav", "640"}, {"money.sav", "600"}, {"level.sav", "600"}},
    {{"diff.sav", "600"}, {"money.sav", "640"}, {"level.sav", "600"}},
    {{"diff.sav", "600"}, {"money.sav", "600"}, {"level.sav", "640"}},
};

TEST_F(SaveFilesTest, ASaveKeepsEachFilesMode) {
    for (const Modes& modes : modesKept) {
        writeSave(4, 0.75f, 1234);
        setModes(saveFolder(), modes);
        app().cash = 2000;
        app().saveGame();
        EXPECT_EQ(modesIn(saveFolder()), modes);
        EXPECT_EQ(readSaveFile("money.sav"), bytes(2000u));
    }

    // A first save makes its files as any new file is made.
    std::filesystem::remove_all(saveFolder());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::ostringstream usual;
    usual << std::oct << (0644u & ~mask);
    app().saveGame();
    EXPECT_EQ(modesIn(saveFolder()),
              (Modes{{"diff.sav", usual.str()}, {"money.sav", usual.str()}, {"level.sav", usual.str()}}));
}

// A save file the player may not read: write-only as the player set it, or another user's. The
// saved game is not offered at Play, and a save over it goes through, each file keeping its mode.
// The save runs in a child process as a user whom the permission bits bind, in a save folder of
// its own.
TEST_F(SaveFilesTest, ASaveOverAFileThePlayerMayNotReadKeepsItsMode) {
    struct Case {
        const char* name;
        Modes modes;
        // The file that stays the administrator's (the tests' own user when not run as one).
        const char* someoneElses = nullptr;
    };
    const Case cases[] = {
        {"the level file write-only", {{"diff.sav", "600"}, {"money.sav", "600"}, {"level.sav", "200"}}},
        {"the money file write-only", {{"diff.sav", "600"}, {"money.sav", "200"}, {"level.sav", "644"}}},
        {"the difficulty file another user's at 600",
         {{"diff.sav", "600"}, {"money.sav", "600"}, {"level.sav", "600"}},
         "diff.sav"},
    };
    letEveryonePass(scratch.path());
    letEveryonePass(userDataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.someoneElses && !testsRunAsAdministrator()) {
            std::printf("skipped \"%s\": only the administrator makes another user's file\n", c.name);
            continue;
        }
        std::filesystem::remove_all(saveFolder());
        writeSave(4, 0.75f, 1234);
        setModes(saveFolder(), c.modes);
        handToPlainUser(saveFolder());
        for (const auto& [name, mode] : c.modes)
            if (!c.someoneElses || name != c.someoneElses)
                handToPlainUser(saveFolder() / name);
        // An untimed game at Hard: every file of the new set differs from the old one's.
        app().hud->setTimed(false);
        app().difficulty = 1.25f;
        app().cash = 2000;

        // 0: saved; 1: "Unable to save game."; 2: the save was offered though a file cannot be read.
        const int result = runAsPlainUser([this] {
            if (app().hasSavedGame())
                return 2;
            try {
                app().saveGame();
            } catch (const std::runtime_error&) {
                return 1;
            }
            return 0;
        });
        EXPECT_EQ(result, 0) << "1: the save failed, 2: the save was offered, -1: the child failed";
        EXPECT_EQ(modesIn(saveFolder()), c.modes);
        // Read by their owner, whom the bits bind when the tests are not run as the administrator.
        for (const auto& [name, mode] : c.modes)
            std::filesystem::permissions(saveFolder() / name, std::filesystem::perms::owner_read,
                                         std::filesystem::perm_options::add);
        EXPECT_EQ(readSaveFile("level.sav"), bytes(0xFFFFFFFFu));
        EXPECT_EQ(readSaveFile("diff.sav"), bytes(1.25f));
        EXPECT_EQ(readSaveFile("money.sav"), bytes(2000u));
    }
}

// A save cut short at each rename once the old level file is gone (nothing after the failed
// rename runs, so its new files stay), then finished as the next start finishes it.
TEST_F(SaveFilesTest, ASaveFinishedAtTheNextStartKeepsEachFilesMode) {
    for (const Modes& modes : modesKept) {
        for (int renamed : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(renamed) + " renamed");
            writeSave(4, 0.75f, 1234);
            setModes(saveFolder(), modes);
            app().cash = 2000;
            testing_::failCallAfter("MoveFileExA", renamed);
            testing_::failCallAfter("DeleteFileA", 1, -1);
            EXPECT_THROW(app().saveGame(), std::runtime_error);
            testing_::clearFailures();
            ASSERT_FALSE(std::filesystem::exists(saveFolder() / "level.sav"));

            app().finishInterruptedSave();
            EXPECT_EQ(modesIn(saveFolder()), modes);
            EXPECT_EQ(readSaveFile("money.sav"), bytes(2000u));
        }
    }
}

TEST_F(SaveFilesTest, ARenameThatFailsOffersNoMixedSet) {
    for (int skip : {0, 1, 2}) {
        SCOPED_TRACE(skip);
        writeSave(4, 0.75f, 1234);
        testing_::failCallAfter("MoveFileExA", skip);
        EXPECT_THROW(app().saveGame(), std::runtime_error);
        testing_::clearFailures();
        EXPECT_FALSE(app().hasSavedGame());
        EXPECT_FALSE(std::filesystem::exists(saveFolder() / "level.sav"));
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder()))
            EXPECT_EQ(entry.path().extension(), ".sav") << entry.path();
    }
}

TEST_F(SaveFilesTest, AFolderThatCannotBeMade) {
    testing_::failCall("CreateDirectoryA");
    try {
        app().saveGame();
        ADD_FAILURE() << "the save succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to create save folder.");
    }
    EXPECT_FALSE(std::filesystem::exists(saveFolder()));

    // A folder that is there already is no failure.
    std::filesystem::create_directories(saveFolder());
    testing_::failCall("CreateDirectoryA");
    app().saveGame();
    EXPECT_TRUE(app().hasSavedGame());
}

TEST_F(SaveFilesTest, TheTutorialFlag) {
    const char* key = "SOFTWARE\\Microsoft\\Test";
    EXPECT_FALSE(app().hasPlayedTutorial());

    struct Case {
        std::string text;
        bool played;
    };
    for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"true ", false}, Case{"", false},
                          Case{std::string(1023, 'x'), false}, Case{"true", true}}) {
        SCOPED_TRACE(c.text.substr(0, 8));
        ASSERT_TRUE(writeRegistryString(c.text.c_str(), key, "PlayedTutorial"));
        EXPECT_EQ(app().hasPlayedTutorial(), c.played);
        char buffer[1024];
        ASSERT_TRUE(readRegistryString(key, "PlayedTutorial", buffer));
        EXPECT_EQ(buffer, c.text);
    }

    // A value too long for the buffer is no value, and never runs past it.
    ASSERT_TRUE(writeRegistryString(std::string(1024, 'x').c_str(), key, "PlayedTutorial"));
    char buffer[1024];
    EXPECT_FALSE(readRegistryString(key, "PlayedTutorial", buffer));
    EXPECT_FALSE(app().hasPlayedTutorial());

    ASSERT_TRUE(writeRegistryString("true", key, "PlayedTutorial"));
    testing_::failCall("RegOpenKeyExA");
    EXPECT_FALSE(app().hasPlayedTutorial());
    testing_::failCall("RegQueryValueExA");
    EXPECT_FALSE(app().hasPlayedTutorial());
    EXPECT_TRUE(app().hasPlayedTutorial());

    testing_::failCall("RegCreateKeyExA");
    EXPECT_FALSE(writeRegistryString("true", key, "PlayedTutorial"));
    testing_::failCall("RegSetValueExA");
    EXPECT_FALSE(writeRegistryString("true", "SOFTWARE\\Other", "PlayedTutorial"));
}

// A save cut short, as each step of it leaves the folder; the next start finishes it or keeps the
// save from before, and the folder then holds exactly one whole set or none.
struct InterruptedSaveRow {
    const char* name;
    std::map<std::string, std::string> left;   // the folder as the save left it
    std::map<std::string, std::string> found;  // the folder once the game has started
};

void PrintTo(const InterruptedSaveRow& row, std::ostream* out) { *out << row.name; }

class InterruptedSaveTest : public LevelsTest, public ::testing::WithParamInterface<InterruptedSaveRow> {
protected:
    // The game starts in the test, once the folder is laid out.
    void SetUp() override {}

    std::map<std::string, std::string> folderContents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder()))
            files[entry.path().filename().string()] = readSaveFile(entry.path().filename().string().c_str());
        return files;
    }
};

// The save from before, and the one being written.
const std::string oldLevel = saveBytes(4u), oldDifficulty = saveBytes(0.75f),
                  oldCash = saveBytes(1234u);
const std::string newLevel = saveBytes(5u), newDifficulty = saveBytes(1.25f),
                  newCash = saveBytes(2000u);

const std::map<std::string, std::string> oldSet{
    {"level.sav", oldLevel}, {"diff.sav", oldDifficulty}, {"money.sav", oldCash}};
const std::map<std::string, std::string> newSet{
    {"level.sav", newLevel}, {"diff.sav", newDifficulty}, {"money.sav", newCash}};

std::map<std::string, std::string> with(std::map<std::string, std::string> files,
                                        const std::map<std::string, std::string>& more) {
    for (const auto& [name, content] : more)
        files[name] = content;
    return files;
}
std::map<std::string, std::string> without(std::map<std::string, std::string> files, const std::string& name) {
    files.erase(name);
    return files;
}

const std::map<std::string, std::string> allNew{
    {"diff.sav.new", newDifficulty}, {"money.sav.new", newCash}, {"level.sav.new", newLevel}};

TEST_P(InterruptedSaveTest, TheNextStartFinishesItOrKeepsTheSaveBefore) {
    const InterruptedSaveRow& row = GetParam();
    std::filesystem::create_directories(saveFolder());
    for (const auto& [name, content] : row.left)
        writeSaveFile(saveFolder(), name.c_str(), content);
    start();
    EXPECT_EQ(folderContents(), row.found);
    EXPECT_EQ(app().hasSavedGame(), row.found.count("level.sav") == 1);
}

INSTANTIATE_TEST_SUITE_P(
    CrashPoints, InterruptedSaveTest,
    ::testing::Values(
        InterruptedSaveRow{"AfterWritingTheDifficulty", with(oldSet, {{"diff.sav.new", newDifficulty}}), oldSet},
        InterruptedSaveRow{"AfterWritingTheMoney",
                           with(oldSet, {{"diff.sav.new", newDifficulty}, {"money.sav.new", newCash}}), oldSet},
        InterruptedSaveRow{"AfterWritingTheLevel", with(oldSet, allNew), oldSet},
        InterruptedSaveRow{"AfterDeletingTheOldLevel", with(without(oldSet, "level.sav"), allNew), newSet},
        InterruptedSaveRow{"AfterRenamingTheDifficulty",
                           {{"diff.sav", newDifficulty}, {"money.sav", oldCash}, {"money.sav.new", newCash},
                            {"level.sav.new", newLevel}},
                           newSet},
        InterruptedSaveRow{"AfterRenamingTheMoney",
                           {{"diff.sav", newDifficulty}, {"money.sav", newCash}, {"level.sav.new", newLevel}}, newSet},
        InterruptedSaveRow{"AfterRenamingTheLevel", newSet, newSet},
        InterruptedSaveRow{"FirstSaveAfterWritingTheMoney",
                           {{"diff.sav.new", newDifficulty}, {"money.sav.new", newCash}}, {}},
        InterruptedSaveRow{"FirstSaveAfterWritingTheLevel", allNew, newSet},
        // New files that are not whole or not sane are never used.
        InterruptedSaveRow{"ALevelCutShortAfterDeletingTheOldLevel",
                           with(without(oldSet, "level.sav"), with(allNew, {{"level.sav.new", "\x05"}})),
                           without(oldSet, "level.sav")},
        InterruptedSaveRow{"ALevelNoGameReachesAfterDeletingTheOldLevel",
                           with(without(oldSet, "level.sav"), with(allNew, {{"level.sav.new", saveBytes(0u)}})),
                           without(oldSet, "level.sav")},
        InterruptedSaveRow{"AMoneyFileMissingAfterDeletingTheOldLevel",
                           {{"diff.sav.new", newDifficulty}, {"level.sav.new", newLevel}}, {}},
        InterruptedSaveRow{"AStrayLevelBesideAWholeSave", with(oldSet, {{"level.sav.new", newLevel}}), oldSet}),
    [](const ::testing::TestParamInfo<InterruptedSaveRow>& info) { return info.param.name; });

}  // namespace

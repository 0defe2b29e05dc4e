// Files the game replaces whole (its configuration, the registry, the level dump) and the file
// calls of the saved game: never cut short, and never over a file the player marked read-only.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/fileapi.h"
#include "platform/replacefile.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using FileReplaceTest = ScratchTest;

// The permission bits of a file; -1 when there is none.
int modeOf(const std::string& path) {
    // stat follows a symbolic link, so a link reports the bits of its target. The mask 0777 drops
    // the file type from st_mode: a plain file's 0100600 comes back as 0600. A folder gives its
    // own bits rather than -1.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// symlink_status looks at the name itself, so a link whose target is gone still counts as there.
// That makes a false result mean that nothing at all has the name.
bool exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

TEST_F(FileReplaceTest, AReplacedFileIsWholeOrAsItWas) {
    // The mode a file gets when it is created with 0666 and nothing overrides it: with a umask of
    // 022, 0666 & ~022 is 0644. It is worked out at run time because the umask belongs to whoever
    // runs the tests.
    const int usualMode = 0666 & ~[] {
        // umask can be read only by setting it, so it is set to 0 for a moment and the value
        // handed back is put in place again. Without the second call the rest of the test process
        // would create files with no mask.
        mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<int>(mask);
    }();
    struct Case {
        const char* name;
        // Readies the folder; "saves/config.xml" is the file replaced.
        std::function<void(ScratchDirectory&)> arrange;
        // What replaceFile must return. When it is false, the checks compare the file with its
        // state before the call and mode is not looked at, so those cases leave mode at 0.
        bool replaced;
        // The mode of the new file in place.
        int mode = 0;
    };
    const Case cases[] = {
        {"a new file", [](ScratchDirectory&) {}, true, usualMode},
        {"an old file at 600 keeps its mode",
         [](ScratchDirectory& scratch) {
             scratch.write("saves/config.xml", "old");
             std::filesystem::permissions("saves/config.xml", std::filesystem::perms(0600));
         },
         true, 0600},
        {"an old file at 640 keeps its mode",
         [](ScratchDirectory& scratch) {
             scratch.write("saves/config.xml", "old");
             std::filesystem::permissions("saves/config.xml", std::filesystem::perms(0640));
         },
         true, 0640},
        {"a file marked read-only",
         [](ScratchDirectory& scratch) {
             scratch.write("saves/config.xml", "old");
             std::filesystem::permissions("saves/config.xml", std::filesystem::perms(0444));
         },
         false},
        {"a file its owner may not write, though others may",
         [](ScratchDirectory& scratch) {
             // 0466 lets the group and others write but not the owner. The refusal must therefore
             // rest on the owner's bit: a test for any write bit at all would let this file be
             // replaced.
             scratch.write("saves/config.xml", "old");
             std::filesystem::permissions("saves/config.xml", std::filesystem::perms(0466));
         },
         false},
        {"a folder of that name",
         [](ScratchDirectory&) { std::filesystem::create_directories("saves/config.xml"); }, false},
        {"the new file's name taken by a folder",
         [](ScratchDirectory& scratch) {
             // The old file is writable here, so the refusal can come only from the .new name,
             // which cannot be opened as a file while a folder holds it.
             scratch.write("saves/config.xml", "old");
             std::filesystem::create_directories("saves/config.xml.new");
         },
         false},
        {"the disk full while writing",
         [](ScratchDirectory& scratch) {
             scratch.write("saves/config.xml", "old");
             // Makes the write inside replaceFile fail on request, after arrange has put the old
             // file in place. The loop clears this again straight after the call, or it would
             // reach into the later cases.
             platform::testing::failCall("replaceFile");
         },
         false},
        {"a folder that does not exist", [](ScratchDirectory&) { std::filesystem::remove_all("saves"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the order of the table does not matter. Files
        // left at 0444 go too, since deleting needs write permission on the folder, not on the
        // file.
        std::filesystem::remove_all("saves");
        std::filesystem::create_directories("saves");
        c.arrange(scratch);
        // The state is taken after arrange and before the call, so a refused replacement is
        // measured against what the case set up. Where there is no file, modeOf gives -1 before
        // and must give -1 after, which shows that nothing was made.
        const bool hadFolder = std::filesystem::is_directory("saves/config.xml");
        const std::string before = scratch.read("saves/config.xml");
        const int modeBefore = modeOf("saves/config.xml");

        // The path has a backslash and a capital S while the folder on disk is "saves". A replaced
        // file is then looked for at "saves/config.xml", so the cases that succeed also show that
        // such a name finds the existing folder.
        EXPECT_EQ(replaceFile("Saves\\config.xml", "<config showTips=\"false\" />\n"), c.replaced);
        platform::testing::clearFailures();

        if (c.replaced) {
            EXPECT_EQ(scratch.read("saves/config.xml"), "<config showTips=\"false\" />\n");
            EXPECT_EQ(modeOf("saves/config.xml"), c.mode);
        } else {
            EXPECT_EQ(std::filesystem::is_directory("saves/config.xml"), hadFolder);
            EXPECT_EQ(scratch.read("saves/config.xml"), before);
            EXPECT_EQ(modeOf("saves/config.xml"), modeBefore);
        }
        // Asks for a regular file rather than for the bare name, because one case puts a folder
        // there itself and that folder may stay. Both a finished and a refused replacement must
        // leave no half-written file.
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status("saves/config.xml.new")))
            << "a new file left behind";
    }
}

// A folder in which nobody, not even the administrator, may make a file.
TEST_F(FileReplaceTest, NothingIsMadeInAFolderNobodyMayWriteIn) {
    // Permission bits do not stop root, so a folder at 0555 would prove nothing when the tests run
    // as root. The kernel's /proc refuses new files to root as well.
    EXPECT_FALSE(replaceFile("/proc/self/pigs-config.xml", "<config />\n"));
    EXPECT_FALSE(exists("/proc/self/pigs-config.xml.new"));
}

// The saved game's own calls, on a file without its owner's write bit: as with a file marked
// read-only, nothing is emptied, deleted or replaced.
TEST_F(FileReplaceTest, TheFileCallsLeaveAReadOnlyFileAlone) {
    struct Case {
        const char* name;
        // Gives true when the call was refused, whichever way that call reports failure, so the
        // loop can check the three alike.
        std::function<bool()> call;
        bool sourceKept;
    };
    const Case cases[] = {
        {"CreateFileA", [] {
             HANDLE file = CreateFileA("level.sav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr);
             // If the file was opened after all, the comma expression closes the handle and yields
             // false, so a failing test does not keep the file open for the cases after it.
             return file == INVALID_HANDLE_VALUE || (CloseHandle(file), false);
         }, false},
        {"DeleteFileA", [] { return !DeleteFileA("level.sav"); }, false},
        {"MoveFileExA", [] {
             return !MoveFileExA("level.sav.new", "level.sav", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.write("level.sav", "old!");
        // The mode is set after the contents are written, as an ordinary user could not write the
        // file once it is at 0444.
        std::filesystem::permissions("level.sav", std::filesystem::perms(0444));
        // The new file is there for each case, though only the move names it. After a refused move
        // it must still be there, so the data that was to be saved is not lost.
        scratch.write("level.sav.new", "new!");
        EXPECT_TRUE(c.call()) << "the call went through";
        EXPECT_EQ(scratch.read("level.sav"), "old!");
        EXPECT_EQ(modeOf("level.sav"), 0444);
        EXPECT_EQ(exists("level.sav.new"), true);
        // Gives the owner's write bit back so that the next case can write "old!" into the same
        // file.
        std::filesystem::permissions("level.sav", std::filesystem::perms(0644));
    }
}

// Two ways of replacing are checked in turn on one file: emptying it in place with CREATE_ALWAYS,
// then moving a new file over it. Both must leave it at 0600.
TEST_F(FileReplaceTest, AFileTheCallsReplaceKeepsItsMode) {
    scratch.write("money.sav", "old!");
    std::filesystem::permissions("money.sav", std::filesystem::perms(0600));

    HANDLE file = CreateFileA("money.sav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteFile(file, "abcd", 4, nullptr, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(modeOf("money.sav"), 0600);

    // No template is given, so the new file does not take 0600 from the old one here. With a umask
    // of 022 it could be 0644, and a plain rename would carry that over; the check after the move
    // therefore shows that the mode of the file being replaced wins.
    file = CreateFileA("money.sav.new", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteFile(file, "efgh", 4, nullptr, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(MoveFileExA("money.sav.new", "money.sav", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(scratch.read("money.sav"), "efgh");
    EXPECT_EQ(modeOf("money.sav"), 0600);
}

// A new file made with a template, the old file opened for its attributes only, has the old file's
// permission bits as they are (not as the umask would cut them), whether or not a file of its name
// was there.
TEST_F(FileReplaceTest, AFileMadeWithATemplateTakesItsMode) {
    struct Case {
        const char* name;
        int mode;
        bool newFileThere;
    };
    // 0666 is the case that tells copying from creating: passed to open under a umask of 022 it
    // would end as 0644. The last case starts from an existing file at 0644, whose mode creation
    // alone would leave as it is.
    for (const Case& c : {Case{"600", 0600, false}, Case{"beyond the umask", 0666, false},
                          Case{"over a new file left at 644", 0600, true}}) {
        SCOPED_TRACE(c.name);
        scratch.write("money.sav", "old!");
        std::filesystem::permissions("money.sav", std::filesystem::perms(c.mode));
        // Takes away the new file of the round before, so that newFileThere alone decides whether
        // one exists.
        std::filesystem::remove("money.sav.new");
        if (c.newFileThere) {
            scratch.write("money.sav.new", "left");
            std::filesystem::permissions("money.sav.new", std::filesystem::perms(0644));
        }
        // An access of 0 asks neither to read nor to write. The handle serves as the template
        // argument of the next call, and stays open until the new file is finished.
        HANDLE old = CreateFileA("money.sav", 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(old, INVALID_HANDLE_VALUE);
        HANDLE file =
            CreateFileA("money.sav.new", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, old);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(WriteFile(file, "new!", 4, nullptr, nullptr));
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_TRUE(CloseHandle(old));
        EXPECT_EQ(scratch.read("money.sav.new"), "new!");
        EXPECT_EQ(modeOf("money.sav.new"), c.mode);
        // The template's own file must come through with its mode unchanged.
        EXPECT_EQ(modeOf("money.sav"), c.mode);
    }

    // No template where there is no plain file.
    std::filesystem::create_directories("folder.sav");
    // OPEN_EXISTING must not create the missing file, and a folder is refused although its name
    // exists.
    for (const char* path : {"none.sav", "folder.sav"})
        EXPECT_EQ(CreateFileA(path, 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                  INVALID_HANDLE_VALUE)
            << path;
}

// What the game never asks of the calls fails loudly: a template is only copied, and no file is
// opened for reading.
TEST_F(FileReplaceTest, ATemplateIsOnlyCopied) {
    const DWORD genericRead = 0x80000000;
    scratch.write("money.sav", "old!");
    HANDLE old = CreateFileA("money.sav", 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(old, INVALID_HANDLE_VALUE);
    // A handle open for writing, needed below as the wrong kind of template.
    HANDLE file =
        CreateFileA("money.sav.new", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_THROW(WriteFile(old, "new!", 4, nullptr, nullptr), std::logic_error);
    EXPECT_THROW(FlushFileBuffers(old), std::logic_error);
    // Only a handle opened with access 0 may be a template, so one open for writing is refused.
    // The check that "other.sav" does not exist shows that the refusal comes before a file is
    // made.
    EXPECT_THROW(CreateFileA("other.sav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file),
                 std::logic_error);
    EXPECT_THROW(CreateFileA("money.sav", 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, old), std::logic_error);
    // CREATE_ALWAYS without write access must throw before it empties anything, which the later
    // read of "old!" confirms.
    EXPECT_THROW(CreateFileA("money.sav", 0, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                 std::logic_error);
    EXPECT_THROW(CreateFileA("money.sav", genericRead, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                 std::logic_error);
    EXPECT_FALSE(exists("other.sav"));
    EXPECT_EQ(scratch.read("money.sav"), "old!");
    // Both handles must still close normally after the calls that threw.
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(CloseHandle(old));
}

}  // namespace

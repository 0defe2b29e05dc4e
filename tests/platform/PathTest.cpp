/*
 * Checks resolvePath, which turns game paths written with backslashes and in any case into the
 * names that exist on disk. A scratch tree is filled first, then each resolved path is compared
 * with its expected spelling. Parts with no match on disk come back as written, with doubled or
 * trailing separators dropped.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using PathTest = ScratchTest;

TEST_F(PathTest, GamePathsFindFilesWhateverTheirCase) {
    scratch.write("images/mainMenu/en/mainMenuPlay.png", "");
    scratch.write("data/levels.xml", "");
    // Two folders and three files differ only by case. For "SAME\\name" neither folder matches
    // exactly, so "Same" wins because 'S' sorts before 's'.
    scratch.write("Same/name", "");
    scratch.write("same/NAME", "");
    scratch.write("same/Name", "");

    struct Case {
        const char* gamePath;
        std::string expected;
    } cases[] = {
        {"images\\mainmenu\\en\\mainmenuplay.png", "images/mainMenu/en/mainMenuPlay.png"},
        {"IMAGES\\MainMenu\\EN\\MAINMENUPLAY.PNG", "images/mainMenu/en/mainMenuPlay.png"},
        {"data\\\\levels.xml", "data/levels.xml"},
        {"data/levels.xml", "data/levels.xml"},
        {".\\data\\Levels.XML", "./data/levels.xml"},
        {"data\\", "data"},
        {"data\\missing.xml", "data/missing.xml"},
        {"Missing\\Folder\\File.txt", "Missing/Folder/File.txt"},
        {"same\\name", "same/NAME"},   // several candidates: the first in byte order
        {"same\\Name", "same/Name"},   // an exact match wins
        {"SAME\\name", "Same/name"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePath(c.gamePath), c.expected) << c.gamePath;
}

TEST_F(PathTest, AbsolutePathsKeepTheirRoot) {
    scratch.write("Saved/level.sav", "");
    std::string root = scratch.path().string();
    EXPECT_EQ(resolvePath(root + "\\saved\\\\LEVEL.sav"), root + "/Saved/level.sav");
}

}  // namespace

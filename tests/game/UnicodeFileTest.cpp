/*
 * Runs the text-file functions on files written byte by byte into a scratch folder and compares
 * their counts, lines and error messages. One table feeds both countLines and readUnicodeLine, so
 * the cases where the two disagree are pinned side by side. The random-line tests script the
 * generator, which makes both the chosen line and the number of draws exact.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/UnicodeFile.h"
#include "platform/testing.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using namespace std::literals;
using fixtures::errorOf;
using fixtures::utf16;

using UnicodeFileTest = ScratchTest;

// Count and lines are kept apart because they need not agree: "a\nb" counts as 2 but is read as
// one line, while "a\rbc" counts as 1 and is read as two.
struct FileCase {
    const char* name;
    std::string bytes;
    int count;                         // what countLines says
    std::vector<std::u16string> lines;  // what readUnicodeLine gives until the end of the file
};

// The first two bytes are skipped whatever they hold: the UTF-8 text 61 62 0A 63 64 0A loses its
// "ab", and the rest pairs up low byte first as 0x630A and 0x0A64. Neither is a line feed, so the
// count stays 1.
std::vector<FileCase> fileCases() {
    std::u16string longest(511, u'w');
    std::u16string veryLong(100000, u'v');
    return {
        {"empty file", "", 1, {}},
        {"byte-order mark only", utf16(u""), 1, {u""}},
        {"three names", utf16(u"Ann\r\nBob\r\nCid"), 3, {u"Ann", u"Bob", u"Cid"}},
        {"line end after the last name", utf16(u"Ann\r\nBob\r\n"), 3, {u"Ann", u"Bob", u""}},
        {"empty lines", utf16(u"\r\n\r\nx"), 3, {u"", u"", u"x"}},
        {"511-unit line", utf16(longest + u"\r\nnext"), 2, {longest, u"next"}},
        {"no limit on a line", utf16(veryLong + u"\r\nnext"), 2, {veryLong, u"next"}},
        {"NUL cuts the line", utf16(u"ab\0cd\r\nef"sv), 2, {u"ab", u"ef"}},
        {"NUL first", utf16(u"\0ab\r\nef"sv), 2, {u"", u"ef"}},
        {"units with 0x0A or 0x0D bytes", utf16(u"\uAC0A\u0D0A\u0A0D\u0D0D\r\nx"), 2, {u"\uAC0A\u0D0A\u0A0D\u0D0D", u"x"}},
        {"CR drops whatever follows", utf16(u"a\rbc"), 1, {u"a", u"c"}},
        {"CR last", utf16(u"a\r"), 1, {u"a"}},
        {"LF alone counts but does not end a line", utf16(u"a\nb"), 2, {u"a\nb"}},
        {"odd byte count", utf16(u"ab") + "\x0A", 1, {u"ab"}},
        {"CR without the byte pair of its LF", utf16(u"a\r") + "\x0A", 1, {u"a"}},
        {"byte-order mark cut short", "\xFF", 1, {}},
        {"UTF-8 text", "ab\ncd\n", 1, {u"\u630A\u0A64"}},
    };
}

TEST_F(UnicodeFileTest, LinesAndCounts) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        scratch.write("names/en/pig.txt", c.bytes);
        EXPECT_EQ(countLines("names\\en\\pig.txt"), c.count);
        UnicodeFile file = openUnicodeFile("names\\en\\pig.txt");
        for (const std::u16string& line : c.lines)
            EXPECT_EQ(readUnicodeLine(file.get()), line);
        // Reading on past the end gives empty lines.
        EXPECT_EQ(readUnicodeLine(file.get()), u"");
        // Asked twice, so that the end of the file has to be a lasting state and not a single
        // empty line.
        EXPECT_EQ(readUnicodeLine(file.get()), u"");
    }
}

TEST_F(UnicodeFileTest, MissingFilesNameThePath) {
    EXPECT_EQ(errorOf([] { countLines("names\\en\\cow.txt"); }), "Could not open file: names\\en\\cow.txt");
    EXPECT_EQ(errorOf([] { openUnicodeFile("names\\en\\cow.txt"); }), "Unable to open unicode file: names\\en\\cow.txt");
}

// On Linux a folder can be opened for reading and fail only at the first read, yet both functions
// must report it as a file that cannot be opened. pickRandomLine gives the message of countLines
// here.
TEST_F(UnicodeFileTest, AFolderInPlaceOfTheFileCannotBeOpened) {
    std::filesystem::create_directories("names/en/dog.txt");
    EXPECT_EQ(errorOf([] { countLines("names\\en\\dog.txt"); }), "Could not open file: names\\en\\dog.txt");
    EXPECT_EQ(errorOf([] { openUnicodeFile("names\\en\\dog.txt"); }), "Unable to open unicode file: names\\en\\dog.txt");
    platform::testing::scriptRandom({0});
    EXPECT_EQ(errorOf([] { pickRandomLine("names\\en\\dog.txt"); }), "Could not open file: names\\en\\dog.txt");
}

// The expected lines follow random * count / 32768, rounded down. With three lines, 10922 gives
// 32766 / 32768 = 0 and 10923 gives 32769 / 32768 = 1. A line end after the third name adds an
// empty fourth line, reached from 24576 * 4 / 32768 = 3.
TEST_F(UnicodeFileTest, RandomLineFollowsTheGeneratorAcrossTheLines) {
    struct Case {
        const char* name;
        std::u16string text;
        int random;
        std::u16string line;
    };
    const Case cases[] = {
        {"three names", u"Ann\r\nBob\r\nCid", 0, u"Ann"},
        {"three names", u"Ann\r\nBob\r\nCid", 10922, u"Ann"},
        {"three names", u"Ann\r\nBob\r\nCid", 10923, u"Bob"},
        {"three names", u"Ann\r\nBob\r\nCid", 21845, u"Bob"},
        {"three names", u"Ann\r\nBob\r\nCid", 21846, u"Cid"},
        {"three names", u"Ann\r\nBob\r\nCid", 32767, u"Cid"},
        {"line end after the third", u"Ann\r\nBob\r\nCid\r\n", 24575, u"Cid"},
        {"line end after the third", u"Ann\r\nBob\r\nCid\r\n", 24576, u""},
        {"line end after the third", u"Ann\r\nBob\r\nCid\r\n", 32767, u""},
        {"byte-order mark only", u"", 0, u""},
        {"byte-order mark only", u"", 32767, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.random));
        scratch.write("names/en/sheep.txt", utf16(c.text));
        platform::testing::scriptRandom({c.random});  // a second draw would throw
        EXPECT_EQ(pickRandomLine("names\\en\\sheep.txt"), c.line);
        // Nothing left means the scripted value was drawn, even where a single line leaves no
        // choice.
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
    }
}

TEST_F(UnicodeFileTest, RandomLineOfAMissingFileDrawsNothing) {
    platform::testing::scriptRandom({0});
    EXPECT_EQ(errorOf([] { pickRandomLine("names\\en\\wolf.txt"); }), "Could not open file: names\\en\\wolf.txt");
    // The value is still there, so the failure comes before the draw.
    EXPECT_EQ(platform::testing::scriptedRandomLeft(), 1u);
}

}  // namespace

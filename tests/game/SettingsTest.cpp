/*
 * Pins down how the game's configuration and string table are read from disk, written back and
 * refused. Apart from replaceAll, which is tried on plain strings, the tests put files into a
 * scratch folder, build a Settings from them and compare getters, file text or error text exactly.
 * Two kinds of object matter: the shared one from Settings::instance(), and copies constructed on
 * the spot, which read the configuration afresh but take their texts in the shared object's
 * language. Tests that give a copy a language without a table therefore call instance() first,
 * while the file still says en.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Settings.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using namespace std::literals;
using fixtures::errorOf;
using fixtures::utf16;

// The tests mix scratch.write with bare relative paths such as "data/config.xml", so they count on
// the scratch folder being the current directory while they run.
class SettingsTest : public ScratchTest {
protected:
    void writeConfig(const std::string& xml) { scratch.write("data/config.xml", xml); }

    void writeStrings(const std::string& language, std::u16string_view text) {
        scratch.write("data/" + language + "/strings.txt", utf16(text));
    }

    // A configuration and a string table the game starts with.
    void writeGameFiles(const std::string& language) {
        // The language goes into the attribute as it stands, without escaping, so it must be plain
        // text here.
        writeConfig(R"(<config showTips="true" logging="false" mode="none" language=")" + language + R"(" />)");
        writeStrings(language, u"label_cash,Cash");
    }
};

// One configuration file and what reading it must give. Rows are filled by position, so the order
// of the fields matters. A row that expects an error leaves the last four at their defaults, which
// the test then doesn't look at.
struct ConfigCase {
    const char* name;
    std::optional<std::string> xml;  // none: no file at all
    std::string error;               // empty: read without error
    bool showTips = false;
    bool logging = false;
    bool developerMode = false;
    std::string language = "";
};

// Builds one start tag with all attributes followed by 40,000 bare ones, about 320,000 characters,
// none of them closed. The reader must answer with the ordinary load error; one that called itself
// for each level without a limit could run out of stack.
std::string nested40000() {
    std::string xml = R"(<config showTips="true" logging="false" mode="none" language="en">)";
    for (int i = 0; i < 40000; ++i)
        xml += "<config>";
    return xml;
}

// Only the exact words count: "TRUE", "1" and " true" read as false and "Quolk" doesn't switch
// developer mode on, whereas an empty language falls back to en. An absent attribute is an error
// instead, and when all are absent showTips is the one reported. The longest accepted code here
// has 15 characters. In the last row the length 13 takes the text up to and including the byte
// 0xD1, which opens a two-byte UTF-8 character whose second byte doesn't follow.
std::vector<ConfigCase> configCases() {
    return {
        {"all set", R"(<config showTips="true" logging="true" mode="quolk" language="fr" />)", "", true, true, true, "fr"},
        {"all off", R"(<config showTips="false" logging="false" mode="none" language="en" />)", "", false, false, false, "en"},
        {"capitals and numbers", R"(<config showTips="TRUE" logging="1" mode="Quolk" language="de" />)", "", false, false, false, "de"},
        {"near misses", R"(<config showTips=" true" logging="yes" mode="quolk " language="" />)", "", false, false, false, "en"},
        {"everything else ignored",
         "<?xml version=\"1.0\"?>\n<!-- installed -->\n<other/>\n"
         R"(<config extra="1" language="pt-BR" mode="quolk" logging="true" showTips="true"><child/></config>)",
         "", true, true, true, "pt-BR"},
        {"longest language code", R"(<config showTips="true" logging="false" mode="none" language="zh_Hant_Abc-123" />)", "", true, false, false, "zh_Hant_Abc-123"},

        {"no file", std::nullopt, "Unable to load configuration file."},
        {"empty file", "", "Unable to load configuration file."},
        {"broken XML", R"(<config showTips="true" logging="false")", "Unable to load configuration file."},
        {"duplicate attribute", R"(<config showTips="true" showTips="false" logging="false" mode="none" language="en" />)", "Unable to load configuration file."},
        {"nested config", R"(<settings><config showTips="true" logging="false" mode="none" language="en" /></settings>)", "Unable to retrieve child element in configuration file."},
        {"element in capitals", R"(<Config showTips="true" logging="false" mode="none" language="en" />)", "Unable to retrieve child element in configuration file."},
        {"no showTips", R"(<config logging="false" mode="none" language="en" />)", "Invalid value for showTips in configuration file."},
        {"no logging", R"(<config showTips="true" mode="none" language="en" />)", "Invalid value for logging in configuration file."},
        {"no mode", R"(<config showTips="true" logging="false" language="en" />)", "Invalid value for mode in configuration file."},
        {"no language", R"(<config showTips="true" logging="false" mode="none" />)", "Invalid value for language in configuration file."},
        {"no attributes", R"(<config />)", "Invalid value for showTips in configuration file."},
        {"nested 40,000 deep", nested40000(), "Unable to load configuration file."},
        {"declaration ending inside a character", std::string("<?xml><l v=\"\xD1", 13), "Unable to load configuration file."},
    };
}

TEST_F(SettingsTest, ConfigurationFiles) {
    // The game's own settings come first; every copy reads its string table in the game's
    // language, so the one table serves every case.
    writeGameFiles("en");
    Settings::instance();
    for (const ConfigCase& c : configCases()) {
        SCOPED_TRACE(c.name);
        // The file of the previous case has to go first, or the row without a file would read it.
        // Removing a file that isn't there is no error, which the row after that one relies on.
        std::filesystem::remove("data/config.xml");
        if (c.xml)
            writeConfig(*c.xml);
        if (!c.error.empty()) {
            // The constructor does the reading, so it has to run inside the lambda for errorOf to
            // get hold of its failure.
            EXPECT_EQ(errorOf([] { Settings settings; }), c.error);
            continue;
        }
        Settings settings;
        EXPECT_EQ(settings.getShowTips(), c.showTips);
        EXPECT_EQ(settings.getLogging(), c.logging);
        EXPECT_EQ(settings.isDeveloperMode(), c.developerMode);
        EXPECT_EQ(settings.getLanguage(), c.language);
    }
}

TEST_F(SettingsTest, LanguageCodeMustBeAPlainFolderName) {
    writeGameFiles("en");
    Settings::instance();
    // The language becomes a folder name in paths such as data\en\strings.txt, so codes that climb
    // out of the folder, name a deeper one or hold a space, a dot or a non-ASCII letter are
    // refused. The sixteen letters are one more than the longest code accepted above. The XML
    // reader turns the character reference in the last code into a line feed, so the value is "en"
    // with a line end after it.
    const char* codes[] = {"..", ".", "../en", "en/x", "en\\x", "e n", "en.", "\xC3\xA9n", "abcdefghijklmnop", "en&#10;"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        writeConfig(R"(<config showTips="true" logging="false" mode="none" language=")" + std::string(code) + R"(" />)");
        EXPECT_EQ(errorOf([] { Settings settings; }), "Invalid value for language in configuration file.");
    }
}

TEST_F(SettingsTest, AFolderInPlaceOfTheConfigurationIsNoConfiguration) {
    writeStrings("en", u"label_cash,Cash");
    // Makes a directory with the file's name: the path exists but can't be read as a file. The
    // string table is in place, so it can't be the cause of the error.
    std::filesystem::create_directories("data/config.xml");
    EXPECT_EQ(errorOf([] { Settings settings; }), "Unable to load configuration file.");
}

TEST_F(SettingsTest, WritingKeepsOnlyTheFourSettings) {
    writeGameFiles("en");
    // Fixes en as the language of the string table before the second case names fr, for which no
    // table is written.
    Settings::instance();
    struct Case {
        const char* name;
        std::string before;
        bool showTips;
        std::string after;
    };
    // In the first case "TRUE" and "1" read as false, "debug" as none and the empty language as
    // en. Setting the tips to true then changes the first value, so the file ends with true,
    // false, none, en. The declaration, the comment, the extra attribute and the child element are
    // gone.
    const Case cases[] = {
        {"odd values tidied",
         "<?xml version=\"1.0\"?>\n<!-- installed -->\n"
         R"(<config showTips="TRUE" logging="1" mode="debug" language="" extra="x"><child/></config>)",
         true, "<config showTips=\"true\" logging=\"false\" mode=\"none\" language=\"en\" />\n"},
        {"developer settings kept", R"(<config showTips="true" logging="true" mode="quolk" language="fr" />)", false,
         "<config showTips=\"false\" logging=\"true\" mode=\"quolk\" language=\"fr\" />\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(c.before);
        Settings settings;
        settings.setShowTips(c.showTips);
        EXPECT_EQ(scratch.read("data/config.xml"), c.after);
        // The new text is first written beside the old file under this name, and nothing of it may
        // be left once the write has succeeded.
        EXPECT_FALSE(std::filesystem::exists("data/config.xml.new"));

        // The next start reads back what was written.
        Settings next;
        EXPECT_EQ(next.getShowTips(), c.showTips);
        EXPECT_EQ(next.getLogging(), settings.getLogging());
        EXPECT_EQ(next.isDeveloperMode(), settings.isDeveloperMode());
        EXPECT_EQ(next.getLanguage(), settings.getLanguage());
    }
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWhole) {
    writeGameFiles("en");
    const std::string old = scratch.read("data/config.xml");
    Settings& settings = Settings::instance();

    // A full disk: the new file is written where every write fails for want of space.
    std::filesystem::create_symlink("/dev/full", "data/config.xml.new");
    // The side file can be opened here and only writing to it fails. With buffered output that may
    // show as late as the flush or the close, so those have to be checked before the old file is
    // replaced.
    EXPECT_EQ(errorOf([&] { settings.setShowTips(false); }), "Unable to save configuration file.");
    EXPECT_EQ(scratch.read("data/config.xml"), old);
    // symlink_status looks at the link itself, where a plain exists would follow it to /dev/full.
    // The link must be gone, also because the next step makes a directory of the same name.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("data/config.xml.new")));

    // The new file cannot be made at all.
    std::filesystem::create_directories("data/config.xml.new/in-the-way");
    EXPECT_EQ(errorOf([&] { settings.setShowTips(false); }), "Unable to save configuration file.");
    EXPECT_EQ(scratch.read("data/config.xml"), old);
}

TEST_F(SettingsTest, StringTable) {
    // A key of 300 characters and a text of 2000 must both come back whole.
    std::u16string longKey(300, u'k');
    std::u16string longText(2000, u't');
    writeGameFiles("en");
    // The s suffix makes the literal a string with a known length, so the NUL in the "cut" line
    // and all that follows it reach the file; as a bare pointer the text would end there. The
    // units 0xAC0A and 0x0D0A contain the bytes 0x0A and 0x0D, so a search for line ends byte by
    // byte would split the "hangul" line.
    writeStrings("en", u"label_cash,Cash: $\r\n"
                       u"prompt_quit,Really quit?,Yes,No\r\n"
                       u"nocomma\r\n"
                       u"tutorial_gameDesc,Line one\\nLine two\\n\r\n"
                       u"other,tab\\t quote\\\" end\\\r\n"
                       u"folder,C:\\temp\\new\r\n"
                       u"double,\\\\n\r\n"
                       u"key\\n,text\r\n"
                       u" spaced , text \r\n"
                       u"dup,first\r\n"
                       u"dup,second\r\n"
                       u"empty,\r\n"
                       u"hangul,\uAC0A\u0D0A\r\n"
                       u"cut,before\0after\r\n"
                       u"lf,one\ntwo\r\n"s +
                       longKey + u"," + longText + u"\r\n" + u"last,line");
    Settings settings;
    struct Case {
        std::u16string key;
        std::u16string text;
    };
    // A backslash followed by n becomes a line feed in texts but not in keys. So C:\temp\new turns
    // into C:\temp, a line feed and "ew", and of two backslashes before an n the first stays. A
    // line without a comma is its own key and text, spaces are kept, and of two equal keys the
    // later one wins.
    const Case cases[] = {
        {u"label_cash", u"Cash: $"},
        {u"prompt_quit", u"Really quit?,Yes,No"},
        {u"nocomma", u"nocomma"},
        {u"tutorial_gameDesc", u"Line one\nLine two\n"},
        {u"other", u"tab\\t quote\\\" end\\"},
        {u"folder", u"C:\\temp\new"},
        {u"double", u"\\\n"},
        {u"key\\n", u"text"},
        {u" spaced ", u" text "},
        {u"dup", u"second"},
        {u"empty", u""},
        {u"hangul", u"\uAC0A\u0D0A"},
        {u"cut", u"before"},
        {u"lf", u"one\ntwo"},
        {longKey, longText},
        {u"last", u"line"},
        {u"", u""},  // the extra line that the lone LF adds to the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.begin(), c.key.end()));
        EXPECT_EQ(settings.getString(c.key), c.text);
    }
    EXPECT_EQ(errorOf([&] { settings.getString(u"tooltip_missing"); }), "Unable to load string: tooltip_missing");
    // Keys are compared with case, so "dup" in the table doesn't answer for "Dup".
    EXPECT_EQ(errorOf([&] { settings.getString(u"Dup"); }), "Unable to load string: Dup");
    EXPECT_EQ(errorOf([&] { settings.getString(u"caf\u00E9"); }), "Unable to load string: caf?");
}

TEST_F(SettingsTest, EmptyLineStoresEmptyTextUnderEmptyKey) {
    writeGameFiles("en");
    // The middle line has no comma, so it serves as both key and text, each of them empty. The
    // line after it must still be read.
    writeStrings("en", u"a,1\r\n\r\nb,2");
    Settings settings;
    EXPECT_EQ(settings.getString(u""), u"");
    EXPECT_EQ(settings.getString(u"b"), u"2");
}

TEST_F(SettingsTest, MissingStringTableNamesTheLocalisedPath) {
    // The empty language falls back to en before the path is built, which is why the error names
    // the en folder.
    writeConfig(R"(<config showTips="true" logging="false" mode="none" language="" />)");
    EXPECT_EQ(errorOf([] { Settings settings; }), "Could not open file: data\\en\\strings.txt");
    // A folder in its place is no string table either.
    std::filesystem::create_directories("data/en/strings.txt");
    EXPECT_EQ(errorOf([] { Settings settings; }), "Could not open file: data\\en\\strings.txt");
}

TEST_F(SettingsTest, LocalisedPaths) {
    writeGameFiles("en");
    Settings::instance();
    // Changed after instance(), so the copy uses fr for its paths while its texts still come from
    // the en table.
    writeConfig(R"(<config showTips="true" logging="false" mode="none" language="fr" />)");
    Settings settings;
    EXPECT_EQ(settings.getLanguage(), "fr");
    struct Case {
        std::string path;
        std::string localised;
    };
    // Only the first LANGUAGE in a path is replaced. It must be in capitals but needn't stand
    // alone: LANGUAGES gives frS.
    const Case cases[] = {
        {"fonts\\LANGUAGE\\heading.png", "fonts\\fr\\heading.png"},
        {"names\\LANGUAGE\\LANGUAGE.txt", "names\\fr\\LANGUAGE.txt"},
        {"LANGUAGES", "frS"},
        {"names\\language\\pig.txt", "names\\language\\pig.txt"},
        {"images\\x.png", "images\\x.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.localisePath(c.path), c.localised) << c.path;
}

TEST_F(SettingsTest, ReplaceAll) {
    struct Case {
        std::u16string text, from, to, result;
    };
    // The search goes on behind the inserted text. "aaaa" thus has two matches of "aa" and ends as
    // "aa", where searching the result again would shrink it to "a"; likewise "x" becomes "xx" and
    // the search stops. An empty search text changes nothing.
    const Case cases[] = {
        {u"a\\nb\\n", u"\\n", u"\n", u"a\nb\n"},
        {u"\\\\n", u"\\n", u"\n", u"\\\n"},
        {u"x", u"x", u"xx", u"xx"},  // the replacement holds what it replaces
        {u"aXbX", u"X", u"[X]", u"a[X]b[X]"},
        {u"aaaa", u"aa", u"a", u"aa"},
        {u"abc", u"d", u"e", u"abc"},
        {u"", u"a", u"b", u""},
        {u"abc", u"", u"x", u"abc"},
    };
    // Taken by value, since replaceAll changes the text in place.
    for (Case c : cases) {
        std::u16string original = c.text;
        replaceAll(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.result) << std::string(original.begin(), original.end());
    }
}

// The game's own settings are read once per run, so this test needs a run of its own (every
// test of this project runs in its own process).
TEST_F(SettingsTest, TheGameSettingsAreReadOnceAndCopiesReadAgain) {
    // No file has been written yet at this point.
    EXPECT_EQ(errorOf([] { Settings::instance(); }), "Unable to load configuration file.");

    // A failed first read leaves nothing behind: the next use reads again.
    writeConfig(R"(<config showTips="true" logging="true" mode="none" language="fr" />)");
    writeStrings("fr", u"label_cash,Argent");
    Settings& game = Settings::instance();
    EXPECT_EQ(&Settings::instance(), &game);
    EXPECT_EQ(game.getString(u"label_cash"), u"Argent");

    // A copy reads the file as it is now, its texts in the game's language.
    writeConfig(R"(<config showTips="false" logging="false" mode="quolk" language="de" />)");
    // The two tables differ, so reading Argent below shows that the copy used the fr table
    // although its own language is de.
    writeStrings("de", u"label_cash,Geld");
    Settings copy;
    EXPECT_EQ(copy.getLanguage(), "de");
    EXPECT_TRUE(copy.isDeveloperMode());
    EXPECT_EQ(copy.getString(u"label_cash"), u"Argent");

    // Switching tips off in the dialog rewrites the file; the game keeps its setting until the
    // next start.
    copy.setShowTips(false);
    EXPECT_TRUE(game.getShowTips());
    EXPECT_TRUE(game.getLogging());
    EXPECT_EQ(game.getLanguage(), "fr");
    // The copy writes back the values it read itself, not those of the game, which has fr and
    // logging switched on.
    EXPECT_EQ(scratch.read("data/config.xml"), "<config showTips=\"false\" logging=\"false\" mode=\"quolk\" language=\"de\" />\n");
}

}  // namespace

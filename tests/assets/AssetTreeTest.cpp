// The committed sample asset tree: every file the game opens is there, in the form the game reads.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "platform/files.h"
#include "platform/image.h"

namespace {

// Every file the game names, spelt as the game spells it; "LANGUAGE" stands for the language folder.
const char* const kNamedFiles[] = {
    "images\\backgroundTop.png",
    "images\\backgroundBottom.jpg",
    "images\\blackground.png",
    "images\\treetops.png",
    "images\\titleBackground.jpg",
    "images\\menuBottom.png",
    "images\\menuTop.png",
    "images\\redarrow.png",
    "images\\corral.png",
    "images\\pigPen.png",
    "images\\sheepPen.png",
    "images\\blank.png",
    "images\\no.png",
    "images\\x.png",
    "images\\slop.png",
    "images\\grass.png",
    "images\\shears.png",
    "images\\cleaver.png",
    "images\\rope.png",
    "images\\fenceHorizontal.png",
    "images\\fenceVertical.png",
    "images\\fenceHorizontal_metal.png",
    "images\\fenceVertical_metal.png",
    "images\\meat_anim.png",
    "images\\sweater_anim.png",
    "images\\highlight.png",
    "images\\halo.png",
    "images\\mud_1.png",
    "images\\mud_2.png",
    "images\\mud_3.png",
    "images\\mud_big.png",
    "images\\dollar.png",
    "images\\overlay.png",
    "images\\underline.png",
    "images\\checkbox_checked.png",
    "images\\checkbox_unchecked.png",
    "images\\OKButtonTutorial.png",
    "images\\OKButtonTutorialHover.png",
    "images\\wolfRepellant.png",
    "images\\fenceItemIcon.png",
    "images\\LANGUAGE\\loading.png",
    "images\\LANGUAGE\\splash.png",
    "images\\LANGUAGE\\splash_publisher.jpg",
    "images\\LANGUAGE\\splash_developer.jpg",
    "images\\LANGUAGE\\generalStore.jpg",
    "images\\LANGUAGE\\OKButtonTutorial.png",
    "images\\LANGUAGE\\OKButtonTutorialHover.png",
    "images\\LANGUAGE\\NoButtonTutorial.png",
    "images\\LANGUAGE\\NoButtonTutorialHover.png",
    "images\\titles\\LANGUAGE\\roundemup.png",
    "images\\titles\\LANGUAGE\\pause.png",
    "images\\titles\\LANGUAGE\\timesup.png",
    "images\\titles\\LANGUAGE\\gameover.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuPlay.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuPlaySelected.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuInstructions.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuInstructionsSelected.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuQuit.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuQuitSelected.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuMainMenu.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuMainMenuSelected.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuPlayAgain.png",
    "images\\mainMenu\\LANGUAGE\\mainMenuPlayAgainSelected.png",
    "images\\mainMenu\\LANGUAGE\\difficultyHard.png",
    "images\\mainMenu\\LANGUAGE\\difficultyHardSelected.png",
    "images\\mainMenu\\LANGUAGE\\difficultyNormal.png",
    "images\\mainMenu\\LANGUAGE\\difficultyNormalSelected.png",
    "images\\mainMenu\\LANGUAGE\\difficultyEasy.png",
    "images\\mainMenu\\LANGUAGE\\difficultyEasySelected.png",
    "images\\mainMenu\\LANGUAGE\\difficultyUntimed.png",
    "images\\mainMenu\\LANGUAGE\\difficultyUntimedSelected.png",
    "images\\toolbar\\toolbarMenu.png",
    "images\\toolbar\\toolbarMenuHover.png",
    "images\\toolbar\\toolbarSheep.jpg",
    "images\\toolbar\\toolbarSheepHover.jpg",
    "images\\toolbar\\toolbarSheepDown.jpg",
    "images\\toolbar\\toolbarSheepDisabled.jpg",
    "images\\toolbar\\toolbarGrass.jpg",
    "images\\toolbar\\toolbarGrassHover.jpg",
    "images\\toolbar\\toolbarGrassDown.jpg",
    "images\\toolbar\\toolbarGrassDisabled.jpg",
    "images\\toolbar\\toolbarPig.jpg",
    "images\\toolbar\\toolbarPigHover.jpg",
    "images\\toolbar\\toolbarPigDown.jpg",
    "images\\toolbar\\toolbarPigDisabled.jpg",
    "images\\toolbar\\toolbarSlop.jpg",
    "images\\toolbar\\toolbarSlopHover.jpg",
    "images\\toolbar\\toolbarSlopDown.jpg",
    "images\\toolbar\\toolbarSlopDisabled.jpg",
    "images\\toolbar\\toolbarFence.jpg",
    "images\\toolbar\\toolbarFenceHover.jpg",
    "images\\toolbar\\toolbarFenceDown.jpg",
    "images\\toolbar\\toolbarFenceDisabled.jpg",
    "images\\toolbar\\toolbarDog.jpg",
    "images\\toolbar\\toolbarDogHover.jpg",
    "images\\toolbar\\toolbarDogDown.jpg",
    "images\\toolbar\\toolbarDogDisabled.jpg",
    "images\\toolbar\\toolbarAxe.jpg",
    "images\\toolbar\\toolbarAxeHover.jpg",
    "images\\toolbar\\toolbarAxeDown.jpg",
    "images\\toolbar\\toolbarAxeDisabled.jpg",
    "images\\toolbar\\toolbarAxeFlash.jpg",
    "images\\toolbar\\toolbarShears.jpg",
    "images\\toolbar\\toolbarShearsHover.jpg",
    "images\\toolbar\\toolbarShearsDown.jpg",
    "images\\toolbar\\toolbarShearsDisabled.jpg",
    "images\\toolbar\\toolbarShearsFlash.jpg",
    "images\\toolbar\\toolbarRope.jpg",
    "images\\toolbar\\toolbarRopeHover.jpg",
    "images\\toolbar\\toolbarRopeDown.jpg",
    "images\\toolbar\\toolbarRopeDisabled.jpg",
    "images\\toolbar\\toolbarRopeFlash.jpg",
    "images\\toolbar\\x2.png",
    "images\\thermometer\\thermometer.png",
    "images\\thermometer\\thermometerRed.png",
    "images\\thermometer\\thermometerFillBackground.png",
    "images\\thermometer\\thermometerButton.png",
    "images\\thermometer\\thermometerButtonHover.png",
    "images\\thermometer\\thermometerButtonDown.png",
    "images\\callout\\callout_singleLine.png",
    "images\\callout\\callout_top_none.png",
    "images\\callout\\callout_middle_right.png",
    "images\\callout\\callout_bottom_right.png",
    "images\\callout\\callout_top_left.png",
    "images\\callout\\callout_middle_left.png",
    "images\\callout\\callout_bottom_left.png",
    "images\\callout\\callout_top_right.png",
    "images\\pig\\pig_small_left.png",
    "images\\sheep\\sheep_small_left.png",
    "images\\sheep\\sheep_grazing_small_left.png",
    "images\\sheep\\sheep_grazing_small_right.png",
    "images\\wolf\\wolf_eyes_splash.png",
    "images\\wolf\\wolf_run_left.png",
    "images\\wolf\\wolf_run_right.png",
    "images\\dog\\dog.png",
    "images\\dog\\dog_left.png",
    "images\\dog\\dog_right.png",
    "images\\dog\\bone.png",
    "images\\dog\\boneHighlight.png",
    "images\\generalStore\\LANGUAGE\\bigBucket.png",
    "images\\generalStore\\LANGUAGE\\bigBucketHover.png",
    "images\\generalStore\\LANGUAGE\\newAxeHandle.png",
    "images\\generalStore\\LANGUAGE\\newAxeHandleHover.png",
    "images\\generalStore\\LANGUAGE\\superSharpShears.png",
    "images\\generalStore\\LANGUAGE\\superSharpShearsHover.png",
    "images\\generalStore\\LANGUAGE\\wolfRepellant.png",
    "images\\generalStore\\LANGUAGE\\wolfRepellantHover.png",
    "images\\generalStore\\LANGUAGE\\upgradeFences.png",
    "images\\generalStore\\LANGUAGE\\upgradeFencesHover.png",
    "images\\generalStore\\LANGUAGE\\allDisabled.png",
    "images\\generalStore\\LANGUAGE\\continue.png",
    "images\\generalStore\\LANGUAGE\\continueHover.png",
    "images\\generalStore\\descriptions\\LANGUAGE\\descriptionBigBucket.png",
    "images\\generalStore\\descriptions\\LANGUAGE\\descriptionNewAxeHandle.png",
    "images\\generalStore\\descriptions\\LANGUAGE\\descriptionSuperSharpShears.png",
    "images\\generalStore\\descriptions\\LANGUAGE\\descriptionWolfRepellant.png",
    "images\\generalStore\\descriptions\\LANGUAGE\\descriptionUpgradeFences.png",
    "sprites\\meat.xml",
    "sprites\\sweater.xml",
    "sprites\\redarrow.xml",
    "sprites\\wolfSplash.xml",
    "sprites\\sheep.xml",
    "sprites\\blacksheep.xml",
    "sprites\\pig.xml",
    "sprites\\wolf.xml",
    "sprites\\dog.xml",
    "fonts\\LANGUAGE\\heading.png",
    "fonts\\LANGUAGE\\heading.dat",
    "fonts\\LANGUAGE\\heading.idx",
    "fonts\\LANGUAGE\\bodytext.png",
    "fonts\\LANGUAGE\\bodytext.dat",
    "fonts\\LANGUAGE\\bodytext.idx",
    "fonts\\LANGUAGE\\store.png",
    "fonts\\LANGUAGE\\store.dat",
    "fonts\\LANGUAGE\\store.idx",
    "sounds\\rooster.wav",
    "sounds\\woodMutedMod.wav",
    "sounds\\smoothbutton.wav",
    "sounds\\goodmorning.ogg",
    "sounds\\buzz.wav",
    "sounds\\boop.wav",
    "sounds\\warning.wav",
    "sounds\\type2.wav",
    "sounds\\pig.wav",
    "sounds\\sheepBaa.mp3",
    "sounds\\BonkCrsh.wav",
    "sounds\\dog.wav",
    "music\\tillowen.ogg",
    "music\\barnyard blues.ogg",
    "music\\farm fresh.ogg",
    "music\\gameover.ogg",
    "music\\farmfare.ogg",
    "names\\LANGUAGE\\dog.txt",
    "names\\LANGUAGE\\pig.txt",
    "names\\LANGUAGE\\sheep.txt",
    "names\\LANGUAGE\\wolf.txt",
    "data\\config.xml",
    "data\\LANGUAGE\\strings.txt",
    "data\\LANGUAGE\\tips.txt",
    "data\\levels.xml",
    "data\\goals.txt",
};

// Puts "en" in place of the first "LANGUAGE" in the path, so "names\\LANGUAGE\\dog.txt" becomes
// "names\\en\\dog.txt". A path without the word comes back as it was. The search is for capitals,
// so this must run before any lower-casing.
std::string localised(std::string path) {
    auto at = path.find("LANGUAGE");
    if (at != std::string::npos)
        path.replace(at, 8, "en");
    return path;
}

// Changes only the letters A to Z and leaves other bytes alone, so the result does not depend on
// the locale.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Gives the form in which resolvePath returns a path, so that the two can be compared as plain
// strings.
std::string slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The length is compared first: for a text shorter than the tail, the unsigned subtraction would
// wrap round to a huge position and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The test is case-sensitive and openedAs calls it before lowering, so a name ending in ".PNG"
// would count as something other than a picture.
bool isPicture(const std::string& path) {
    return endsWith(path, ".png") || endsWith(path, ".jpg");
}

// Pictures are opened by their lower-cased name (the texture cache), everything else as written.
std::string openedAs(const std::string& gamePath) {
    // The language is filled in first, because after lowering the capitals of "LANGUAGE" would no
    // longer be found.
    std::string path = localised(gamePath);
    // So "images\\OKButtonTutorial.png" is opened as "images\\okbuttontutorial.png", while
    // "sounds\\BonkCrsh.wav" keeps its capitals.
    return isPicture(path) ? lowered(path) : path;
}

// Takes the path as it will be opened and does neither localising nor lowering; callers pass it
// through openedAs first. A folder of that name does not count.
bool isFile(const std::string& gamePath) {
    return std::filesystem::is_regular_file(resolvePath(gamePath));
}

// Binary mode keeps CR LF pairs and every other byte as stored, which the checks on line ends and
// headers rely on. A file that cannot be opened gives an empty string and no failure of its own,
// so callers have to look at the size.
std::string readFile(const std::string& gamePath) {
    std::ifstream in(resolvePath(gamePath), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A plain char may be signed, in which case 0xFF would turn into a huge unsigned value; going
// through unsigned char gives 255. The position is not checked, so the caller must know that it
// lies within the string.
unsigned byteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Puts count bytes together with the highest first, as PNG and JPEG store their numbers: 00 00 04
// 00 gives 1024. An unsigned holds four bytes, so count must not be larger than 4, and all the
// bytes must lie within the string.
unsigned bigEndian(const std::string& bytes, size_t at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | byteAt(bytes, at + i);
    return value;
}

// Width and height in pixels. The default 0x0 is also what pictureSize returns for a picture it
// cannot read.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// GoogleTest uses this operator to print a Size when a comparison fails, so the message reads
// "75x75" and not a dump of bytes.
std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << "x" << size.height;
}

// The size written in a PNG's header or a JPEG's frame header.
Size pictureSize(const std::string& gamePath) {
    // Takes the game's own spelling, with "LANGUAGE" and capitals still in it. Callers need not
    // localise or lower the name.
    std::string bytes = readFile(openedAs(gamePath));
    // A PNG begins with an 8-byte signature, then the first chunk's 4-byte length and its name
    // IHDR at 12. The width follows at 16 and the height at 20, so 24 bytes must be there before
    // anything is read.
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.compare(12, 4, "IHDR") == 0)
        return {static_cast<int>(bigEndian(bytes, 16, 4)), static_cast<int>(bigEndian(bytes, 20, 4))};
    // FF D8 opens a JPEG. Its size has no fixed place, so the segments are walked until a frame
    // header turns up.
    if (bytes.size() >= 4 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8) {
        size_t at = 2;
        // The bound keeps the last byte read for a frame header, at + 8, inside the file. A byte
        // other than FF where a marker should stand ends the walk, and the picture is then
        // reported as unreadable.
        while (at + 9 < bytes.size() && byteAt(bytes, at) == 0xFF) {
            unsigned marker = byteAt(bytes, at + 1);
            // The markers C0 to CF are frame headers apart from three: C4 holds Huffman tables, C8
            // is reserved and CC sets up arithmetic coding. Taking one of those for a frame would
            // read a size out of unrelated bytes.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            // After the marker, the 2-byte length and a precision byte, a frame header gives the
            // height at 5 and only then the width at 7. That is the reverse of PNG, hence the
            // swapped offsets.
            if (frame)
                return {static_cast<int>(bigEndian(bytes, at + 7, 2)), static_cast<int>(bigEndian(bytes, at + 5, 2))};
            // The stored length counts its own two bytes but not the two of the marker. A segment
            // of length 16 therefore moves the position on by 18.
            at += 2 + bigEndian(bytes, at + 2, 2);
        }
    }
    // This marks the test as failed but does not stop it. The caller goes on with 0x0, so one run
    // can report several bad pictures.
    ADD_FAILURE() << "not a PNG or JPEG picture: " << gamePath;
    return {};
}

// A UTF-16LE text file split into lines, with what is wrong with its form.
struct TextFile {
    // The text without its line breaks and without the byte-order mark. Even an empty file gives
    // one line, an empty one.
    std::vector<std::u16string> lines;
    // One message for each fault found, empty when the form is right. The function reports nothing
    // to the test itself; the caller turns these into failures.
    std::vector<std::string> faults;
};

// Works in three passes: bytes into 16-bit units, units into lines, then a check of the finished
// lines. A fault is noted and reading goes on, so one run shows everything that is wrong with a
// file. Only the test of the text files' form reports the faults; the other callers use the lines
// alone.
TextFile readText(const std::string& gamePath) {
    TextFile file;
    std::string bytes = readFile(localised(gamePath));
    // FF FE is U+FEFF with its low byte first, which marks the text as little-endian. The loop
    // below starts at the third byte whether or not the mark is there.
    if (bytes.size() < 2 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xFE)
        file.faults.push_back("no byte-order mark FF FE");
    // With an odd count the loop's bound leaves the last byte out instead of reading past the end.
    if (bytes.size() % 2 != 0)
        file.faults.push_back("odd number of bytes");
    std::u16string units;
    // The low byte comes first, so the bytes 41 00 give U+0041, the letter A.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2)
        units.push_back(static_cast<char16_t>(byteAt(bytes, at) | byteAt(bytes, at + 1) << 8));
    std::u16string line;
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        // CR ends a line, and the unit after it is expected to be its LF. At the last unit the
        // size test comes first, so nothing past the end is read.
        if (unit == u'\r') {
            if (i + 1 == units.size() || units[i + 1] != u'\n')
                file.faults.push_back("CR without LF");
            file.lines.push_back(line);
            line.clear();
            // Steps over the LF of the pair, which would otherwise be reported as an LF without
            // CR.
            ++i;
        } else if (unit == u'\n') {
            // A lone LF is a fault and not a line break: the text after it goes on in the same
            // line.
            file.faults.push_back("LF without CR");
        } else if (unit == 0) {
            file.faults.push_back("U+0000 in a line");
        } else {
            // Characters above U+FFFF take two units, a high one from D800 to DBFF followed by a
            // low one from DC00 to DFFF.
            bool high = unit >= 0xD800 && unit < 0xDC00;
            bool low = unit >= 0xDC00 && unit < 0xE000;
            bool paired = high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
            // A high unit must have a low one after it, and a low unit a high one before it. D83D
            // DE00 passes; either half alone is a fault. The unit is kept in the line in both
            // cases.
            if ((high && !paired) || (low && (i == 0 || !(units[i - 1] >= 0xD800 && units[i - 1] < 0xDC00))))
                file.faults.push_back("unpaired surrogate");
            line.push_back(unit);
        }
    }
    // The last line has no break after it and is added here. When the file ends with CR LF this
    // line is empty, and the loop below reports it.
    file.lines.push_back(line);
    for (const auto& each : file.lines) {
        if (each.empty())
            file.faults.push_back("an empty line (a line break at the end makes one)");
        if (each.size() > 511)
            file.faults.push_back("a line longer than 511 units");
    }
    return file;
}

// Cuts each unit down to one char, so it is right for ASCII only. It serves for the string table's
// keys and for messages, not for comparing translated text.
std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Counts UTF-16 units, so a character outside the basic plane counts as two. No lines give 0.
size_t longest(const std::vector<std::u16string>& lines) {
    size_t most = 0;
    for (const auto& line : lines)
        most = std::max(most, line.size());
    return most;
}

// Counts every direct child node, comments and text included, and not just elements. The levels
// test depends on that: a comment between two levels changes the count.
int childCount(const tinyxml2::XMLNode* node) {
    int count = 0;
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling())
        ++count;
    return count;
}

// The tests open files by relative paths such as "data\\goals.txt". The fixture therefore makes
// the asset tree the current folder for the length of each test and puts the old one back
// afterwards, even after a failed assertion. The current folder belongs to the whole process, so
// these tests must not run in parallel threads with others that use relative paths.
class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the change on the next line, or TearDown would lead back to the
        // asset tree.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(PIGS_ASSETS_DIR);
    }
    void TearDown() override { std::filesystem::current_path(previous); }

private:
    // The folder that was current before the test, from SetUp to TearDown.
    std::filesystem::path previous;
};

// Two checks for each name: the file can be opened the way the game opens it, and the path found
// for it has the table's own spelling. The second catches a name that differs only in case.
TEST_F(AssetTree, EveryFileTheGameNamesIsThereUnderItsOwnSpelling) {
    // Pins the length of the table. Whoever adds or removes a name has to change this number too,
    // so an entry cannot drop out unnoticed.
    ASSERT_EQ(std::size(kNamedFiles), 201u);
    for (const char* named : kNamedFiles) {
        std::string path = localised(named);
        EXPECT_TRUE(isFile(openedAs(named))) << named << " (opened as " << openedAs(named) << ")";
        // Compares the spelling before lower-casing, for pictures as well. Only the slashes may
        // differ between the game's path and the one found.
        EXPECT_EQ(resolvePath(path), slashed(path)) << "stored under another spelling: " << named;
    }
}

struct Definition {
    const char* file;
    // The smallest number of animations the file must define; more are allowed and are checked as
    // well. The value 1 also marks a sprite whose strip must be the very image it is made with.
    int animations;
    const char* constructorImage;  // the image the sprite is made with
    bool shownBeforeFirstStep;     // that image, cut into animation 0's frames, is shown until the first step
};

// Goes through each definition file, checks every animation and its frames against the strip on
// disk, and collects the frame sizes. The checks after the inner loop use those sizes. A failed
// ASSERT ends the whole test, so the definitions after it are not looked at in that run.
TEST_F(AssetTree, SpriteDefinitionsNameStripsThatExist) {
    const Definition definitions[] = {
        {"sprites\\pig.xml", 6, "images\\pig\\pig_small_left.png", false},
        {"sprites\\sheep.xml", 12, "images\\sheep\\sheep_small_left.png", true},
        {"sprites\\blacksheep.xml", 12, "images\\sheep\\sheep_small_left.png", true},
        {"sprites\\wolf.xml", 11, "images\\wolf\\wolf_run_left.png", true},
        {"sprites\\dog.xml", 8, "images\\dog\\dog_left.png", true},
        {"sprites\\meat.xml", 1, "images\\meat_anim.png", true},
        {"sprites\\sweater.xml", 1, "images\\sweater_anim.png", true},
        {"sprites\\redarrow.xml", 1, "images\\redarrow.png", true},
        {"sprites\\wolfSplash.xml", 1, "images\\wolf\\wolf_eyes_splash.png", true},
    };
    for (const Definition& definition : definitions) {
        SCOPED_TRACE(definition.file);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(resolvePath(definition.file).c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* sprite = document.FirstChildElement("sprite");
        ASSERT_NE(sprite, nullptr);
        int count = 0;
        ASSERT_EQ(sprite->QueryAttribute("animations", &count), tinyxml2::XML_SUCCESS);
        // The file's own count drives the loop below, so animations beyond the required ones must
        // also be complete.
        EXPECT_GE(count, definition.animations);
        // The size of one frame for each animation, in order: frames[0] belongs to animation1.
        std::vector<Size> frames;
        // The file numbers animations and frames from 1, while the code's indices start at 0. So
        // animation1 is index 0 and animation11 is index 10.
        for (int k = 1; k <= count; ++k) {
            SCOPED_TRACE("animation" + std::to_string(k));
            const tinyxml2::XMLElement* animation = sprite->FirstChildElement(("animation" + std::to_string(k)).c_str());
            ASSERT_NE(animation, nullptr);
            const char* file = animation->Attribute("file");
            int frameCount = 0;
            ASSERT_NE(file, nullptr);
            ASSERT_NE(animation->Attribute("repeat"), nullptr);
            ASSERT_EQ(animation->QueryAttribute("frames", &frameCount), tinyxml2::XML_SUCCESS);
            // Besides being a rule for the file, this keeps the division by frameCount below from
            // dividing by zero.
            ASSERT_GE(frameCount, 1);
            for (int j = 1; j <= frameCount; ++j) {
                const tinyxml2::XMLElement* frame = animation->FirstChildElement(("frame" + std::to_string(j)).c_str());
                int steps = 0;
                ASSERT_NE(frame, nullptr) << "frame" << j;
                ASSERT_EQ(frame->QueryAttribute("steps", &steps), tinyxml2::XML_SUCCESS);
                EXPECT_GE(steps, 2);
            }
            ASSERT_TRUE(isFile(openedAs(file))) << file;
            // The strip is opened by its lower-cased name, and the path found must equal the name
            // as written in the XML. A capital letter in the file attribute therefore fails here.
            EXPECT_EQ(resolvePath(openedAs(file)), slashed(file)) << "strips are stored in lower case";
            Size strip = pictureSize(file);
            // The frames lie side by side in the strip. With 4 frames a width of 256 gives 64
            // each, while 250 would leave 2 pixels over.
            EXPECT_EQ(strip.width % frameCount, 0) << file << " is not " << frameCount << " equal frames";
            frames.push_back({strip.width / frameCount, strip.height});
            // Concerns the meat, the sweater, the red arrow and the splash wolf, which have a
            // single animation.
            if (definition.animations == 1) {
                EXPECT_EQ(std::string(file), definition.constructorImage) << "the sprite keeps its own image";
            }
        }
        // A wolf that has caught a sheep waits until its eating animation has finished before it
        // runs off. A repeating one would keep it there for good.
        if (std::string(definition.file) == "sprites\\wolf.xml") {
            const tinyxml2::XMLElement* eating = sprite->FirstChildElement("animation11");
            ASSERT_NE(eating, nullptr);
            EXPECT_STRNE(eating->Attribute("repeat"), "true") << "the eating wolf must finish";
        }
        // Every frame size is compared with that of the first animation, which makes them all
        // equal to each other.
        if (std::string(definition.file) == "sprites\\dog.xml") {
            for (const Size& frame : frames)
                EXPECT_EQ(frame, frames.front()) << "a turning dog must not change size";
        }
        if (definition.shownBeforeFirstStep) {
            // A new sheep, wolf or dog (the one-shot pictures for ever) shows the image it was made
            // with, cut into animation 0's frames: each cut must be a whole frame.
            const tinyxml2::XMLElement* first = sprite->FirstChildElement("animation1");
            // One whole image is the fallback for a missing frames attribute.
            int firstFrames = 1;
            first->QueryAttribute("frames", &firstFrames);
            Size image = pictureSize(definition.constructorImage);
            // The image is cut by animation1's frame count, and one cut must equal a frame of
            // animation1's own strip. The extra brackets round Size{...} keep the preprocessor
            // from taking its comma as the end of a macro argument.
            EXPECT_EQ((Size{image.width / firstFrames, image.height}), frames.front());
        }
    }
}

// A font is three files: a sheet of glyph pictures, a table with the advance of each glyph, and an
// index giving the character of each glyph. The test checks each one's form, then follows every
// printable ASCII character from the index to its advance.
TEST_F(AssetTree, FontsHaveSquareSheetsFullAdvanceTablesAndPrintableAscii) {
    for (const char* name : {"heading", "bodytext", "store"}) {
        SCOPED_TRACE(name);
        std::string base = std::string("fonts\\en\\") + name;
        Size sheet = pictureSize(base + ".png");
        EXPECT_EQ(sheet.width, sheet.height);
        EXPECT_GE(sheet.width, 256);
        // A power of two has a single bit set, so subtracting 1 clears it and sets all the lower
        // ones: 256 & 255 is 0, but 384 & 383 is 256.
        EXPECT_EQ(sheet.width & (sheet.width - 1), 0) << "a power of two";
        // The sheet is a grid of 16 by 16 cells, so it holds 256 glyphs. A sheet 256 pixels wide
        // has cells of 16.
        int cell = sheet.width / 16;

        std::string widths = readFile(base + ".dat");
        // One byte for each of 512 glyph numbers, which is twice as many as the sheet has cells.
        // This must stop the test on failure, since the loop below reads all 512.
        ASSERT_EQ(widths.size(), 512u);
        std::string index = readFile(base + ".idx");
        // Each entry takes two bytes, low byte first; entry n holds the character that glyph n
        // draws.
        ASSERT_EQ(index.size() % 2, 0u);
        ASSERT_GE(index.size(), 2u);
        // The index turned round: from a character to its glyph number. If a character is listed
        // twice, the later glyph wins.
        std::map<char16_t, int> glyphOf;
        for (size_t n = 0; n * 2 < index.size(); ++n)
            glyphOf[static_cast<char16_t>(byteAt(index, 2 * n) | byteAt(index, 2 * n + 1) << 8)] = static_cast<int>(n);
        // Unlike the text files, the index has no mark. One at the start would be read as glyph 0
        // and move every character on by one.
        EXPECT_EQ(glyphOf.count(u'\xFEFF'), 0u) << "no byte-order mark in the index";
        for (int n = 0; n < 512; ++n) {
            // The advance is read as signed, so a byte of 0xFF means -1 and fails the check below.
            int advance = static_cast<signed char>(widths[n]);
            EXPECT_GE(advance, 0) << "glyph " << n;
            EXPECT_LE(advance, cell) << "glyph " << n;
        }
        // From the space, 32, to the tilde, 126. Character 127 is a control character and is left
        // out.
        for (char16_t c = 32; c < 127; ++c) {
            ASSERT_EQ(glyphOf.count(c), 1u) << "character " << static_cast<int>(c);
            int glyph = glyphOf[c];
            // 16 rows of 16 cells end at glyph 255, so a printable character with a higher number
            // would have no cell to be drawn from.
            ASSERT_LT(glyph, 256) << "glyphs past 255 lie below the sheet";
            // The space must have a width as well, although it shows nothing.
            EXPECT_GT(static_cast<signed char>(widths[glyph]), 0) << "character " << static_cast<int>(c);
        }
    }
}

// Form and limits together: readText finds the faults, and the table gives the fewest lines and
// the longest line, in UTF-16 units, for each file. The string table needs at least 44 lines, one
// for each key that the test of its keys asks for.
TEST_F(AssetTree, TextFilesAreUtf16WithCrLfBetweenLines) {
    struct Case {
        const char* file;
        size_t atLeast;
        size_t longestLine;
    } cases[] = {
        {"data\\LANGUAGE\\strings.txt", 44, 511},
        {"data\\LANGUAGE\\tips.txt", 12, 199},
        {"names\\LANGUAGE\\dog.txt", 40, 19},
        {"names\\LANGUAGE\\pig.txt", 40, 19},
        {"names\\LANGUAGE\\sheep.txt", 40, 19},
        {"names\\LANGUAGE\\wolf.txt", 40, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TextFile text = readText(c.file);
        // Each fault becomes a failure of its own and the test carries on, so all faults of all
        // the files show in one run.
        for (const std::string& fault : text.faults)
            ADD_FAILURE() << fault;
        EXPECT_GE(text.lines.size(), c.atLeast);
        EXPECT_LE(longest(text.lines), c.longestLine);
    }
}

// The bone is not dragged: a click takes it up, it follows the pointer, and the next click puts it
// down. A tip about the bone says so.
TEST_F(AssetTree, TheBonesTipSaysItIsClickedNotDragged) {
    int boneTips = 0;
    // The loop may run over a member of the returned TextFile: binding to the member keeps the
    // whole temporary alive until the loop ends.
    for (const std::u16string& tip : readText("data\\LANGUAGE\\tips.txt").lines) {
        if (tip.find(u"bone") == std::u16string::npos)
            continue;
        ++boneTips;
        SCOPED_TRACE(narrow(tip));
        // The first letter is left out so that "Drag" and "drag" are both found, and likewise
        // "Click" and "click" below.
        EXPECT_EQ(tip.find(u"rag"), std::u16string::npos) << "a drag";
        EXPECT_NE(tip.find(u"lick"), std::u16string::npos) << "no click";
    }
    // Without at least one such tip the loop would have checked nothing and the test would still
    // pass.
    EXPECT_GT(boneTips, 0);
}

// Reads the table into a map, then looks up each key and checks its text against the limit for its
// kind of text, known by the prefix of the key.
TEST_F(AssetTree, StringTableHoldsEveryKeyTheGameAsksFor) {
    const char* const keys[] = {
        "label_cash", "label_get", "label_goal", "label_level", "label_time", "label_tip", "label_total",
        "prompt_loadGame", "prompt_quit", "prompt_returnToMainMenu",
        "tooltip_animal", "tooltip_carryingAnimal", "tooltip_cleaver", "tooltip_draggingBone", "tooltip_fence",
        "tooltip_grass", "tooltip_rope", "tooltip_shears", "tooltip_slop",
        "tutorial_afterTime", "tutorial_buyGrass", "tutorial_buyPig", "tutorial_buySheep", "tutorial_buySlop",
        "tutorial_congrats", "tutorial_dropSheep", "tutorial_gameDesc", "tutorial_pickCleaver", "tutorial_pickGrass",
        "tutorial_pickPig", "tutorial_pickRope", "tutorial_pickShears", "tutorial_pickSheep", "tutorial_pickSlop",
        "tutorial_pumping", "tutorial_purchaseMenu", "tutorial_query", "tutorial_ropeSheep", "tutorial_roundUp",
        "tutorial_shearing", "tutorial_shearingAgain", "tutorial_toolbar", "tutorial_useCleaver", "tutorial_welcome",
    };
    ASSERT_EQ(std::size(keys), 44u);
    std::map<std::string, std::u16string> table;
    for (const auto& line : readText("data\\LANGUAGE\\strings.txt").lines) {
        // Only the first comma divides key and text, so the text may have commas of its own. A
        // line without any comma ends the test.
        auto comma = line.find(u',');
        ASSERT_NE(comma, std::u16string::npos) << narrow(line);
        // When a key appears twice the later line replaces the earlier one, and the test does not
        // notice.
        table[narrow(line.substr(0, comma))] = line.substr(comma + 1);
    }
    size_t longestName = 0;
    // The longest name among all four kinds of animal is taken, for the check of the request text
    // at the end.
    for (const char* names : {"names\\LANGUAGE\\dog.txt", "names\\LANGUAGE\\pig.txt", "names\\LANGUAGE\\sheep.txt",
                              "names\\LANGUAGE\\wolf.txt"})
        longestName = std::max(longestName, longest(readText(names).lines));
    // Each key is copied into a std::string, which gives the rfind used below.
    for (const std::string key : keys) {
        SCOPED_TRACE(key);
        // Must come before table[key], which would add an empty text for a missing key and hide
        // what is wrong.
        ASSERT_EQ(table.count(key), 1u) << "missing";
        const std::u16string& text = table[key];
        EXPECT_FALSE(text.empty());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the key begins with the prefix.
        if (key.rfind("label_", 0) == 0)
            EXPECT_LE(text.size(), 8u) << "labels share 11- and 16-unit buffers with their numbers";
        else if (key.rfind("tooltip_", 0) == 0)
            EXPECT_LE(text.size(), 199u);
        else
            EXPECT_LE(text.size(), 300u);
    }
    // The label and a name share one buffer. With names of 19 units, the most the test of the text
    // files allows, the label may have 3: 3 + 1 + 19 = 23. This is much tighter than the 8 allowed
    // for labels in general.
    EXPECT_LE(table["label_get"].size() + 1 + longestName, 23u) << "the corral's request buffer";
}

// Walks the three groups of levels in order, from sheep alone through sheep and pigs to the
// advanced ones. Some rules depend on the group's position, g, so the order of the table matters.
// The totals for dogs and fences run across all 81 levels and are checked at the end.
TEST_F(AssetTree, LevelsHoldThreeGroupsOf27PlayableLayouts) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(resolvePath("data\\levels.xml").c_str()), tinyxml2::XML_SUCCESS);
    struct Group {
        const char* name;
        // The level's time must be above this value. With 30, a level with time 30 fails and one
        // with 31 passes.
        int corralThreshold;
    } groups[] = {{"SheepOnlyIntroLevels", 30}, {"SheepAndPigIntroLevels", 30}, {"AdvancedLevels", 20}};
    int dogs = 0, fences = 0, metalFences = 0;
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(groups[g].name);
        const tinyxml2::XMLElement* group = document.FirstChildElement(groups[g].name);
        ASSERT_NE(group, nullptr);
        // Counts nodes and not just elements, so a comment inside a group fails here.
        ASSERT_EQ(childCount(group), 27) << "every child node counts as a level";
        int number = 0;
        for (const tinyxml2::XMLNode* node = group->FirstChild(); node; node = node->NextSibling()) {
            SCOPED_TRACE("level " + std::to_string(++number));
            // Null for a node that is not an element, such as a comment.
            const tinyxml2::XMLElement* level = node->ToElement();
            ASSERT_NE(level, nullptr);
            int time = 0;
            // Meat and wool must be present and be numbers, but their values are not checked;
            // wolves is compared with 0 below.
            double wolves = -1, meat = 0, wool = 0;
            ASSERT_EQ(level->QueryAttribute("time", &time), tinyxml2::XML_SUCCESS);
            ASSERT_EQ(level->QueryAttribute("chanceMeat", &meat), tinyxml2::XML_SUCCESS);
            ASSERT_EQ(level->QueryAttribute("chanceWool", &wool), tinyxml2::XML_SUCCESS);
            ASSERT_EQ(level->QueryAttribute("chanceWolfSpawn", &wolves), tinyxml2::XML_SUCCESS);
            EXPECT_GT(time, groups[g].corralThreshold) << "the corral would open at once";
            // The first two groups must have a chance of exactly 0, the third one above 0.
            if (g < 2)
                EXPECT_EQ(wolves, 0.0) << "no wolves in the introduction";
            else
                EXPECT_GT(wolves, 0.0);
            // How many entities of each kind the level has. A kind that does not occur reads as 0,
            // so the sums and limits below need no special case.
            std::map<std::string, int> count;
            for (const tinyxml2::XMLElement* entity = level->FirstChildElement(); entity; entity = entity->NextSiblingElement()) {
                std::string kind = entity->Value();
                // Every entity needs both coordinates, mud and fences too, although only the
                // animals' are checked against the pasture.
                int x = -1, y = -1;
                ASSERT_EQ(entity->QueryAttribute("x", &x), tinyxml2::XML_SUCCESS) << kind;
                ASSERT_EQ(entity->QueryAttribute("y", &y), tinyxml2::XML_SUCCESS) << kind;
                ++count[kind];
                if (kind == "dog" || kind == "pig" || kind == "sheep") {
                    // The borders themselves are allowed: an animal at x 98 or y 660 passes.
                    EXPECT_TRUE(x >= 98 && x <= 910 && y >= 140 && y <= 660) << kind << " off the pasture at " << x << "," << y;
                } else if (kind == "fence") {
                    // The orientation must be given, but its value is not checked. The type may be
                    // left out; only "metal" adds to the count of metal fences.
                    EXPECT_NE(entity->Attribute("orientation"), nullptr);
                    ++fences;
                    if (entity->Attribute("type") && std::string(entity->Attribute("type")) == "metal")
                        ++metalFences;
                } else {
                    // Any element other than an animal, a fence or one of the two kinds of mud
                    // fails, which catches misspelt names.
                    EXPECT_TRUE(kind == "mud" || kind == "mud_big") << "unknown element " << kind;
                }
            }
            // One dog at most. A level without a dog is fine as long as another has one, which the
            // total at the end makes sure of.
            EXPECT_LE(count["dog"], 1);
            dogs += count["dog"];
            EXPECT_GE(count["sheep"], g == 0 ? 3 : 2);
            if (g == 0) {
                // Counts cannot be negative, so a sum of 0 means that there is none of the three.
                EXPECT_EQ(count["pig"] + count["dog"] + count["fence"], 0) << "sheep only";
                EXPECT_GE(count["mud"] + count["mud_big"], 1) << "the tutorial covers mud with grass";
            } else {
                EXPECT_GE(count["pig"], 1);
            }
        }
    }
    // These kinds are optional in a single level, but each must occur somewhere, so the sample
    // levels cover them all.
    EXPECT_GT(dogs, 0);
    EXPECT_GT(fences, 0);
    EXPECT_GT(metalFences, 0);
}

// One goal a line, digits only. Each line is checked before it is turned into a number, so that a
// failure names the line.
TEST_F(AssetTree, GoalsRiseFromTheStartingCash) {
    std::istringstream in(readFile("data\\goals.txt"));
    std::vector<long> goals;
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary, so a line that ends in CR LF still has its CR at the end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A single line break at the end of the file does no harm, since getline gives no further
        // line after it. An empty line before that does fail.
        ASSERT_FALSE(line.empty()) << "reading stops at an empty line, after goal " << goals.size();
        ASSERT_LE(line.size(), 99u);
        // Rules out signs, spaces and letters, which stol would partly accept: it reads "12a" as
        // 12.
        ASSERT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
        goals.push_back(std::stol(line));
    }
    ASSERT_GE(goals.size(), 27u);
    // The first goal must be above 400; exactly 400 fails.
    EXPECT_GT(goals.front(), 400) << "every game starts with $400";
    // Goals may stay the same from one to the next but must not fall.
    EXPECT_TRUE(std::is_sorted(goals.begin(), goals.end()));
}

// The values are compared as text, so "True" or "1" would not do for showTips. Attributes beyond
// these four are not looked at.
TEST_F(AssetTree, ConfigurationShowsTipsAndWritesNoLog) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(resolvePath("data\\config.xml").c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* config = document.FirstChildElement("config");
    ASSERT_NE(config, nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"showTips", "true"}, {"logging", "false"}, {"mode", "none"}, {"language", "en"}};
    for (const auto& [name, value] : expected) {
        ASSERT_NE(config->Attribute(name), nullptr) << name;
        EXPECT_STREQ(config->Attribute(name), value) << name;
    }
}

// Builds one path for each suffix, in the order given. The stem "toolbarPig" with "" and "Hover"
// gives toolbarPig.jpg and toolbarPigHover.jpg; the empty suffix stands for the plain picture.
// "LANGUAGE" stays in the path, because pictureSize fills it in later.
std::vector<std::string> variants(const std::string& folder, const std::string& stem,
                                  std::initializer_list<const char*> suffixes, const std::string& extension) {
    std::vector<std::string> names;
    for (const char* suffix : suffixes)
        names.push_back(folder + stem + suffix + extension);
    return names;
}

// Each family lists pictures that are shown in one another's place. All of them are compared with
// the first, which makes them equal to each other. When adding a family, give it at least one
// name, because its front is read.
TEST_F(AssetTree, PicturesThatStandInForEachOtherShareOneSize) {
    // The general tutorial buttons and those of the language folder are separate families and may
    // differ in size. The menu button is grouped with toolbarPig.jpg, which another test holds to
    // 75 by 75, so the menu button has that size as well.
    std::vector<std::vector<std::string>> families = {
        {"images\\mud_1.png", "images\\mud_2.png", "images\\mud_3.png"},
        {"images\\dog\\bone.png", "images\\dog\\boneHighlight.png"},
        {"images\\checkbox_checked.png", "images\\checkbox_unchecked.png"},
        {"images\\OKButtonTutorial.png", "images\\OKButtonTutorialHover.png"},
        {"images\\LANGUAGE\\OKButtonTutorial.png", "images\\LANGUAGE\\OKButtonTutorialHover.png",
         "images\\LANGUAGE\\NoButtonTutorial.png", "images\\LANGUAGE\\NoButtonTutorialHover.png"},
        {"images\\fenceHorizontal.png", "images\\fenceHorizontal_metal.png"},
        {"images\\fenceVertical.png", "images\\fenceVertical_metal.png"},
        {"images\\thermometer\\thermometerRed.png", "images\\thermometer\\thermometerFillBackground.png"},
        {"images\\thermometer\\thermometerButton.png", "images\\thermometer\\thermometerButtonHover.png",
         "images\\thermometer\\thermometerButtonDown.png"},
        {"images\\generalStore\\LANGUAGE\\continue.png", "images\\generalStore\\LANGUAGE\\continueHover.png"},
        {"images\\toolbar\\toolbarMenu.png", "images\\toolbar\\toolbarMenuHover.png", "images\\toolbar\\toolbarPig.jpg"},
    };
    // These three families follow a pattern, so their names are put together from stems and
    // suffixes instead of being written out.
    std::vector<std::string> mainMenu, difficulty, store;
    for (const char* option : {"mainMenuPlay", "mainMenuInstructions", "mainMenuQuit", "mainMenuMainMenu", "mainMenuPlayAgain"})
        for (const auto& name : variants("images\\mainMenu\\LANGUAGE\\", option, {"", "Selected"}, ".png"))
            mainMenu.push_back(name);
    for (const char* option : {"difficultyHard", "difficultyNormal", "difficultyEasy", "difficultyUntimed"})
        for (const auto& name : variants("images\\mainMenu\\LANGUAGE\\", option, {"", "Selected"}, ".png"))
            difficulty.push_back(name);
    for (const char* item : {"bigBucket", "newAxeHandle", "superSharpShears", "wolfRepellant", "upgradeFences"})
        for (const auto& name : variants("images\\generalStore\\LANGUAGE\\", item, {"", "Hover"}, ".png"))
            store.push_back(name);
    // Added by hand because it has no hover picture. It must have the size of the item pictures.
    store.push_back("images\\generalStore\\LANGUAGE\\allDisabled.png");
    families.push_back(mainMenu);
    families.push_back(difficulty);
    families.push_back(store);
    for (const auto& family : families) {
        Size first = pictureSize(family.front());
        for (const auto& name : family)
            EXPECT_EQ(pictureSize(name), first) << name << " differs from " << family.front();
    }
}

// Four kinds of check: fixed sizes for the toolbar, ranges for single pictures, and for the
// callout both the height of its pieces and the match of their widths.
TEST_F(AssetTree, PicturesFitWhereTheGameShowsThem) {
    for (const char* button : {"Sheep", "Grass", "Pig", "Slop", "Fence", "Dog", "Axe", "Shears", "Rope"})
        for (const auto& name : variants("images\\toolbar\\toolbar", button, {"", "Hover", "Down", "Disabled"}, ".jpg"))
            EXPECT_EQ(pictureSize(name), (Size{75, 75})) << name;
    // Only these three tools have a flashing picture, so it is not among the suffixes above.
    for (const char* flash : {"Axe", "Rope", "Shears"})
        EXPECT_EQ(pictureSize(std::string("images\\toolbar\\toolbar") + flash + "Flash.jpg"), (Size{75, 75}));

    // Both ends of a range are allowed. Equal least and greatest values demand an exact size, as
    // with the 1024 by 768 backgrounds.
    struct Limit {
        const char* file;
        int maxWidth, maxHeight;
        // An entry that leaves these out sets only an upper limit, yet still refuses an empty
        // picture.
        int minWidth = 1, minHeight = 1;
    } limits[] = {
        {"images\\backgroundTop.png", 1024, 768, 1024, 102},
        {"images\\backgroundBottom.jpg", 1024, 666, 1024, 666},
        {"images\\titleBackground.jpg", 1024, 768, 1024, 768},
        {"images\\LANGUAGE\\splash_publisher.jpg", 1024, 768, 1024, 768},
        {"images\\LANGUAGE\\splash_developer.jpg", 1024, 768, 1024, 768},
        {"images\\LANGUAGE\\generalStore.jpg", 1024, 768, 1024, 768},
        {"images\\overlay.png", 1024, 768, 1024, 768},
        {"images\\menuTop.png", 75, 24, 75, 24},
        {"images\\menuBottom.png", 75, 50, 75, 1},
        {"images\\corral.png", 111, 300},
        {"images\\pigPen.png", 84, 47},
        {"images\\sheepPen.png", 84, 47},
        {"images\\LANGUAGE\\OKButtonTutorial.png", 49, 30},
        {"images\\LANGUAGE\\NoButtonTutorial.png", 49, 30},
        {"images\\thermometer\\thermometer.png", 14, 74},
        {"images\\thermometer\\thermometerButton.png", 28, 76},
        {"images\\callout\\callout_singleLine.png", 126, 43},
        {"images\\slop.png", 200, 200, 1, 17},
        {"images\\dollar.png", 80, 60, 48, 30},
        {"images\\halo.png", 40, 20},
        {"images\\titles\\LANGUAGE\\roundemup.png", 1024, 86},
        {"images\\titles\\LANGUAGE\\pause.png", 1024, 86},
        {"images\\titles\\LANGUAGE\\timesup.png", 1024, 86},
        {"images\\titles\\LANGUAGE\\gameover.png", 1024, 86},
        {"images\\generalStore\\LANGUAGE\\bigBucket.png", 300, 50, 1, 50},
        {"images\\wolfRepellant.png", 73, 73},
        {"images\\fenceItemIcon.png", 73, 73},
    };
    for (const Limit& limit : limits) {
        Size size = pictureSize(limit.file);
        EXPECT_TRUE(size.width >= limit.minWidth && size.width <= limit.maxWidth && size.height >= limit.minHeight &&
                    size.height <= limit.maxHeight)
            << limit.file << " is " << size;
    }

    // The bubble's pieces: one-pixel middles, and top and bottom within the smallest bubble (45 pixels).
    const char* const pieces[][3] = {
        {"callout_top_none", "callout_middle_right", "callout_bottom_right"},
        {"callout_top_right", "callout_middle_right", "callout_bottom_right"},
        {"callout_top_left", "callout_middle_left", "callout_bottom_left"},
    };
    for (const auto& piece : pieces) {
        // Takes only the bare name of a piece, so the table above stays free of folders and
        // extensions.
        auto path = [](const char* name) { return std::string("images\\callout\\") + name + ".png"; };
        Size top = pictureSize(path(piece[0])), middle = pictureSize(path(piece[1])), bottom = pictureSize(path(piece[2]));
        EXPECT_EQ(middle.height, 1) << piece[1];
        // For example, a top of 25 and a bottom of 20 just fit; one more pixel in either would
        // make them overlap in the smallest bubble.
        EXPECT_LE(top.height + bottom.height, 45) << piece[0];
        // Middle and bottom must line up at their sides. The top's width is not compared.
        EXPECT_EQ(middle.width, bottom.width) << piece[1];
    }
}

// The time's-up title stays up over the score card: standing at y 150, its lettering (shadow
// included) must end above the card's first line of text, which starts at y 202.
TEST_F(AssetTree, TimesUpLetteringEndsAboveTheScoreCardsFirstLine) {
    constexpr int titleTop = 150;
    constexpr int cardFirstLine = 202;
    platform::image::Image title;
    // The picture is decoded in full, since the size in its header does not tell where the
    // lettering ends. The localised name has no capitals, so it needs no lowering.
    ASSERT_EQ(platform::image::decodeFile(resolvePath(localised("images\\titles\\LANGUAGE\\timesup.png")), title),
              platform::image::DecodeResult::ok);
    // Stays -1 when no pixel shows, which the check after the loop reports as an empty title.
    int lastInkedRow = -1;
    // Rows are taken from top to bottom, so the last one stored is the lowest with anything in it.
    // A pixel counts when its top eight bits are not all zero, so even a faint shadow is included.
    for (int y = 0; y < title.height; ++y)
        for (int x = 0; x < title.width; ++x)
            if (title.pixels[static_cast<size_t>(y) * title.width + x] >> 24 != 0)
                lastInkedRow = y;
    ASSERT_GE(lastInkedRow, 0) << "the title shows nothing";
    // Rows count from 0 at the title's top, so the last inked row may be 51 at most: 150 + 51 =
    // 201. Empty rows below the lettering may reach further down without harm.
    EXPECT_LT(titleTop + lastInkedRow, cardFirstLine);
}

}  // namespace

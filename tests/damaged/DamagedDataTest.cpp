// Damaged data: every kind of file the game reads, made empty, cut in half, replaced by garbage of
// the same length, or written in the wrong encoding (UTF-8 for the UTF-16 texts, UTF-16 for the
// 8-bit and XML texts, the other picture or sound format under the file's name), and pictures
// whose chunks are whole but whose image data does not decompress. Each row either
// ends in the game's own error for that file, with its text, on the way to the fatal error box,
// or plays on with the game's default: a game is started from the title (the saved game loaded),
// a level won, the score card and the store passed, the next level played with a pig, a dog, a
// wolf and a sale, and the game quit and saved. Never a crash, a hang, a sanitizer report or a
// lost save: a saved game is there before each row, and it is still there, whole, afterwards.
// An error raised at start-up is followed through the entry point to its box; one raised in play
// is the error that leaves the game's tick for the entry point.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/EntryPoint.h"
#include "game/animals/Sheep.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/testing.h"
#include "tests/panels/PanelProbe.h"
#include "tests/story/WholeGameTest.h"

namespace {

enum class Damage { empty, truncated, garbage, wrongEncoding, undecodable };

// What must happen: the game's error (a text ending in '*' is a beginning) at start-up or in
// play, or play goes on.
struct Row {
    const char* file;  // the game's path; "<save>\..." and "<registry>" are the player's files
    Damage damage;
    const char* error;  // null: plays on
    bool atStartUp;
};

void PrintTo(const Row& row, std::ostream* out) {
    static const char* const damages[] = {"empty", "truncated", "garbage", "wrong encoding", "undecodable"};
    *out << row.file << ", " << damages[static_cast<int>(row.damage)];
}

// Errors, as the game words them.
constexpr const char* configuration = "Unable to load configuration file.";
constexpr const char* missingString = "Unable to load string: *";
// A play-time error: the row's error is met when the game reads the file in play.
constexpr const char* inPlay = "\x01";
constexpr const char* levelData = "Unable to load data for level! Unable to load level data.";

std::string malformedSprite(const std::string& file) {
    return "Unable to load sprite: " + file + ". Sprite file is probably malformed!";
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> all;
        // The file is read at start-up, unless it is marked as read in play.
        auto each = [&](const char* file, const char* empty, const char* truncated, const char* garbage,
                        const char* wrong, const char* when = nullptr) {
            const bool atStartUp = when != inPlay;
            all.push_back({file, Damage::empty, empty, atStartUp});
            all.push_back({file, Damage::truncated, truncated, atStartUp});
            all.push_back({file, Damage::garbage, garbage, atStartUp});
            all.push_back({file, Damage::wrongEncoding, wrong, atStartUp});
        };
        static const std::string sheepSprite = "Unable to load data for level! " + malformedSprite("sprites\\sheep.xml");
        static const std::string pigSprite = "Unable to load data for level! " + malformedSprite("sprites\\pig.xml");
        static const std::string meatSprite = malformedSprite("sprites\\meat.xml");
        static const std::string wolfSprite = malformedSprite("sprites\\wolf.xml");

        each("data\\config.xml", configuration, configuration, configuration, configuration);
        // Cut in half, the table still holds every text the game shows.
        each("data\\en\\strings.txt", missingString, nullptr, missingString, missingString);
        each("data\\en\\tips.txt", nullptr, nullptr, nullptr, nullptr);
        each("names\\en\\sheep.txt", nullptr, nullptr, nullptr, nullptr);
        each("names\\en\\pig.txt", nullptr, nullptr, nullptr, nullptr);
        each("names\\en\\dog.txt", nullptr, nullptr, nullptr, nullptr);
        each("names\\en\\wolf.txt", nullptr, nullptr, nullptr, nullptr);
        each("data\\levels.xml", levelData, levelData, levelData, levelData);
        each("data\\goals.txt", nullptr, nullptr, nullptr, nullptr);
        each("sprites\\sheep.xml", sheepSprite.c_str(), sheepSprite.c_str(), sheepSprite.c_str(), sheepSprite.c_str());
        // The first pigs come with the second level.
        each("sprites\\pig.xml", pigSprite.c_str(), pigSprite.c_str(), pigSprite.c_str(), pigSprite.c_str(), inPlay);
        each("sprites\\meat.xml", meatSprite.c_str(), meatSprite.c_str(), meatSprite.c_str(), meatSprite.c_str());
        each("sprites\\wolf.xml", wolfSprite.c_str(), wolfSprite.c_str(), wolfSprite.c_str(), wolfSprite.c_str(),
             inPlay);
        each("fonts\\en\\heading.png", "Unable to load font fonts\\en\\heading.png",
             "Unable to load font fonts\\en\\heading.png", "Unable to load font fonts\\en\\heading.png", nullptr);
        // Any 512 bytes are widths; a longer table is read for its first 512.
        each("fonts\\en\\heading.dat", "Unable to load character size data for font fonts\\en\\heading.dat",
             "Unable to load character size data for font fonts\\en\\heading.dat", nullptr, nullptr);
        each("fonts\\en\\heading.idx", nullptr, nullptr, nullptr, nullptr);
        // A JPEG cut short shows what it holds; a picture of the other format under the name loads.
        each("images\\titleBackground.jpg", "Cannot create texture: images\\titlebackground.jpg", nullptr,
             "Cannot create texture: images\\titlebackground.jpg", nullptr);
        each("images\\en\\splash.png", "Cannot create texture: images\\en\\splash.png",
             "Cannot create texture: images\\en\\splash.png", "Cannot create texture: images\\en\\splash.png", nullptr);
        each("images\\dollar.png", "Cannot create texture: images\\dollar.png",
             "Cannot create texture: images\\dollar.png", "Cannot create texture: images\\dollar.png", nullptr, inPlay);
        // A sound cut short plays what it holds; a sound of another format under the name plays.
        each("sounds\\buzz.wav", "Unable to load sample: sounds\\buzz.wav", nullptr,
             "Unable to load sample: sounds\\buzz.wav", nullptr);
        each("sounds\\sheepBaa.mp3", "Unable to load data for level! Unable to load sample: sounds\\sheepBaa.mp3",
             nullptr, "Unable to load data for level! Unable to load sample: sounds\\sheepBaa.mp3", nullptr);
        // The score card's typing.
        each("sounds\\type2.wav", "Unable to load sample: sounds\\type2.wav", nullptr,
             "Unable to load sample: sounds\\type2.wav", nullptr, inPlay);
        each("music\\tillowen.ogg", "Unable to create stream: music\\tillowen.ogg", nullptr,
             "Unable to create stream: music\\tillowen.ogg", nullptr);
        // A damaged saved game is not offered; the new game is saved at the quit.
        each("<save>\\level.sav", nullptr, nullptr, nullptr, nullptr);
        each("<save>\\money.sav", nullptr, nullptr, nullptr, nullptr);
        each("<save>\\diff.sav", nullptr, nullptr, nullptr, nullptr);
        // Without a readable flag the tutorial is offered again.
        each("<registry>", nullptr, nullptr, nullptr, nullptr);
        // A picture whose data does not decompress ends the start-up naming its file, whatever
        // shows it: a sprite, a menu's option, a font.
        all.push_back({"images\\en\\splash.png", Damage::undecodable, "Cannot create texture: images\\en\\splash.png",
                       true});
        all.push_back({"images\\mainMenu\\en\\mainMenuPlay.png", Damage::undecodable,
                       "Cannot create texture: images\\mainmenu\\en\\mainmenuplay.png", true});
        all.push_back({"fonts\\en\\heading.png", Damage::undecodable, "Unable to load font fonts\\en\\heading.png", true});
        return all;
    }();
    return table;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same length of bytes from a generator seeded by the content: never a valid file.
std::string garbageFor(const std::string& original) {
    std::uint32_t state = 2166136261u;
    for (unsigned char byte : original)
        state = (state ^ byte) * 16777619u;
    std::string bytes(std::max<std::size_t>(original.size(), 64), '\0');
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

void putBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG whose chunks are whole, with their lengths and checksums right, but whose image data does
// not decompress: the first image data chunk keeps its length and all but its first three bytes,
// which become a zlib header and the start of a last deflate block of the reserved type. Its length
// matters: with as much image data as the picture had, the load's bound on the rows that data can
// hold passes it from its header, and only the decode of its rows can refuse it.
std::string undecodableData(const std::string& png) {
    for (std::size_t offset = 8; offset + 12 <= png.size();) {
        const std::uint32_t length = bigEndianAt(png, offset);
        if (png.compare(offset + 4, 4, "IDAT") != 0 || length < 3) {
            offset += 12 + length;
            continue;
        }
        std::string damaged = png;
        damaged.replace(offset + 8, 3, "\x78\x01\x07", 3);  // last block, type 11
        putBigEndian(damaged, offset + 8 + length,
                     platform::testing::pngChecksum(damaged.substr(offset + 4, 4 + length)));
        return damaged;
    }
    return png;
}

// UTF-16 (little-endian, after its byte-order mark) as UTF-8.
std::string utf8From(const std::string& utf16) {
    std::string out;
    for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) {
        std::uint32_t unit = static_cast<unsigned char>(utf16[i]) | static_cast<unsigned char>(utf16[i + 1]) << 8;
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | unit >> 6);
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | unit >> 12);
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

// 8-bit text as UTF-16 with its byte-order mark.
std::string utf16From(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char byte : text) {
        out += byte;
        out += '\0';
    }
    return out;
}

class DamagedDataTest : public WholeGameTest, public ::testing::WithParamInterface<Row> {
protected:
    std::filesystem::path hostPath(const std::string& gamePath) {
        if (gamePath.rfind("<save>\\", 0) == 0)
            return saveFolder() / gamePath.substr(7);
        if (gamePath == "<registry>")
            return userConfigFolder() / "pigs" / "registry";
        std::string path = gamePath;
        std::replace(path.begin(), path.end(), '\\', '/');
        return scratch.path() / path;
    }

    // The damaged version of a file.
    std::string damaged(const std::string& gamePath, Damage damage) {
        const std::string original = readBytes(hostPath(gamePath));
        const std::string extension = std::filesystem::path(gamePath).extension().string();
        switch (damage) {
        case Damage::empty:
            return "";
        case Damage::truncated:
            return original.substr(0, original.size() / 2);
        case Damage::garbage:
            return garbageFor(original);
        case Damage::wrongEncoding:
            // The UTF-16 texts of the game as UTF-8; its 8-bit and XML texts as UTF-16; a picture,
            // a sound or a font table in another of the game's formats under its name.
            if (gamePath.find("names\\") == 0 || gamePath.find("strings.txt") != std::string::npos ||
                gamePath.find("tips.txt") != std::string::npos)
                return utf8From(original);
            if (extension == ".xml" || extension == ".txt" || gamePath == "<registry>")
                return utf16From(original);
            if (extension == ".jpg")
                return readBytes(scratch.path() / "images" / "en" / "splash.png");
            if (extension == ".png")
                return readBytes(scratch.path() / "images" / "titleBackground.jpg");
            if (extension == ".wav" || extension == ".mp3")
                return readBytes(scratch.path() / "sounds" / "goodmorning.ogg");
            if (extension == ".ogg")
                return readBytes(scratch.path() / "sounds" / "buzz.wav");
            if (extension == ".dat")
                return original + original;
            if (extension == ".idx")
                return utf8From("\xFF\xFE" + original);
            // A save file: its number as text.
            return "1000";
        case Damage::undecodable:
            return undecodableData(original);
        }
        return original;
    }

    // Answers whatever holds the game up: the load prompt (OK), the offer of the tutorial (No),
    // a tip (OK); until the game is in play.
    void intoPlay() {
        for (int step = 0; step < 20; ++step) {
            Application& game = app();
            if (game.tipsDialog) {
                clickOption(&PanelProbe::okMenu(*game.tipsDialog), 0);
            } else if (game.tutorial && game.tutorial->getState() == 2) {
                clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
            } else if (game.tutorial && game.tutorial->getState() == 0) {
                playFor(1100);
            } else if (!game.paused && game.mode == modePointer) {
                return;
            } else {
                playFor(100);
            }
        }
        FAIL() << "the game did not come into play";
    }

    // The play that reads every file the game reads after start-up.
    void playTheGame() {
        Application& game = app();
        clickOption(game.mainMenu, 0);
        if (game.tutorial && game.tutorial->getState() == 38)
            clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
        else if (game.difficultyMenu)
            clickOption(game.difficultyMenu, 1);
        ASSERT_NO_FATAL_FAILURE(intoPlay());
        playFor(1000);

        // The level won at the next clock second: the score card, the store, the next level.
        game.skipLevel = true;
        ASSERT_TRUE(playUntil([&] { return game.scoreCard != nullptr; }, 3000));
        playFor(3000, 100);
        clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
        ASSERT_EQ(game.mode, modeStore);
        clickOption(&PanelProbe::nextLevelMenu(*game.generalStore), 0);
        ASSERT_NO_FATAL_FAILURE(intoPlay());

        // A dog, a wolf, a sheep sold with the cleaver and its coin paid.
        placeDog(300, 300);
        game.spawnWolf();
        playFor(500);
        if (!game.sheep.empty()) {
            clickOption(game.market, 0);
            Sheep* sheep = game.sheep.front();
            moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
            press();
            release();
            playUntil([&] { return game.dollars.empty(); }, 10000);
        }

        // Quit, and the game is saved.
        escape();
        ASSERT_NE(game.mainMenu, nullptr);
        clickOption(game.mainMenu, 2);
        ASSERT_NE(game.tutorial, nullptr);
            clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
        pass();
        EXPECT_TRUE(quitRequested());
    }

    static bool matches(const std::string& seen, const std::string& expected) {
        if (!expected.empty() && expected.back() == '*')
            return seen.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
        return seen == expected;
    }
};

TEST_P(DamagedDataTest, EndsInItsErrorOrPlaysOn) {
    const Row& row = GetParam();
    markTutorialPlayed();
    writeSave(1, 1.0f, 1000);
    const std::string savedLevel = readBytes(saveFolder() / "level.sav");
    const std::filesystem::path file = hostPath(row.file);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const std::string content = damaged(row.file, row.damage);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    std::string error;
    if (row.error && row.atStartUp) {
        // Through the entry point: logged, the box with the error's text, thrown on. A start that
        // does not fail would run the main loop for ever: the alarm ends the test then.
        std::signal(SIGALRM, [](int) {
            static const char text[] = "the game started although the damaged file should have stopped it\n";
            (void)!::write(2, text, sizeof text - 1);
            std::_Exit(3);
        });
        ::alarm(60);
        try {
            WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
        } catch (const std::exception& fatal) {
            error = fatal.what();
        }
        ::alarm(0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, "Error!");
        EXPECT_EQ(boxes()[0].text, error + " For technical support, please email " + supportAddress + ".");
    } else {
        start();
        try {
            playTheGame();
        } catch (const std::exception& thrown) {
            error = thrown.what();
        }
    }

    if (row.error) {
        EXPECT_TRUE(matches(error, row.error)) << "the error was \"" << error << "\"";
        // The saved game is untouched.
        if (std::string(row.file).rfind("<save>", 0) != 0) {
            EXPECT_EQ(readBytes(saveFolder() / "level.sav"), savedLevel);
            EXPECT_EQ(savedValue<std::int32_t>("money.sav"), 1000);
        }
    } else {
        EXPECT_EQ(error, "") << "the game should have played on";
        EXPECT_TRUE(boxes().empty());
        // Quit saved the game of the second level.
        EXPECT_EQ(savedValue<std::int32_t>("level.sav"), 2);
        EXPECT_TRUE(savedValue<std::int32_t>("money.sav").has_value());
        EXPECT_TRUE(savedValue<float>("diff.sav").has_value());
    }
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const damages[] = {"Empty", "Truncated", "Garbage", "WrongEncoding", "Undecodable"};
    std::string name;
    for (char c : std::string(info.param.file))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + damages[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedDataTest, ::testing::ValuesIn(rows()), rowName);

}  // namespace

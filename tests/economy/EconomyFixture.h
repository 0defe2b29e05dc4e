// The game's assets in a scratch directory and a started engine, for testing the HUD, the
// market and the coins on their own: what they show is read back from a drawn frame, and
// whether a sound played is heard on the loopback output.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "platform/testing.h"
#include "tests/engine/EngineFixture.h"
#include "tests/game/TextFileFixtures.h"

class EconomyTest : public EngineTest {
protected:
    EconomyTest() {
        std::filesystem::copy(PIGS_ASSETS_DIR, scratch.path(), std::filesystem::copy_options::recursive);
    }

    BitmapFont* headingFont() {
        return engine->addFont("fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx");
    }

    // Puts a short, loud sound in place of a game sound (before the game loads it), so that a
    // test can hear whether it played.
    static void beepInstead(const std::string& gamePath) {
        platform::testing::writeWaveFile(gamePath, 44100, 1, std::vector<std::int16_t>(400, 24000));
    }

    // A silent sound in place of a game sound, so that it does not cover the one listened for.
    static void silenceInstead(const std::string& gamePath) {
        platform::testing::writeWaveFile(gamePath, 44100, 1, std::vector<std::int16_t>(400, 0));
    }

    // Whether anything sounded since the last call; what sounded is used up.
    static bool heard() {
        std::vector<float> frames = platform::testing::renderAudio(4000);
        return std::any_of(frames.begin(), frames.end(), [](float value) { return std::fabs(value) > 0.01f; });
    }

    // Changes one entry of the English string table (before the game first reads it).
    void setString(const std::u16string& key, const std::u16string& text) {
        const std::string path = (scratch.path() / "data/en/strings.txt").string();
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::u16string table;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            table += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        const std::size_t start = table.find(key + u",");
        ASSERT_NE(start, std::u16string::npos);
        const std::size_t end = table.find(u"\r\n", start);
        table.replace(start, end - start, key + u"," + text);
        scratch.write("data/en/strings.txt", fixtures::utf16(table));
    }

    // The frame the engine draws now.
    platform::testing::Picture frame() {
        platform::testing::capturePresentedFrames(true);
        EXPECT_EQ(engine->render(0), S_OK);
        return platform::testing::presentedFrame();
    }

    // Whether any pixel of the rectangle passes the test.
    static bool anyPixel(const platform::testing::Picture& picture, int left, int top, int right, int bottom,
                         const std::function<bool(std::uint32_t)>& test) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (test(picture.at(x, y)))
                    return true;
        return false;
    }

    static int red(std::uint32_t argb) { return argb >> 16 & 0xFF; }
    static int green(std::uint32_t argb) { return argb >> 8 & 0xFF; }
    static int blue(std::uint32_t argb) { return argb & 0xFF; }
    static bool isWhite(std::uint32_t argb) { return red(argb) > 230 && green(argb) > 230 && blue(argb) > 230; }
    static bool isRed(std::uint32_t argb) { return red(argb) > 230 && green(argb) < 30 && blue(argb) < 30; }
};

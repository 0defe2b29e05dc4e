// A whole game in play for the buy bar, the market and the coins: helpers that read the bar's
// options as the player sees them and change the texts of the string table.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "platform/testing.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/harness/GameHarness.h"

class EconomyGameTest : public GameTest {
protected:
    // Started and playing on an empty pasture of this level.
    Application& playing(int level = 1) {
        start();
        startPlaying();
        while (app().hud->getLevel() < level)
            app().hud->nextLevel();
        app().refreshCash();
        return app();
    }

    // A market tool's gauge emptied and filled again by the charge passes, the filling's draw
    // scripted: 3276 gives a double sale, 3277 a plain one.
    void refillWithDraw(int tool, int draw) {
        Market* market = app().market;
        if (tool == modeCleaver)
            market->onCleaverUsed();
        else
            market->onShearsUsed();
        for (int period = 0; period < 73; ++period)
            market->chargeTick(false);
        platform::testing::scriptRandom({draw});
        market->chargeTick(false);
        platform::testing::unscriptRandom();
    }

    // One character per option of the bar: '1' when the flag is set.
    std::string optionFlags(bool MenuOption::*flag) {
        std::string flags;
        for (int index = 0; index < app().buyToolbar->getOptionCount(); ++index)
            flags += app().buyToolbar->getOption(index)->*flag ? '1' : '0';
        return flags;
    }

    // Changes one entry of the English string table (before the game starts).
    void setString(const std::u16string& key, const std::u16string& text) {
        std::ifstream in(scratch.path() / "data/en/strings.txt", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::u16string table;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            table += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        const std::size_t start = table.find(key + u",");
        ASSERT_NE(start, std::u16string::npos);
        table.replace(start, table.find(u"\r\n", start) - start, key + u"," + text);
        writeAsset("data\\en\\strings.txt", fixtures::utf16(table));
    }
};

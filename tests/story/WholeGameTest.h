// Whole games on the game harness, played as a player plays them: the player's saved games and
// registry, clicks on what the screen shows, and time that passes in frames of a chosen length.
// Shared by the stories and the damaged-data table.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/Application.h"
#include "platform/testing.h"
#include "tests/harness/GameHarness.h"
#include "tests/soak/EngineLists.h"

class WholeGameTest : public GameTest {
protected:
    // Every whole game is played under the player's contract.
    WholeGameTest() { keepContract(seed); }

    // The player has been offered the tutorial before: new games start without the offer.
    static void markTutorialPlayed() { ASSERT_TRUE(writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial")); }
    // A returning player with tips off starts the program and plays: Play, then the difficulty's
    // option (0 Hard, 1 Normal, 2 Easy, 3 Untimed).
    Application& startGame(int difficultyOption = 1) {
        markTutorialPlayed();
        writeConfig(false);
        start();
        Application& game = app();
        clickOption(game.mainMenu, 0);
        clickOption(game.difficultyMenu, difficultyOption);
        return game;
    }

    // The player's saved games, and one of them, as four bytes; none when missing.
    std::filesystem::path saveFolder() const { return userDataFolder() / "Tillowen"; }
    std::optional<std::array<char, 4>> savedBytes(const char* file) const {
        std::ifstream in(saveFolder() / file, std::ios::binary);
        std::array<char, 4> bytes{};
        if (!in.read(bytes.data(), 4) || in.peek() != std::ifstream::traits_type::eof())
            return std::nullopt;
        return bytes;
    }
    template <typename Value>
    std::optional<Value> savedValue(const char* file) const {
        static_assert(sizeof(Value) == 4);
        std::optional<std::array<char, 4>> bytes = savedBytes(file);
        if (!bytes)
            return std::nullopt;
        Value value;
        std::memcpy(&value, bytes->data(), 4);
        return value;
    }
    // A saved game as the game writes it: level, difficulty, cash.
    void writeSave(std::int32_t level, float difficulty, std::int32_t cash) const {
        std::filesystem::create_directories(saveFolder());
        auto write = [&](const char* file, const void* value) {
            std::ofstream(saveFolder() / file, std::ios::binary | std::ios::trunc)
                .write(static_cast<const char*>(value), 4);
        };
        write("level.sav", &level);
        write("diff.sav", &difficulty);
        write("money.sav", &cash);
    }

    // The engine's menu of that name, or null.
    Menu* menuNamed(const std::string& name) {
        for (HotSpot* hotSpot : soak::hotSpots(engine()))
            if (auto* menu = dynamic_cast<Menu*>(hotSpot); menu && name == menu->getName())
                return menu;
        return nullptr;
    }
    // A click on the middle of a sprite where it stands now.
    void clickOn(const Sprite* sprite) {
        click(sprite->getX() + sprite->getWidth() / 2, sprite->getY() + sprite->getHeight() / 2);
    }

    // Time passes in frames of `frame` milliseconds until the condition holds; false when it did
    // not within the limit.
    template <typename Condition>
    bool playUntil(Condition condition, Tick limit, Tick frame = 20) {
        for (Tick spent = 0; !condition(); spent += frame) {
            if (spent >= limit || quitRequested())
                return false;
            wait(frame);
            pass();
        }
        return true;
    }
    void playFor(Tick milliseconds, Tick frame = 20) {
        playUntil([] { return false; }, milliseconds, frame);
    }
};

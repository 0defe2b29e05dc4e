// A whole engine on the headless platform: window, device, input and sound, the log on and
// the test clock, so that the engine's waits cost nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Logger.h"
#include "engine/Sprite.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/GraphicsFixture.h"
#include "tests/support/ScratchDirectory.h"

class EngineTest : public ScratchTest {
protected:
    EngineTest() {
        forgetTextures();
        platform::testing::useFakeClock(1000);
        logger.enable();
    }
    ~EngineTest() override {
        engine.reset();
        for (Sprite* cursor : cursorsToFree)
            delete cursor;
        forgetTextures();
    }

    // A constructed engine, started or not.
    Engine& make() {
        engine = std::make_unique<Engine>();
        return *engine;
    }
    HRESULT init() { return engine->init(GetModuleHandleA(nullptr)); }
    // A started engine; the log read so far.
    Engine& start() {
        make();
        EXPECT_EQ(init(), S_OK);
        newLogLines();
        return *engine;
    }

    // A w by h image of one colour (the path as the game writes it).
    static void writeImage(const std::string& path, int width, int height, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
        ASSERT_TRUE(platform::testing::writePng(path, width, height, pixels));
    }

    // The texts of the log lines written since the last call, one per line.
    std::string newLogLines() {
        std::string all = scratch.read("log.txt");
        std::string lines;
        for (std::size_t start = logRead, end; start < all.size(); start = end + 1) {
            end = all.find('\n', start);
            std::size_t text = all.find(": ", start) + 2;
            lines += all.substr(text, end - text) + "\n";
        }
        logRead = all.size();
        return lines;
    }

    std::unique_ptr<Engine> engine;
    // The engine's end spares its cursors, as the game expects: the test frees these afterwards.
    std::vector<Sprite*> cursorsToFree;
    std::size_t logRead = 0;
};

// A stand-in Application for the entry point's tests: it makes the game's window and does
// whatever the test scripts, recording what the entry point asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

struct FakeApplicationScript {
    std::function<void()> onConstruct;
    std::function<void(int tickNumber)> onTick;
    std::function<void(int character)> onChar;
    int constructed = 0;
    int destroyed = 0;
    int ticks = 0;
    std::vector<int> characters;
    std::vector<std::pair<int, int>> mouseMoves;
    HWND window = nullptr;
};

extern FakeApplicationScript fake;

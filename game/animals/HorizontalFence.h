// A horizontal fence piece, wooden or metal.
#pragma once

#include "game/animals/Fence.h"

class HorizontalFence : public Fence {
public:
    static constexpr const char* woodImage = "images\\fenceHorizontal.png";
    static constexpr const char* metalImage = "images\\fenceHorizontal_metal.png";

    HorizontalFence(Engine* engine, int x, int y, bool metal);
};

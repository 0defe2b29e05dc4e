// A vertical fence piece, wooden or metal.
#pragma once

#include "game/animals/Fence.h"

class VerticalFence : public Fence {
public:
    static constexpr const char* woodImage = "images\\fenceVertical.png";
    static constexpr const char* metalImage = "images\\fenceVertical_metal.png";

    VerticalFence(Engine* engine, int x, int y, bool metal);
};

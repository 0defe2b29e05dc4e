// The little scene the window test shows, and the files it is made of: images, a sprite
// definition and a bitmap font, written into the working directory at start.
#pragma once

#include <cstdint>

namespace scene {

// Colours as 0xAARRGGBB; on the screen they appear without the alpha.
constexpr std::uint32_t backgroundColour = 0xFF203040;
constexpr std::uint32_t redColour = 0xFFE02020;
constexpr std::uint32_t blueColour = 0xFF2020E0;
constexpr std::uint32_t keyColour = 0xFFFF00FF;  // made transparent when the image loads
constexpr std::uint32_t whiteColour = 0xFFFFFFFF;
constexpr std::uint32_t tintColour = 0xFF00FF00;  // what the white square is drawn with
constexpr std::uint32_t frameColours[4] = {0xFFE0E000, 0xFF00E0E0, 0xFFE08000, 0xFF8000E0};
constexpr std::uint32_t textColour = 0xFFFFD040;
constexpr std::uint32_t shadowColour = 0xFF000000;
constexpr std::uint32_t normalColour = 0xFF808080;
constexpr std::uint32_t hoverColour = 0xFF80C0FF;
constexpr std::uint32_t selectedColour = 0xFFFF8040;

// The squares and the strip's frames are 64 and 32 pixels a side.
constexpr int square = 64;
constexpr int frameSide = 32;
constexpr int keyHoleFrom = 24;  // the magenta hole of the blue square: 16 by 16 in its middle
constexpr int keyHoleTo = 40;

// Font: 16-pixel cells, 'A' 12 pixels wide and solid, the space 8 pixels and empty.
constexpr int cell = 16;
constexpr int letterWidth = 12;
constexpr int spaceWidth = 8;

// Menu options are 120 by 40.
constexpr int optionWidth = 120;
constexpr int optionHeight = 40;

// Writes every file of the scene under the working directory; throws std::runtime_error on failure.
void writeFiles();

}  // namespace scene

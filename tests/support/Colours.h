// Colours the picture tests draw with and look for, as 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace colour {

inline constexpr std::uint32_t red = 0xFFFF0000;
inline constexpr std::uint32_t green = 0xFF00FF00;
inline constexpr std::uint32_t blue = 0xFF0000FF;
inline constexpr std::uint32_t white = 0xFFFFFFFF;
inline constexpr std::uint32_t black = 0xFF000000;
inline constexpr std::uint32_t magenta = 0xFFFF00FF;
// The cleared screen behind the pictures: a colour no picture uses.
inline constexpr std::uint32_t background = 0xFF204060;

}  // namespace colour

// Decoding PNG and JPEG files into 32-bit ARGB pixels, and writing them (for test fixtures).
// Used by the texture loader; not for the engine or the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {

struct Image {
    int width = 0;
    int height = 0;
    // Row by row from the top, 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;
    bool fromPng = false;
    // Whether the file has transparency of its own (an alpha channel or a transparent colour).
    bool hasAlpha = false;
};

enum class DecodeResult { ok, missing, invalid };

// Reads the file at a host path; PNG and JPEG are told apart by their first bytes.
DecodeResult decodeFile(const std::string& hostPath, Image& image);

// Writes the pixels as an 8-bit RGBA PNG, or as a JPEG (alpha dropped) of the given quality.
bool writePng(const std::string& hostPath, const Image& image);
bool writeJpeg(const std::string& hostPath, const Image& image, int quality);

}  // namespace platform::image

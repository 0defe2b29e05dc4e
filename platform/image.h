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

// The largest side of a picture when the renderer names no limit of its own.
constexpr int defaultLargestSide = 16384;

enum class DecodeResult { ok, missing, invalid, tooLarge };

// Reads the file at a host path; PNG and JPEG are told apart by their first bytes. Pixels come
// out as the file stores them: no gamma or colour-space conversion. A picture wider than
// maxWidth or taller than maxHeight is refused from its header, before any pixel is read, and so
// is a PNG whose image data is too short to inflate to the rows its header claims.
DecodeResult decodeFile(const std::string& hostPath, Image& image, int maxWidth = defaultLargestSide,
                        int maxHeight = defaultLargestSide);
// The same for a file's bytes already read (never `missing`).
DecodeResult decodeBytes(const std::vector<unsigned char>& bytes, Image& image, int maxWidth = defaultLargestSide,
                         int maxHeight = defaultLargestSide);
// What a file's bytes hold, without keeping a pixel: the size, the format and whether the file
// has transparency of its own go to `image` (its pixels stay empty). The file is read whole by
// the same code as decodeBytes, each row decoded into one scratch row and dropped, so that it
// accepts exactly what decodeBytes accepts, with the same size and transparency, at the cost of
// the decode without the picture's memory.
DecodeResult inspectBytes(const std::vector<unsigned char>& bytes, Image& image, int maxWidth = defaultLargestSide,
                          int maxHeight = defaultLargestSide);
// How many pictures decodeBytes has decoded into pixels so far in this process.
std::size_t picturesDecoded();
// The whole file at a host path; false when it cannot be read.
bool readWholeFile(const std::string& hostPath, std::vector<unsigned char>& bytes);

// How a test's PNG is written: 16-bit channels (each 8-bit channel as the high byte, its
// complement as the low byte), Adam7 interlacing, a gAMA chunk (gamma 0: none).
struct PngLayout {
    bool sixteenBit = false;
    bool interlaced = false;
    double gamma = 0.0;
};

// Writes the pixels as an RGBA PNG, or as a JPEG (alpha dropped) of the given quality.
bool writePng(const std::string& hostPath, const Image& image, const PngLayout& layout = {});
bool writeJpeg(const std::string& hostPath, const Image& image, int quality);
// Writes a PNG whose header claims the size but whose image data is only a scrap.
bool writePngHeader(const std::string& hostPath, std::uint32_t width, std::uint32_t height);

}  // namespace platform::image

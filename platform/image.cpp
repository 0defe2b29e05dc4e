#include "platform/image.h"
#include "platform/testing.h"

#include <png.h>
#include <malloc.h>
#include <zlib.h>
// libjpeg needs the standard definitions before its header.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>

namespace platform::image {

namespace {

bool isPng(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The file's bytes as libpng reads them.
struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// libpng's own handlers print; a damaged file must only fail its load, quietly.
[[noreturn]] void failPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignorePngWarning(png_structp, png_const_charp) {}

// The most pixel data a PNG's image data can hold. Every deflate symbol that writes anything
// takes at least one bit: a literal writes one byte, a match at most 258 bytes for at least two
// bits (its length's code and its distance's code). So each byte of the data inflates to at most
// 258 * 8 / 2 = 1032 bytes; the stream's own header, block headers and checksum write nothing,
// which only lowers that figure.
constexpr std::uint64_t mostInflatedPerByte = 258 * 8 / 2;

std::uint32_t bigEndianAt(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// The bytes of every image data chunk in the file, as far as the file holds them: never fewer
// than libpng inflates, since it reads only those before the end chunk.
std::uint64_t imageDataBytes(const std::vector<unsigned char>& bytes) {
    std::uint64_t total = 0;
    std::size_t offset = 8;
    while (bytes.size() - offset >= 8) {
        const std::uint32_t length = bigEndianAt(bytes.data() + offset);
        const std::size_t room = bytes.size() - offset - 8;
        if (std::memcmp(bytes.data() + offset + 4, "IDAT", 4) == 0)
            total += std::min<std::size_t>(length, room);
        if (length > room || room - length < 4)
            break;
        offset += 12 + static_cast<std::size_t>(length);
    }
    return total;
}

// The bytes libpng inflates for the picture its header describes: each row of each interlace
// pass that has pixels, with the filter byte in front of it.
std::uint64_t rowDataBytes(png_structp png, png_infop info) {
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::uint64_t bitsPerPixel = std::uint64_t(png_get_channels(png, info)) * png_get_bit_depth(png, info);
    auto passBytes = [&](std::uint64_t columns, std::uint64_t rows) {
        return columns == 0 ? 0 : rows * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_ADAM7)
        return passBytes(width, height);
    std::uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass)
        total += passBytes(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    return total;
}

// The rows' memory, or false when there is none to be had: a decode that cannot have the memory
// for its picture fails like any other.
bool takeRows(std::vector<std::uint32_t>& rows, std::size_t count) {
    try {
        rows.assign(count, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Reads a PNG whole with libpng's regular reader: every pixel as the file stores it (gAMA, cHRM,
// sRGB and iCCP do not change it), palette, grey and transparent colours expanded to 8-bit RGBA,
// 16-bit channels narrowed to their high bytes, the interlace passes put together, and the chunks
// after the image read up to the end chunk. The rows go into the image's pixels, or, with a
// scratch row, each into that one row: the same reading and the same verdict, without the
// picture's memory. A picture too large, or whose image data is too short to hold its rows, is
// refused from its header, before any memory is taken for its rows.
DecodeResult readPng(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight,
                     std::vector<std::uint32_t>* scratchRow) {
    std::vector<std::uint32_t>& rows = scratchRow ? *scratchRow : image.pixels;
    PngSource source{bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    if (!png)
        return DecodeResult::invalid;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return DecodeResult::invalid;
    }
    // A failure jumps back here past libpng's frames only; nothing of this frame changes after it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image = Image{};
        rows.clear();
        return DecodeResult::invalid;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // The size is known before any memory is taken for the pixels.
    if (width > static_cast<png_uint_32>(std::max(maxWidth, 0)) ||
        height > static_cast<png_uint_32>(std::max(maxHeight, 0))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return DecodeResult::tooLarge;
    }
    if (rowDataBytes(png, info) > imageDataBytes(bytes) * mostInflatedPerByte)
        png_error(png, "too little image data for the picture's size");
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    image.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout");

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    if (!takeRows(rows, static_cast<std::size_t>(width) * (scratchRow ? 1 : height)))
        png_error(png, "no memory for the picture");
    // Each interlace pass adds its pixels to the rows read so far.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png,
                         reinterpret_cast<png_bytep>(rows.data() + (scratchRow ? 0 : static_cast<std::size_t>(y) * width)),
                         nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    image.fromPng = true;
    return DecodeResult::ok;
}

DecodeResult decodePng(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight) {
    return readPng(bytes, image, maxWidth, maxHeight, nullptr);
}

DecodeResult checkPng(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight) {
    std::vector<std::uint32_t> scratchRow;
    return readPng(bytes, image, maxWidth, maxHeight, &scratchRow);
}

struct JpegFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// libjpeg's own handler ends the process; a broken file must only fail its load.
[[noreturn]] void throwJpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw JpegFailure(message);
}

// Warnings about damaged data are not shown: the picture decodes as far as it can.
void ignoreJpegMessage(j_common_ptr) {}

// Without `pixels`, every row is decoded into one scratch row and dropped: the same decode and
// the same verdict, without the picture's memory.
DecodeResult decodeJpeg(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight,
                        bool pixels) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;
    errors.output_message = ignoreJpegMessage;
    try {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        if (info.image_width > static_cast<JDIMENSION>(std::max(maxWidth, 0)) ||
            info.image_height > static_cast<JDIMENSION>(std::max(maxHeight, 0))) {
            jpeg_destroy_decompress(&info);
            image = Image{};
            return DecodeResult::tooLarge;
        }
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        image.width = static_cast<int>(info.output_width);
        image.height = static_cast<int>(info.output_height);
        if (pixels)
            image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 3);
        while (info.output_scanline < info.output_height) {
            std::size_t y = info.output_scanline;
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
            if (!pixels)
                continue;
            std::uint32_t* out = image.pixels.data() + y * image.width;
            for (int x = 0; x < image.width; ++x)
                out[x] = 0xFF000000u | (std::uint32_t(row[3 * x]) << 16) | (std::uint32_t(row[3 * x + 1]) << 8) |
                         std::uint32_t(row[3 * x + 2]);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
    } catch (const JpegFailure&) {
        jpeg_destroy_decompress(&info);
        image = Image{};
        return DecodeResult::invalid;
    } catch (const std::bad_alloc&) {
        // No memory for the picture: the decode fails like any other.
        jpeg_destroy_decompress(&info);
        image = Image{};
        return DecodeResult::invalid;
    }
    image.fromPng = false;
    image.hasAlpha = false;
    return DecodeResult::ok;
}

}  // namespace

bool readWholeFile(const std::string& hostPath, std::vector<unsigned char>& bytes) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

DecodeResult decodeFile(const std::string& hostPath, Image& image, int maxWidth, int maxHeight) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(hostPath, bytes))
        return DecodeResult::missing;
    return decodeBytes(bytes, image, maxWidth, maxHeight);
}

namespace {

std::size_t decodedSoFar = 0;

}  // namespace

std::size_t picturesDecoded() { return decodedSoFar; }

DecodeResult decodeBytes(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight) {
    // A picture is decoded into a buffer of up to megabytes that lives only until it is checked or
    // handed to the renderer. The allocator would raise its threshold for mapping such blocks on
    // their own after the first one was freed, and the later ones would then be carved from the
    // heap, which keeps their memory after they are freed: the threshold is held where it starts.
    static const bool thresholdHeld = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    (void)thresholdHeld;
    image = Image{};
    DecodeResult result = DecodeResult::invalid;
    if (isPng(bytes))
        result = decodePng(bytes, image, maxWidth, maxHeight);
    else if (isJpeg(bytes))
        result = decodeJpeg(bytes, image, maxWidth, maxHeight, true);
    if (result == DecodeResult::ok)
        ++decodedSoFar;
    return result;
}

DecodeResult inspectBytes(const std::vector<unsigned char>& bytes, Image& image, int maxWidth, int maxHeight) {
    image = Image{};
    if (isPng(bytes))
        return checkPng(bytes, image, maxWidth, maxHeight);
    if (isJpeg(bytes))
        return decodeJpeg(bytes, image, maxWidth, maxHeight, false);
    return DecodeResult::invalid;
}

bool writePng(const std::string& hostPath, const Image& image, const PngLayout& layout) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    // RGBA rows, big-endian where the channels are 16 bits.
    const std::size_t channelBytes = layout.sixteenBit ? 2 : 1;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4 * channelBytes;
    std::vector<png_byte> data(rowBytes * image.height);
    std::vector<png_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y) {
        rows[y] = data.data() + rowBytes * y;
        png_bytep out = rows[y];
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            for (int shift : {16, 8, 0, 24}) {
                const auto channel = static_cast<png_byte>(pixel >> shift);
                *out++ = channel;
                if (layout.sixteenBit)
                    *out++ = static_cast<png_byte>(~channel);
            }
        }
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(hostPath.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 layout.sixteenBit ? 16 : 8, PNG_COLOR_TYPE_RGBA,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.gamma > 0.0)
        png_set_gAMA(png, info, layout.gamma);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0})
        out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& out, const char* type, const std::string& content) {
    putBigEndian(out, static_cast<std::uint32_t>(content.size()));
    std::string typed = std::string(type, 4) + content;
    out += typed;
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

bool writePngHeader(const std::string& hostPath, std::uint32_t width, std::uint32_t height) {
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    // The first row's filter byte and a few of its pixels, compressed.
    const unsigned char scrap[64] = {};
    unsigned char compressed[128];
    uLongf compressedSize = sizeof compressed;
    if (compress(compressed, &compressedSize, scrap, sizeof scrap) != Z_OK)
        return false;
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    putChunk(bytes, "IHDR", header);
    putChunk(bytes, "IDAT", std::string(reinterpret_cast<const char*>(compressed), compressedSize));
    putChunk(bytes, "IEND", "");
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeJpeg(const std::string& hostPath, const Image& image, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(hostPath.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;
    errors.output_message = ignoreJpegMessage;
    try {
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, file.get());
        info.image_width = static_cast<JDIMENSION>(image.width);
        info.image_height = static_cast<JDIMENSION>(image.height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);
        while (info.next_scanline < info.image_height) {
            const std::uint32_t* in = image.pixels.data() + std::size_t(info.next_scanline) * image.width;
            for (int x = 0; x < image.width; ++x) {
                row[3 * x] = static_cast<JSAMPLE>(in[x] >> 16);
                row[3 * x + 1] = static_cast<JSAMPLE>(in[x] >> 8);
                row[3 * x + 2] = static_cast<JSAMPLE>(in[x]);
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
    } catch (const JpegFailure&) {
        jpeg_destroy_compress(&info);
        return false;
    }
    return true;
}

}  // namespace platform::image

namespace platform::testing {

std::uint32_t pngChecksum(const std::string& typeAndContent) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndContent.data()), static_cast<uInt>(typeAndContent.size())));
}

std::string zlibStream(const std::string& bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK)
        return {};
    stream.resize(size);
    return stream;
}

}  // namespace platform::testing

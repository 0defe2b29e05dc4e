#include "platform/image.h"

#include <png.h>
// libjpeg needs the standard definitions before its header.
#include <cstdio>
#include <jpeglib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace platform::image {

namespace {

bool readWholeFile(const std::string& hostPath, std::vector<unsigned char>& bytes) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isPng(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

DecodeResult decodePng(const std::vector<unsigned char>& bytes, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return DecodeResult::invalid;
    image.hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine; palette, grey,
    // transparent colours and 16-bit channels all arrive as 8-bit RGBA.
    png.format = PNG_FORMAT_BGRA;
    // A 16-bit picture keeps its colours: its channels are only narrowed to 8 bits, not
    // treated as linear light and re-encoded (which would lighten every mid-tone).
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(static_cast<std::size_t>(png.width) * png.height, 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return DecodeResult::invalid;
    }
    image.fromPng = true;
    return DecodeResult::ok;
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

DecodeResult decodeJpeg(const std::vector<unsigned char>& bytes, Image& image) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;
    errors.output_message = ignoreJpegMessage;
    try {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        image.width = static_cast<int>(info.output_width);
        image.height = static_cast<int>(info.output_height);
        image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 3);
        while (info.output_scanline < info.output_height) {
            std::size_t y = info.output_scanline;
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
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
    }
    image.fromPng = false;
    image.hasAlpha = false;
    return DecodeResult::ok;
}

}  // namespace

DecodeResult decodeFile(const std::string& hostPath, Image& image) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(hostPath, bytes))
        return DecodeResult::missing;
    image = Image{};
    if (isPng(bytes))
        return decodePng(bytes, image);
    if (isJpeg(bytes))
        return decodeJpeg(bytes, image);
    return DecodeResult::invalid;
}

bool writePng(const std::string& hostPath, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&png, hostPath.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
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

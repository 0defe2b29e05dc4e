// The check a picture passes when it is loaded against the decode at its first draw: for every
// file, the check accepts what the decode accepts, with the same size and transparency, and
// refuses what it refuses, without taking memory for the pixels.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using platform::image::DecodeResult;
using platform::image::Image;

// Builds the number from its top byte down, as PNG stores integers: 13 becomes 00 00 00 0D. The
// mask keeps one byte per step.
std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    for (int shift : {24, 16, 8, 0})
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// A chunk with its length and checksum.
std::string chunk(const std::string& type, const std::string& content) {
    // The length counts the content alone, while the checksum covers type and content but not the
    // length. A chunk is therefore 12 bytes longer than its content.
    return bigEndian(static_cast<std::uint32_t>(content.size())) + type + content +
           bigEndian(platform::testing::pngChecksum(type + content));
}

// The same chunk with its checksum wrong.
std::string badChunk(const std::string& type, const std::string& content) {
    std::string bytes = chunk(type, content);
    // XOR with a value other than zero is certain to change the byte, so the checksum cannot come
    // out right by chance. Length, type and content stay intact.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
    return bytes;
}

std::string header(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, int interlace = 0) {
    // The two zero bytes are the compression and filter methods, for which PNG defines only 0.
    // With two sizes of 4 bytes and five single bytes, the content is the 13 bytes that PNG asks
    // for.
    return chunk("IHDR", bigEndian(width) + bigEndian(height) + static_cast<char>(bitDepth) +
                             static_cast<char>(colourType) + std::string(2, '\0') + static_cast<char>(interlace));
}

// These 8 bytes are why the functions that walk through chunks below start at offset 8.
const std::string signature("\x89PNG\r\n\x1a\n", 8);
const std::string end = chunk("IEND", "");

// Rows of `rowBytes` bytes of a pattern, each after its filter byte (none).
std::string rows(int count, int rowBytes, char filter = 0) {
    // The filter byte leads each row, so rows(2, 9) gives 2 * (1 + 9) = 20 bytes. Large values of
    // the pattern wrap when they are cast to a byte.
    std::string raw;
    for (int y = 0; y < count; ++y) {
        raw += filter;
        for (int x = 0; x < rowBytes; ++x)
            raw += static_cast<char>(x * 7 + y * 13);
    }
    return raw;
}

std::string zlib(const std::string& raw) { return platform::testing::zlibStream(raw); }

// A 3 by 2 truecolour picture's image data: whole, and its stream alone.
const std::string rgbRows = rows(2, 9);
// Constants at file scope are initialised from top to bottom, so rgbRows has to stay above this
// line, and this line above the functions' first use in another constant.
const std::string rgbStream = zlib(rgbRows);
// Bit depth 8 and colour type 2 mean three bytes per pixel, so 3 pixels fill the 9 bytes per row
// in rgbRows.
const std::string rgbHeader = header(3, 2, 8, 2);

// The two parameters put chunks on either side of the image data, since the place of a chunk can
// decide whether it counts.
std::string truecolour(const std::string& beforeData, const std::string& afterData = "") {
    return signature + rgbHeader + beforeData + chunk("IDAT", rgbStream) + afterData + end;
}

// A 3 by 2 picture of four colours, indexed.
const std::string palette = chunk("PLTE", std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12));
// Two rows, each with filter byte 0: indexes 0 1 2, then 3 2 1. The length is given because the
// string starts with a NUL, which would otherwise end it at once.
const std::string indexStream = zlib(std::string("\0\0\1\2\0\3\2\1", 8));

// Colour type 3 is indexed. The argument `plte` is put in unchanged, so a caller can leave the
// palette out, damage it or place another chunk ahead of it.
std::string indexed(const std::string& plte, const std::string& afterPalette = "") {
    return signature + header(3, 2, 8, 3) + plte + afterPalette + chunk("IDAT", indexStream) + end;
}

// What the check or the decode says about a file, in a form that can be compared and printed. Size
// and transparency count only for an accepted picture: two refusals with the same result are equal
// whatever is left in the other fields.
struct Verdict {
    DecodeResult result;
    int width;
    int height;
    bool hasAlpha;
    bool operator==(const Verdict& other) const {
        return result == other.result &&
               (result != DecodeResult::ok ||
                (width == other.width && height == other.height && hasAlpha == other.hasAlpha));
    }
};

// GoogleTest prints a Verdict through this operator when an expectation fails. The result is used
// as an index, so the names must follow the order of DecodeResult's enumerators, and a new
// enumerator needs its name here.
std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
    static const char* const results[] = {"ok", "missing", "invalid", "too large"};
    out << results[static_cast<int>(verdict.result)];
    if (verdict.result == DecodeResult::ok)
        out << " " << verdict.width << "x" << verdict.height << (verdict.hasAlpha ? " with alpha" : " opaque");
    return out;
}

// Runs the check alone. The expectation on the pixels holds for accepted and refused files alike,
// so each call also tests that the check hands back no pixels.
Verdict checked(const std::string& file) {
    Image image;
    const DecodeResult result =
        platform::image::inspectBytes(std::vector<unsigned char>(file.begin(), file.end()), image);
    EXPECT_TRUE(image.pixels.empty());
    return {result, image.width, image.height, image.hasAlpha};
}

Verdict decoded(const std::string& file) {
    Image image;
    const DecodeResult result = platform::image::decodeBytes(std::vector<unsigned char>(file.begin(), file.end()), image);
    if (result == DecodeResult::ok) {
        // One element per pixel. The width is widened before multiplying so that the product is
        // not computed as an int.
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
    }
    return {result, image.width, image.height, image.hasAlpha};
}

// The name goes into the failure trace; the expected verdict is what the decode has to say about
// the file.
struct Case {
    const char* name;
    std::string file;
    Verdict expected;
};

const Verdict opaque{DecodeResult::ok, 3, 2, false};
const Verdict transparent{DecodeResult::ok, 3, 2, true};
// The zeros are never compared, because Verdict's equality stops at the result when it is not ok.
const Verdict refused{DecodeResult::invalid, 0, 0, false};

// Files written into a scratch directory.
class PictureCheckTest : public ScratchTest {};

// The cases where the PNG library lets a fault pass, and their neighbours that it refuses.
std::vector<Case> pngCases() {
    // Keyword, NUL, then the text: 7 + 1 + 12 = 20 bytes. Without the length the string would stop
    // after "Comment".
    const std::string text = chunk("tEXt", std::string("Comment\0made by hand", 20));
    std::string wrongAdler = rgbStream;
    // A zlib stream ends with its Adler-32, so flipping a bit of the last byte spoils the checksum
    // and leaves the compressed data as it was.
    wrongAdler.back() = static_cast<char>(wrongAdler.back() ^ 1);
    // Three rows for a picture whose header says two.
    std::string moreRows = zlib(rows(3, 9));
    std::string rgbaRows = rows(2, 12);
    // PNG defines filters 0 to 4, so 5 is the first unknown one.
    std::string badFilter = rows(2, 9, 5);
    const std::string grey = signature + header(3, 2, 8, 0);
    // One row of 4096 pixels at 4 bytes each, after its filter byte: 16385 bytes.
    const std::string zeros(1 + 4096 * 4, '\0');
    std::string zeroRows;
    for (int y = 0; y < 1024; ++y)
        zeroRows += zeros;
    const std::string densest = zlib(zeroRows);
    // The 1024 rows come to 16778240 bytes, so the stream must be shorter than 16779. This picture
    // has to be accepted, so any refusal based on too little data for the size must leave room for
    // this ratio.
    EXPECT_GT(zeroRows.size(), densest.size() * 1000) << "zlib's densest stream, near deflate's limit of 1032 to 1";

    // Some cases rest on worked bytes. In the interlaced picture, 1 wide and 9 tall, passes 2, 4
    // and 6 start right of column 0 and are empty; passes 1, 3, 5 and 7 hold rows 0 and 8, row 4,
    // rows 2 and 6, and rows 1, 3, 5 and 7, hence 2 + 1 + 2 + 4. In the deflate block, 07 has its
    // three low bits set: last block, type 3. The header 78 20 sets the dictionary bit and is
    // still a multiple of 31, so it passes zlib's header test.
    return {
        {"a sound picture", truecolour(""), opaque},
        {"a truecolour picture with a suggested palette of 7 bytes", truecolour(chunk("PLTE", std::string(7, '\x40'))),
         opaque},
        {"a truecolour picture with two suggested palettes",
         truecolour(chunk("PLTE", std::string(6, '\x40')) + chunk("PLTE", std::string(6, '\x40'))), refused},
        {"a transparent colour of 2 bytes in a truecolour picture", truecolour(chunk("tRNS", std::string(2, '\0'))),
         opaque},
        {"a transparent colour of 6 bytes in a truecolour picture", truecolour(chunk("tRNS", std::string(6, '\0'))),
         transparent},
        {"a transparent colour in a picture with an alpha channel",
         signature + header(3, 2, 8, 6) + chunk("tRNS", std::string(6, '\0')) + chunk("IDAT", zlib(rgbaRows)) + end,
         transparent},
        {"a transparent colour of 6 bytes in a grey picture",
         grey + chunk("tRNS", std::string(6, '\0')) + chunk("IDAT", zlib(rows(2, 3))) + end,
         opaque},
        {"a transparent colour after the image data",
         truecolour("", chunk("tRNS", std::string(6, '\0'))), opaque},
        {"more transparency entries than colours", indexed(palette, chunk("tRNS", std::string(5, '\x80'))), opaque},
        {"transparency entries for a palette", indexed(palette, chunk("tRNS", std::string(2, '\x80'))), transparent},
        {"transparency before the palette", indexed(chunk("tRNS", std::string(2, '\x80')) + palette), opaque},
        {"a palette of 7 bytes in an indexed picture", indexed(chunk("PLTE", std::string(7, '\x40'))), refused},
        {"an indexed picture without a palette", indexed(""), refused},
        {"indexes past the end of the palette",
         indexed(chunk("PLTE", std::string(6, '\x40'))), opaque},
        {"an ancillary chunk with a wrong checksum", truecolour(badChunk("tEXt", "Comment")), opaque},
        {"an unknown ancillary chunk", truecolour(chunk("prVt", "anything")), opaque},
        {"an unknown critical chunk", truecolour(chunk("PRVT", "anything")), refused},
        {"a wrong gamma and a colour space of the wrong length",
         truecolour(chunk("gAMA", bigEndian(0)) + chunk("sRGB", std::string(2, '\0'))), opaque},
        {"a colour profile that does not decompress",
         truecolour(chunk("iCCP", std::string("icc\0\0\x78\x01\x07", 8))), opaque},
        {"a chunk after the end chunk", truecolour("") + chunk("tEXt", "late"), opaque},
        {"bytes after the end chunk that are no chunk", truecolour("") + "\xFF\xFF\xFF\xFFgarbage", opaque},
        {"no end chunk", signature + rgbHeader + chunk("IDAT", rgbStream), refused},
        {"the header after another chunk", signature + text + rgbHeader + chunk("IDAT", rgbStream) + end, refused},
        {"image data with a wrong checksum", signature + rgbHeader + badChunk("IDAT", rgbStream) + end, refused},
        {"image data split by a chunk once all of it is read",
         truecolour("", text + chunk("IDAT", "")), opaque},
        {"image data split by a chunk, more of it after",
         truecolour("", text + chunk("IDAT", zlib("more"))), opaque},
        {"image data split by a chunk before all of it is read",
         signature + rgbHeader + chunk("IDAT", rgbStream.substr(0, 8)) + text +
             chunk("IDAT", rgbStream.substr(8)) + end,
         refused},
        {"image data in many chunks, some empty",
         signature + rgbHeader + chunk("IDAT", "") + chunk("IDAT", rgbStream.substr(0, 3)) + chunk("IDAT", "") +
             chunk("IDAT", rgbStream.substr(3)) + end,
         opaque},
        {"extra bytes after the end of the stream", signature + rgbHeader + chunk("IDAT", rgbStream + "junk") + end,
         opaque},
        {"a stream holding more rows than the picture",
         signature + rgbHeader + chunk("IDAT", moreRows) + end, opaque},
        // The checksum is read with the last row unless it comes in a chunk of its own.
        {"a wrong Adler-32 at the end of the stream", signature + rgbHeader + chunk("IDAT", wrongAdler) + end,
         refused},
        {"a wrong Adler-32 in a chunk of its own",
         signature + rgbHeader + chunk("IDAT", wrongAdler.substr(0, wrongAdler.size() - 4)) +
             chunk("IDAT", wrongAdler.substr(wrongAdler.size() - 4)) + end,
         opaque},
        {"a stream without its Adler-32",
         signature + rgbHeader + chunk("IDAT", rgbStream.substr(0, rgbStream.size() - 4)) + end, refused},
        {"a stream cut short in its last row",
         signature + rgbHeader + chunk("IDAT", zlib(rgbRows.substr(0, rgbRows.size() - 1))) + end, refused},
        {"a deflate block of the reserved type",
         signature + rgbHeader + chunk("IDAT", std::string("\x78\x01\x07", 3)) + end, refused},
        {"a stream asking for a preset dictionary",
         signature + rgbHeader + chunk("IDAT", std::string("\x78\x20", 2) + rgbStream.substr(2)) + end, refused},
        {"a row of an unknown filter", signature + rgbHeader + chunk("IDAT", zlib(badFilter)) + end, refused},
        {"a one-pixel-wide interlaced picture, its empty passes left out",
         signature + header(1, 9, 8, 2, 1) + chunk("IDAT", zlib(rows(2, 3) + rows(1, 3) + rows(2, 3) + rows(4, 3))) +
             end,
         {DecodeResult::ok, 1, 9, false}},
        {"the densest stream zlib writes",
         signature + header(4096, 1024, 8, 6) + chunk("IDAT", densest) + end, {DecodeResult::ok, 4096, 1024, true}},
        {"image data far too short for its rows", signature + header(4096, 4096, 8, 6) + chunk("IDAT", rgbStream) + end,
         refused},
    };
}

TEST_F(PictureCheckTest, ThePngLibrarysLenientCasesAreJudgedAsTheDecodeJudgesThem) {
    for (const Case& c : pngCases()) {
        SCOPED_TRACE(c.name);
        // The decode is held to the expected verdict and the check to the decode. A failure
        // therefore shows whether the decode changed its mind or the check drifted away from it.
        const Verdict decode = decoded(c.file);
        EXPECT_EQ(decode, c.expected);
        EXPECT_EQ(checked(c.file), decode);
    }
}

// A JPEG whose image data is followed by a damaged table, and its neighbours: the decode reads
// the file to its end, and so does the check.
TEST_F(PictureCheckTest, AJpegIsJudgedWholeAsTheDecodeJudgesIt) {
    std::vector<std::uint32_t> stripes(64 * 48);
    // Multiplying by a large odd constant scatters neighbouring values, so the picture is noisy
    // and its image data long enough to cut in the middle. The OR sets the top byte to FF whatever
    // the product left there.
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    ASSERT_TRUE(platform::testing::writeJpeg("whole.jpg", 64, 48, stripes));
    const std::string jpeg = scratch.read("whole.jpg");
    // FF D9 is the JPEG end marker. The cases cut it off and put it back by its length of 2, so it
    // has to be the last thing in the file.
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    const std::string body = jpeg.substr(0, jpeg.size() - 2);
    // FF DA starts the scan: headers lie before this offset, image data after it. The cases below
    // choose their cuts from it.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const Verdict sound{DecodeResult::ok, 64, 48, false};
    // The damaged table is a Huffman table marker, FF C4, with a length of 3. That length counts
    // its own two bytes, so a single byte is left for the table. The cut halfway between the scan
    // and the end falls in the image data and is still accepted; the cut at half the scan's offset
    // falls in the headers and is refused.
    const std::pair<const char*, std::pair<std::string, Verdict>> cases[] = {
        {"a sound picture", {jpeg, sound}},
        {"a table too short after the image data", {body + std::string("\xFF\xC4\x00\x03\x00", 5) + "\xFF\xD9", refused}},
        {"no end marker", {body, sound}},
        {"cut short in its image data", {jpeg.substr(0, (scan + jpeg.size()) / 2), sound}},
        {"cut short in its headers", {jpeg.substr(0, scan / 2), refused}},
    };
    // Here `c` is the inner pair: the file first, then the verdict expected of the decode.
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        const Verdict decode = decoded(c.first);
        EXPECT_EQ(decode, c.second);
        EXPECT_EQ(checked(c.first), decode);
    }
}

// Reads back what bigEndian writes. The caller must make sure that four bytes exist at the offset.
// Without the cast to unsigned char, a byte of 80 or more could be sign-extended and overwrite the
// bits already gathered.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Every chunk's checksum made right for what it holds now, as far as the chunks are whole.
void rightChecksums(std::string& png) {
    // An empty chunk takes 12 bytes, so the condition makes sure that the length can be read and
    // that the subtraction below does not wrap.
    for (std::size_t offset = 8; offset + 12 <= png.size();) {
        const std::uint32_t length = bigEndianAt(png, offset);
        // The length may be damaged and huge. It is compared with what remains, rather than added
        // to the offset, so that the sum cannot overflow. From here on the file is left as it is,
        // since the next chunk cannot be found.
        if (length > png.size() - offset - 12)
            return;
        const std::string checksum = bigEndian(platform::testing::pngChecksum(png.substr(offset + 4, 4 + length)));
        // Four bytes replace four, so later offsets stay valid. For a header at offset 8 with
        // length 13, the checksum is at 8 + 8 + 13 = 29 and the next chunk at 33.
        png.replace(offset + 8 + length, 4, checksum);
        offset += 12 + length;
    }
}

// The chunks of a PNG, each whole with its length and checksum, as far as they are whole.
std::vector<std::string> chunksOf(const std::string& png) {
    // Walks the file as rightChecksums does, but stops at the first chunk that overruns the end.
    // What follows is not returned, so a file rebuilt from this list loses it.
    std::vector<std::string> chunks;
    for (std::size_t offset = 8; offset + 12 <= png.size();) {
        const std::uint32_t length = bigEndianAt(png, offset);
        if (length > png.size() - offset - 12)
            break;
        chunks.push_back(png.substr(offset, 12 + length));
        offset += 12 + length;
    }
    return chunks;
}

// One to three bytes flipped, replaced, inserted or cut out, or the file cut short; for a PNG,
// half the time every checksum made right again, so that the damage reaches the data.
std::string mutatedBytes(std::string file, bool png, std::mt19937& random) {
    // A number from 0 to limit - 1, or 0 without a draw when the limit is 0, which avoids a
    // division by zero. The slight bias of the remainder does not matter here.
    auto below = [&](std::size_t limit) { return limit == 0 ? 0 : static_cast<std::size_t>(random() % limit); };
    const int changes = 1 + static_cast<int>(below(3));
    // An earlier change can erase the last byte, and the cases below need a byte at `at`, so the
    // loop ends once the file is empty.
    for (int change = 0; change < changes && !file.empty(); ++change) {
        const std::size_t at = below(file.size());
        switch (below(5)) {
        // Flips one of the eight bits, so this change alone always alters the file. The random
        // byte in the next case may equal the one it replaces.
        case 0: file[at] = static_cast<char>(file[at] ^ (1 << below(8))); break;
        case 1: file[at] = static_cast<char>(random()); break;
        case 2:
            // The count is drawn once, in the initialiser, giving 1 to 8 bytes. All go in at the
            // same position, so the last one drawn ends up first.
            for (std::size_t i = 1 + below(8); i > 0; --i)
                file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(random()));
            break;
        // Takes out 1 to 16 bytes, or fewer when the end of the file comes first.
        case 3: file.erase(at, 1 + below(16)); break;
        // Keeps at least 8 bytes, the length of a PNG signature: a cut at 5 leaves 8. A file
        // already shorter than 8 is padded with NULs instead.
        default: file.resize(std::max<std::size_t>(at, 8)); break;
        }
    }
    // The test of `png` comes first, so a JPEG takes no number from the generator here. With the
    // old checksums most damage would be noticed at the chunk, before it reaches the code that
    // reads the content.
    if (png && below(2) == 0)
        rightChecksums(file);
    return file;
}

// A PNG's chunks moved about: one removed, repeated elsewhere, swapped with the next, or a chunk
// of a kind picked at random (critical or ancillary, known or not) put in, its checksum right or
// not.
std::string mutatedChunks(const std::string& png, std::mt19937& random) {
    auto below = [&](std::size_t limit) { return limit == 0 ? 0 : static_cast<std::size_t>(random() % limit); };
    std::vector<std::string> chunks = chunksOf(png);
    if (chunks.empty())
        return png;
    const std::size_t at = below(chunks.size());
    switch (below(4)) {
    case 0: chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(at)); break;
    // One more than the size, so that the copy can also land after the last chunk. Inserting an
    // element of the vector into itself is allowed: insert has to cope with a reference into its
    // own storage.
    case 1: chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(below(chunks.size() + 1)), chunks[at]); break;
    case 2:
        // The last chunk has no next one; the order then stays as it was.
        if (at + 1 < chunks.size())
            std::swap(chunks[at], chunks[at + 1]);
        break;
    default: {
        // The case of the first letter tells a decoder whether it may skip an unknown chunk:
        // capital for critical, small for ancillary. PRVT and prVt are the two unknown kinds, one
        // of each.
        static const char* const kinds[] = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "sRGB",
                                            "bKGD", "tEXt", "zTXt", "iCCP", "pHYs", "PRVT", "prVt"};
        // 0 to 15 bytes. About a quarter may take any value and the others lie from 0 to 3, small
        // numbers that are more likely to mean something in a field.
        std::string content(below(16), '\0');
        for (char& byte : content)
            byte = static_cast<char>(below(4) == 0 ? random() : below(4));
        const std::string kind = kinds[below(std::size(kinds))];
        // One inserted chunk in four carries a wrong checksum; the others get past that test, so
        // their content is judged.
        const std::string inserted = below(4) == 0 ? badChunk(kind, content) : chunk(kind, content);
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(below(chunks.size() + 1)), inserted);
        break;
    }
    }
    // The signature is not among the chunks and has to be put back in front.
    std::string file = signature;
    for (const std::string& whole : chunks)
        file += whole;
    return file;
}

std::string mutant(const std::string& file, bool png, std::mt19937& random) {
    // A JPEG has no PNG chunks, so it only gets byte changes. For a PNG about half the mutants
    // come from each kind of damage.
    return png && random() % 2 == 0 ? mutatedChunks(file, random) : mutatedBytes(file, png, random);
}

// A file that cannot be opened reads as an empty string and raises no error here; the caller has
// to notice.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Damaged copies of sample pictures of every kind the decode meets: for each, the check's
// verdict, size and transparency are the decode's.
TEST_F(PictureCheckTest, MutatedPicturesAreJudgedAsTheDecodeJudgesThem) {
    const std::filesystem::path assets = PIGS_ASSETS_DIR;
    std::vector<std::pair<std::string, std::string>> samples;
    for (const char* file : {"images/x.png", "images/dog/bone.png", "images/halo.png",
                             "images/callout/callout_middle_right.png", "images/toolbar/toolbarDog.jpg"})
        samples.emplace_back(file, readFile(assets / file));
    std::vector<std::uint32_t> pixels(13 * 11);
    // The whole 32 bits vary here, the top byte included, unlike in the JPEG test above.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    ASSERT_TRUE(platform::testing::writePng("interlaced.png", 13, 11, pixels, {true, true, 0.0}));
    samples.emplace_back("a 16-bit interlaced picture", scratch.read("interlaced.png"));
    samples.emplace_back("an indexed picture with transparency", indexed(palette, chunk("tRNS", std::string(2, '\x80'))));
    samples.emplace_back("a grey picture with a transparent grey",
                         signature + header(3, 2, 8, 0) + chunk("tRNS", std::string(2, '\0')) +
                             chunk("IDAT", zlib(rows(2, 3))) + end);

    constexpr int mutantsEach = 1000;
    // The fixed seed gives the same mutants on each run, so the number in a failure message is
    // enough to find one again. The samples share one generator: adding a sample or one more draw
    // changes the mutants that come after it.
    std::mt19937 random(20241217);
    int accepted = 0;
    int refusals = 0;
    int disagreements = 0;
    for (const auto& [name, original] : samples) {
        // A sample that is refused before any damage would make its mutants say little, so the
        // test stops there.
        ASSERT_EQ(decoded(original).result, DecodeResult::ok) << name;
        // Bytes 1 to 3 of the PNG signature spell the name; byte 0 is 89.
        const bool png = original.compare(1, 3, "PNG") == 0;
        for (int i = 0; i < mutantsEach; ++i) {
            const std::string file = mutant(original, png, random);
            const Verdict decode = decoded(file);
            const Verdict check = checked(file);
            (decode.result == DecodeResult::ok ? accepted : refusals) += 1;
            // The counter goes up only when the verdicts differ, because && skips it otherwise.
            // The first five are described, and the expectation after the loops reports the full
            // count.
            if (!(check == decode) && ++disagreements <= 5)
                ADD_FAILURE() << name << ", mutant " << i << ": the check says " << check << ", the decode "
                              << decode;
        }
    }
    EXPECT_EQ(disagreements, 0);
    std::printf("%d mutants accepted, %d refused\n", accepted, refusals);
    // The mutants reach both verdicts, often.
    const int all = static_cast<int>(samples.size()) * mutantsEach;
    // Eight samples make 8000 mutants, so each verdict must come up more than 800 times. Agreement
    // would prove little if nearly all mutants were refused at the first byte.
    EXPECT_GT(accepted, all / 10);
    EXPECT_GT(refusals, all / 10);
}

// Runs `work` in a child process, so that what it does to its memory stays there, and returns
// the `count` numbers it reports; fewer when the child ended before reporting (its status then
// goes to `status`).
std::vector<long> reportedByChild(std::size_t count, const std::function<std::vector<long>()>& work, int& status) {
    // The numbers travel through a pipe because the child's memory is a copy: what it stores in
    // its own variables never reaches the parent.
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::vector<long> report = work();
        // Fixes the size of the message, since the parent takes anything but exactly `count`
        // numbers as no report.
        report.resize(count);
        (void)!write(channel[1], report.data(), count * sizeof(long));
        // Leaves without running exit handlers or flushing the stdio buffers copied from the
        // parent, which could print the same output twice. It also keeps the child from returning
        // into the test runner.
        _exit(0);
    }
    // Must come before the read. While the parent holds the writing end open, a child that dies
    // without reporting would leave the read waiting for ever instead of seeing the end of the
    // pipe.
    close(channel[1]);
    std::vector<long> report(count);
    // One read is enough: the few numbers fit in a single pipe write that is not split up. A
    // failed fork counts as a failed read.
    const ssize_t got = child == -1 ? -1 : read(channel[0], report.data(), count * sizeof(long));
    close(channel[0]);
    // Collects the child so that it does not stay behind as a zombie. After a failed fork there is
    // none, and `status` keeps the caller's value.
    if (child != -1)
        waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(count * sizeof(long)))
        report.clear();
    return report;
}

// A PNG whose header claims 16384 by 16384 pixels (a gigabyte) over a scrap of data is refused
// by the check and by the decode alike, before its pixels take memory. Measured in a child
// process: its peak resident memory before and after.
TEST_F(PictureCheckTest, APngTooShortForItsSizeIsRefusedBeforeItsPixelsTakeMemory) {
    // At 4 bytes a pixel, 16384 * 16384 comes to 1073741824 bytes.
    ASSERT_TRUE(platform::testing::writePngHeader("huge.png", 16384, 16384));
    const std::string file = scratch.read("huge.png");
    const std::vector<unsigned char> bytes(file.begin(), file.end());
    // On Linux ru_maxrss is in kilobytes. It is a peak that does not fall again, so memory taken
    // and freed between two readings still counts.
    auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<long>(usage.ru_maxrss);
    };
    int status = 0;
    const std::vector<long> report = reportedByChild(3, [&]() -> std::vector<long> {
        const long before = peakKilobytes();
        Image image;
        const long checked = static_cast<long>(platform::image::inspectBytes(bytes, image));
        const long decoded = static_cast<long>(platform::image::decodeBytes(bytes, image));
        // Both results are already held in variables, so the second reading of the peak covers the
        // check and the decode together.
        return {checked, decoded, peakKilobytes() - before};
    }, status);
    ASSERT_EQ(report.size(), 3u) << "the child ended with status " << status;
    EXPECT_EQ(report[0], static_cast<long>(DecodeResult::invalid));
    EXPECT_EQ(report[1], static_cast<long>(DecodeResult::invalid));
    std::printf("peak resident memory grew by %ld kB checking and decoding the file\n", report[2]);
    // The bound of 16 MB leaves room for ordinary working memory, yet is far below the 1048576 kB
    // that the pixels would add if they were filled.
    EXPECT_LT(report[2], 16 * 1024) << "kilobytes more at the peak";
}

// A decode that cannot have the memory for its picture fails like any other, rather than
// throwing through the draw that asked for it; the check, which keeps one row, still accepts the
// picture. In a child process whose address space leaves 12 MB free, for pictures of 16 MB.
TEST_F(PictureCheckTest, ADecodeWithoutMemoryForItsPictureFails) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // 1024 rows of 16385 zero bytes: a filter byte and 4096 pixels of 4 bytes. The file itself is
    // small, so holding it does not use up the room that the limit leaves.
    const std::string png = signature + header(4096, 1024, 8, 6) + chunk("IDAT", zlib(std::string(1024 * 16385, '\0'))) + end;
    ASSERT_TRUE(platform::testing::writeJpeg("small.jpg", 16, 16, std::vector<std::uint32_t>(256, 0xFF336699)));
    std::string jpeg = scratch.read("small.jpg");
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // From the marker on, the frame header holds 2 bytes of marker, 2 of length and 1 of
    // precision, so height and width start at offset 5, in that order.
    jpeg.replace(frame + 5, 4, std::string("\x04\x00\x10\x00", 4));  // 4096 wide, 1024 tall: its data runs out at once
    const std::vector<std::string> files = {png, jpeg};
    int status = 0;
    const std::vector<long> report = reportedByChild(4, [&]() -> std::vector<long> {
        // The first number in statm is the size of the process's address space in pages, the
        // quantity that RLIMIT_AS limits.
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        // Exit code 2 marks a failed setup. Nothing has been reported by then, so the parent's
        // assertion on the size fails and prints the raw wait status, 512 on Linux.
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
            _exit(2);
        std::fclose(statm);
        // 12 << 20 is 12582912 bytes, less than the 4096 * 1024 * 4 = 16777216 that one picture
        // needs. The room is measured from the current size, so it does not depend on how much the
        // test program has mapped already.
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (12 << 20);
        const rlimit limit{room, room};
        // Set in the child only, after the files were built in the parent, so the limit bears on
        // the check and the decode and not on the tests that follow.
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        std::vector<long> results;
        for (const std::string& file : files) {
            const std::vector<unsigned char> bytes(file.begin(), file.end());
            Image image;
            results.push_back(static_cast<long>(platform::image::inspectBytes(bytes, image)));
            try {
                results.push_back(static_cast<long>(platform::image::decodeBytes(bytes, image)));
            } catch (const std::bad_alloc&) {
                // An exception that left this function would end the child without a report.
                // Recorded as -1, it shows up in the parent as a wrong result for that one
                // picture.
                results.push_back(-1);
            }
        }
        return results;
    }, status);
    ASSERT_EQ(report.size(), 4u) << "the child ended with status " << status;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "PNG" : "JPEG");
        // The check and the decode report in turn, PNG first: numbers 0 and 1 are the PNG's, 2 and
        // 3 the JPEG's.
        EXPECT_EQ(report[2 * i], static_cast<long>(DecodeResult::ok)) << "the check";
        EXPECT_EQ(report[2 * i + 1], static_cast<long>(DecodeResult::invalid)) << "the decode (-1: it threw)";
    }
}

}  // namespace

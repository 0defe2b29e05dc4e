// Test control of the sound pieces: fixture files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <sndfile.h>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

// Appends the low 16 bits, low byte first whatever the host's byte order, and drops higher bits:
// 44100 (0xAC44) becomes 0x44, 0xAC.
void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

namespace platform::testing {

// Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go.
// Samples are taken as already interleaved, and missing folders are created first.
void writeWaveFile(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. With 100 samples the field holds 236.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, static_cast<std::uint32_t>(channels));
    put32(bytes, static_cast<std::uint32_t>(rate));
    put32(bytes, static_cast<std::uint32_t>(rate * channels * 2));
    put16(bytes, static_cast<std::uint32_t>(channels * 2));
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (std::int16_t sample : samples)
        put16(bytes, static_cast<std::uint16_t>(sample));
    std::filesystem::path host = resolvePath(path);
    if (host.has_parent_path())
        std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so this one check covers opening and writing.
    if (!out)
        throw std::runtime_error("cannot write the sound file " + path);
}

// Encodes mono samples through libsndfile, reads the result back, cuts off its first frame and
// rewrites the same path with the rest.
void writeMp3WithoutInfoFrame(const std::string& path, int rate, const std::vector<std::int16_t>& samples) {
    std::filesystem::path host = resolvePath(path);
    if (host.has_parent_path())
        std::filesystem::create_directories(host.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(host.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write the sound file " + path);
    int mode = SF_BITRATE_MODE_VARIABLE;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the file, so it must come before the bytes are read back.
    sf_close(file);

    std::string bytes;
    {
        std::ifstream in(host, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first frame (MPEG-1 layer III) is the encoder's info frame: its length from its header.
    auto byte = [&](std::size_t at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u; };
    // The zeros mark indexes that give no usable bitrate or rate; the check below rejects them
    // before the division.
    static const int kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    const int bitrate = kilobits[byte(2) >> 4], frameRate = rates[(byte(2) >> 2) & 3];
    // The mask ignores the lowest bit, so 0xFA and 0xFB both pass. Reads past the end give 0, so
    // an empty file is refused here too.
    if (byte(0) != 0xFF || (byte(1) & 0xFE) != 0xFA || !bitrate || !frameRate)
        throw std::logic_error("the encoder's first frame is not an MPEG-1 layer III frame");
    // At 128 kbit/s and 44100 Hz this is 18432000 / 44100 = 417 bytes, or 418 when the padding bit
    // is set.
    const std::size_t frameLength = 144000u * bitrate / frameRate + ((byte(2) >> 1) & 1);
    const std::string first = bytes.substr(0, frameLength);
    // Without either tag the frame would hold sound, and cutting it would shorten the fixture.
    if (first.find("Xing") == std::string::npos && first.find("Info") == std::string::npos)
        throw std::logic_error("the encoder wrote no info frame");
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data() + frameLength, static_cast<std::streamsize>(bytes.size() - frameLength));
    if (!out)
        throw std::runtime_error("cannot write the sound file " + path);
}

}  // namespace platform::testing

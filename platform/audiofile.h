// Sound files for the sound library: WAV, OGG and MP3 read as 16-bit frames. Not for the engine or the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

// The sample rates a sound may have, for loading and for playing at another pitch alike.
constexpr int lowestRate = 100;
constexpr int highestRate = 100000;

// An open sound file, read from its current position as one or two channels: a file of more
// channels is mixed down to stereo as it is read.
class SoundFile {
public:
    // Opens a game path (through resolvePath); null when it is missing or not a sound, or its
    // rate lies outside lowestRate to highestRate.
    static std::unique_ptr<SoundFile> open(const char* path);
    ~SoundFile();

    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int rate() const { return sampleRate; }
    // 1 or 2: the channels that read() gives.
    int channels() const { return channelCount; }

    // Reads up to `frames` frames into `out` (channels interleaved); 0 at the end of the file.
    std::size_t read(std::int16_t* out, std::size_t frames);
    // Moves to a frame from the start; false when the file cannot go there.
    bool seek(std::int64_t frame);

    // The rest of the file, read to its end.
    std::vector<std::int16_t> readAll();

private:
    SoundFile() = default;
    struct Handle;
    std::unique_ptr<Handle> handle;
    // A file of more than two channels, read a block at a time and mixed down.
    std::size_t readMixed(std::int16_t* out, std::size_t frames);

    int sampleRate = 0;
    int channelCount = 0;
    int fileChannels = 0;
    // Per channel of the file, its share of the left and of the right output.
    std::vector<float> toLeft;
    std::vector<float> toRight;
    std::vector<std::int16_t> block;
};

}  // namespace platform::audio

// Sound files for the sound library: WAV, OGG and MP3 read as 16-bit frames. Not for the engine or the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

// An open sound file of one or two channels, read from its current position.
class SoundFile {
public:
    // Opens a game path (through resolvePath); null when it is missing or not a sound of 1-2 channels
    // at up to 1000000 Hz.
    static std::unique_ptr<SoundFile> open(const char* path);
    ~SoundFile();

    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int rate() const { return sampleRate; }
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
    int sampleRate = 0;
    int channelCount = 0;
};

}  // namespace platform::audio

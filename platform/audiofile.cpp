#include "platform/audiofile.h"

#include <sndfile.h>

#include "platform/files.h"

namespace platform::audio {

struct SoundFile::Handle {
    SNDFILE* file = nullptr;
    ~Handle() {
        if (file)
            sf_close(file);
    }
};

std::unique_ptr<SoundFile> SoundFile::open(const char* path) {
    if (!path)
        return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(resolvePath(path).c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    std::unique_ptr<SoundFile> sound(new SoundFile);
    sound->handle = std::make_unique<Handle>();
    sound->handle->file = file;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0)
        return nullptr;
    sound->sampleRate = info.samplerate;
    sound->channelCount = info.channels;
    return sound;
}

SoundFile::~SoundFile() = default;

std::size_t SoundFile::read(std::int16_t* out, std::size_t frames) {
    sf_count_t got = sf_readf_short(handle->file, out, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool SoundFile::seek(std::int64_t frame) { return sf_seek(handle->file, frame, SEEK_SET) == frame; }

std::vector<std::int16_t> SoundFile::readAll() {
    std::vector<std::int16_t> samples;
    const std::size_t chunk = 16384;
    for (;;) {
        std::size_t used = samples.size();
        samples.resize(used + chunk * channelCount);
        std::size_t got = read(samples.data() + used, chunk);
        samples.resize(used + got * channelCount);
        if (got == 0)
            return samples;
    }
}

}  // namespace platform::audio

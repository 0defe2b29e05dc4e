#include "platform/audiofile.h"

#include <mpg123.h>
#include <sndfile.h>

#include "platform/files.h"

namespace platform::audio {

// MP3 files are decoded by the MP3 decoder itself: the file library stops reading at the length
// it guessed from the first frames, which cuts short a file of variable bit rate that does not
// give its length.
struct SoundFile::Handle {
    SNDFILE* file = nullptr;
    mpg123_handle* mpeg = nullptr;
    ~Handle() {
        if (file)
            sf_close(file);
        if (mpeg)
            mpg123_delete(mpeg);
    }
};

namespace {

constexpr long maxRate = 1000000;

// Opens an MP3 file whose every frame comes out as 16-bit samples at its first frame's rate and channels.
mpg123_handle* openMpeg(const std::string& path, long& rate, int& channels) {
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    mpg123_handle* mpeg = ready ? mpg123_new(nullptr, &error) : nullptr;
    if (!mpeg)
        return nullptr;
    int encoding = 0;
    if (mpg123_param(mpeg, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) != MPG123_OK ||
        mpg123_open(mpeg, path.c_str()) != MPG123_OK || mpg123_getformat(mpeg, &rate, &channels, &encoding) != MPG123_OK ||
        mpg123_format_none(mpeg) != MPG123_OK || mpg123_format(mpeg, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        mpg123_delete(mpeg);
        return nullptr;
    }
    return mpeg;
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::open(const char* path) {
    if (!path)
        return nullptr;
    const std::string host = resolvePath(path);
    SF_INFO info{};
    SNDFILE* file = sf_open(host.c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    std::unique_ptr<SoundFile> sound(new SoundFile);
    sound->handle = std::make_unique<Handle>();
    sound->handle->file = file;
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        sf_close(file);
        sound->handle->file = nullptr;
        long rate = 0;
        int channels = 0;
        sound->handle->mpeg = openMpeg(host, rate, channels);
        if (!sound->handle->mpeg || rate <= 0 || rate > maxRate)
            return nullptr;
        info.samplerate = static_cast<int>(rate);
        info.channels = channels;
    }
    // A rate far beyond any sound's comes from a damaged header (the buffers are sized by it).
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.samplerate > maxRate)
        return nullptr;
    sound->sampleRate = info.samplerate;
    sound->channelCount = info.channels;
    return sound;
}

SoundFile::~SoundFile() = default;

std::size_t SoundFile::read(std::int16_t* out, std::size_t frames) {
    if (handle->file) {
        sf_count_t got = sf_readf_short(handle->file, out, static_cast<sf_count_t>(frames));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channelCount);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    std::size_t have = 0;
    const std::size_t wanted = frames * frameBytes;
    while (have < wanted) {
        std::size_t done = 0;
        int result = mpg123_read(handle->mpeg, bytes + have, wanted - have, &done);
        have += done;
        // The output format is fixed, so a new format in the file changes nothing here.
        if (result == MPG123_NEW_FORMAT)
            continue;
        if (result != MPG123_OK || done == 0)
            break;
    }
    return have / frameBytes;
}

bool SoundFile::seek(std::int64_t frame) {
    if (handle->file)
        return sf_seek(handle->file, frame, SEEK_SET) == frame;
    return frame >= 0 && mpg123_seek(handle->mpeg, static_cast<off_t>(frame), SEEK_SET) == frame;
}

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

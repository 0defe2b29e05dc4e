/*
 * Reads sound files as interleaved 16-bit samples in one or two channels, using libsndfile or, for
 * MP3, libmpg123. SoundFile::open picks the decoder, checks the rate and channel count and, for
 * files with more than two channels, works out how much of each channel goes left and right. After
 * that read takes one of three ways: straight from libsndfile, through readMixed with those
 * weights, or from mpg123. Reads and seeks share the decoder's position, so each read goes on
 * where the last one or a seek left off.
 */
#include "platform/audiofile.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/files.h"

namespace platform::audio {

// MP3 files are decoded by the MP3 decoder itself: the file library stops reading at the length
// it guessed from the first frames, which cuts short a file of variable bit rate that does not
// give its length.
struct SoundFile::Handle {
    // In a SoundFile that open returns, one of these is set and the other is null; read and seek
    // test file to choose the decoder.
    SNDFILE* file = nullptr;
    mpg123_handle* mpeg = nullptr;
    ~Handle() {
        if (file)
            sf_close(file);
        // mpg123_delete also closes the stream that the handle has open, so no separate close is
        // needed.
        if (mpeg)
            mpg123_delete(mpeg);
    }
};

namespace {

// Both bounds are included. It takes a long because mpg123 reports the rate as one, so open can
// check the rate before narrowing it to int.
bool acceptedRate(long rate) { return rate >= lowestRate && rate <= highestRate; }

enum class Side { left, right, centre, none };

Side sideOf(int position) {
    switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT: return Side::left;
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return Side::right;
    case SF_CHANNEL_MAP_LFE: return Side::none;
    // Rear centre, mono and unknown positions land here, so a channel that is not recognised is
    // heard on both sides and not lost.
    default: return Side::centre;
    }
}

// Where the channels of a file stand when it does not say: Vorbis' order in OGG files, the
// usual WAV order in the others. Channels past a known layout count as centre channels.
std::vector<int> usualPositions(int format, int channels) {
    enum : int {
        L = SF_CHANNEL_MAP_FRONT_LEFT, R = SF_CHANNEL_MAP_FRONT_RIGHT, C = SF_CHANNEL_MAP_FRONT_CENTER,
        LFE = SF_CHANNEL_MAP_LFE, BL = SF_CHANNEL_MAP_REAR_LEFT, BR = SF_CHANNEL_MAP_REAR_RIGHT,
        BC = SF_CHANNEL_MAP_REAR_CENTER, SL = SF_CHANNEL_MAP_SIDE_LEFT, SR = SF_CHANNEL_MAP_SIDE_RIGHT
    };
    // Indexed by the channel count less three: the first layout is for three channels, the last
    // for eight.
    static const std::vector<std::vector<int>> vorbis = {
        {L, C, R}, {L, R, BL, BR}, {L, C, R, BL, BR}, {L, C, R, BL, BR, LFE},
        {L, C, R, SL, SR, BC, LFE}, {L, C, R, SL, SR, BL, BR, LFE}};
    static const std::vector<int> wave = {L,  R,  C,  LFE, BL, BR, SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER,
                                          SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER, BC, SL, SR};
    std::vector<int> positions;
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
        if (channels >= 3 && channels <= 8)
            positions = vorbis[static_cast<std::size_t>(channels - 3)];
    } else {
        // The first entries of the list serve as the layout, so six channels take L to BR. The
        // minimum keeps the end inside the list when a file has more than its eleven positions.
        positions.assign(wave.begin(), wave.begin() + std::min<std::size_t>(wave.size(), channels));
    }
    // Makes one position for each channel, which readMixed relies on when it indexes the weights.
    // With twelve WAV channels the last becomes invalid, and sideOf counts it as centre.
    positions.resize(static_cast<std::size_t>(channels), SF_CHANNEL_MAP_INVALID);
    return positions;
}

// Opens an MP3 file whose every frame comes out as 16-bit samples at its first frame's rate and channels.
mpg123_handle* openMpeg(const std::string& path, long& rate, int& channels) {
    // The library is set up once, at the first MP3 file; if that fails, the result is remembered
    // and later calls return null as well.
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    mpg123_handle* mpeg = ready ? mpg123_new(nullptr, &error) : nullptr;
    if (!mpeg)
        return nullptr;
    int encoding = 0;
    // The order matters: getformat supplies the rate and channels, format_none clears the accepted
    // output formats, and format then allows just the one. The channel count can be passed as it
    // is, since mpg123's flags for mono and stereo are 1 and 2.
    if (mpg123_param(mpeg, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) != MPG123_OK ||
        mpg123_open(mpeg, path.c_str()) != MPG123_OK || mpg123_getformat(mpeg, &rate, &channels, &encoding) != MPG123_OK ||
        mpg123_format_none(mpeg) != MPG123_OK || mpg123_format(mpeg, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        // No Handle owns the decoder yet, so it has to be freed here.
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
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(host.c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    std::unique_ptr<SoundFile> sound(new SoundFile);
    sound->handle = std::make_unique<Handle>();
    // From here on the Handle closes the decoder on every early return.
    sound->handle->file = file;
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        sf_close(file);
        // Cleared so that the Handle does not close the file a second time, and so that read and
        // seek turn to mpg123.
        sound->handle->file = nullptr;
        long rate = 0;
        int channels = 0;
        sound->handle->mpeg = openMpeg(host, rate, channels);
        if (!sound->handle->mpeg || !acceptedRate(rate))
            return nullptr;
        info.samplerate = static_cast<int>(rate);
        info.channels = channels;
    }
    // The rate sizes the stream's buffers and is the pitch's starting point: it must be one
    // that the sound can also be played at.
    if (info.channels < 1 || !acceptedRate(info.samplerate))
        return nullptr;
    sound->sampleRate = info.samplerate;
    sound->fileChannels = info.channels;
    sound->channelCount = std::min(info.channels, 2);
    // mpg123 gives at most two channels, so an MP3 never gets here and file is still open for the
    // query below.
    if (info.channels > 2) {
        // Each channel goes to its side; a centre channel to both at -3 dB, the bass channel nowhere.
        std::vector<int> positions(static_cast<std::size_t>(info.channels));
        if (sf_command(file, SFC_GET_CHANNEL_MAP_INFO, positions.data(),
                       static_cast<int>(positions.size() * sizeof(int))) != SF_TRUE)
            positions = usualPositions(info.format, info.channels);
        // The square of this is 0.5, so each side gets half the power of a centre channel.
        const float centre = 0.70710678f;
        for (int position : positions) {
            Side side = sideOf(position);
            sound->toLeft.push_back(side == Side::left ? 1.0f : side == Side::centre ? centre : 0.0f);
            sound->toRight.push_back(side == Side::right ? 1.0f : side == Side::centre ? centre : 0.0f);
        }
    }
    return sound;
}

SoundFile::~SoundFile() = default;

// Needs room for two samples a frame in out. It works in blocks: 10000 frames are read as 4096,
// 4096 and 1808.
std::size_t SoundFile::readMixed(std::int16_t* out, std::size_t frames) {
    const std::size_t blockFrames = 4096;
    const auto channels = static_cast<std::size_t>(fileChannels);
    block.resize(blockFrames * channels);
    std::size_t done = 0;
    while (done < frames) {
        const sf_count_t wanted = static_cast<sf_count_t>(std::min(blockFrames, frames - done));
        const sf_count_t got = sf_readf_short(handle->file, block.data(), wanted);
        if (got <= 0)
            break;
        // done runs on from block to block while frame restarts, so the output stays contiguous.
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(got); ++frame, ++done) {
            float left = 0.0f;
            float right = 0.0f;
            for (std::size_t channel = 0; channel < channels; ++channel) {
                const float sample = block[frame * channels + channel];
                left += sample * toLeft[channel];
                right += sample * toRight[channel];
            }
            // The weighted sum can leave the 16-bit range: 30000 on the left plus a centre of
            // 30000 gives about 51213, which is held at 32767.
            out[2 * done] = static_cast<std::int16_t>(std::lround(std::clamp(left, -32768.0f, 32767.0f)));
            out[2 * done + 1] = static_cast<std::int16_t>(std::lround(std::clamp(right, -32768.0f, 32767.0f)));
        }
        if (got < wanted)
            break;
    }
    return done;
}

// out must hold frames times channelCount samples. The result counts whole frames, and 0 stands
// for the end of the file as well as for a failure.
std::size_t SoundFile::read(std::int16_t* out, std::size_t frames) {
    if (handle->file && fileChannels > 2)
        return readMixed(out, frames);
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
        // Added before the result is tested, because mpg123 can return decoded bytes together with
        // an end or error code.
        have += done;
        // The output format is fixed, so a new format in the file changes nothing here.
        if (result == MPG123_NEW_FORMAT)
            continue;
        // A call that decodes nothing also ends the loop, which would otherwise go round without
        // advancing.
        if (result != MPG123_OK || done == 0)
            break;
    }
    // Bytes become whole frames, 4 bytes each in stereo; an incomplete frame at the end is not
    // counted.
    return have / frameBytes;
}

bool SoundFile::seek(std::int64_t frame) {
    if (handle->file)
        return sf_seek(handle->file, frame, SEEK_SET) == frame;
    // mpg123 reports failure with negative codes, so a negative frame is turned away first;
    // otherwise -1 would equal the error code and pass for success.
    return frame >= 0 && mpg123_seek(handle->mpeg, static_cast<off_t>(frame), SEEK_SET) == frame;
}

// Starts at the current position, so after a read or seek it returns only the rest.
std::vector<std::int16_t> SoundFile::readAll() {
    std::vector<std::int16_t> samples;
    const std::size_t chunk = 16384;
    for (;;) {
        std::size_t used = samples.size();
        // Makes room for a full chunk, then cuts back to what arrived: in stereo it adds 32768
        // samples, and 1000 frames read keep 2000 of them. A short chunk does not end the loop,
        // only an empty one does.
        samples.resize(used + chunk * channelCount);
        std::size_t got = read(samples.data() + used, chunk);
        samples.resize(used + got * channelCount);
        if (got == 0)
            return samples;
    }
}

}  // namespace platform::audio

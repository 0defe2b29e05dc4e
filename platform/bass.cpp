#include "platform/bass.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/audiodevice.h"
#include "platform/audiofile.h"
#include "platform/testing.h"

namespace {

using platform::audio::SoundFile;

constexpr BOOL fromBool(bool value) { return value ? TRUE : FALSE; }

enum class PlayState { stopped, playing, paused };

// The two OpenAL sources of one play, with the attributes the game gives it. Each source plays
// one side: the left one the sound's left channel (a mono sound's only one) into the left
// output alone, the right one its right channel into the right output, so the pan is a
// balance: centred, both sides play at the sound's own level; panned, the far side is
// lowered in a straight line, to silence at the end. The two start, stop and pause together.
struct Voice {
    ALuint sources[2] = {0, 0};
    int fileRate = 0;
    int channels = 1;
    DWORD freq = 0;
    DWORD volume = 100;
    int pan = 0;
    PlayState state = PlayState::stopped;
};

// A sound's two sides, each a stereo buffer that is silent on the other side.
using Sides = std::array<ALuint, 2>;

struct SampleData {
    Sides buffers{};
    int rate = 0;
    int channels = 1;
    BASS_SAMPLE info{};
};

// One play of a sample.
struct ChannelData {
    HSAMPLE sample = 0;
    Voice voice;
};

struct QueuedBuffer {
    Sides buffers;
    std::int64_t start;   // first frame of the file it holds
    std::size_t frames;
};

// Music played from its file: a few buffers of half a second each are kept queued and
// refilled as they play. A buffer never holds the end and the start of a looping file together,
// so each queued buffer knows where in the file it begins.
struct StreamData {
    Voice voice;
    std::unique_ptr<SoundFile> file;
    bool loop = false;
    std::vector<Sides> spare;
    std::deque<QueuedBuffer> queued;
    std::int64_t readPosition = 0;   // the next frame the file gives
    bool drained = false;            // the file gave its last frame and does not loop
    std::vector<std::int16_t> scratch;
    std::vector<std::int16_t> sideScratch;
};

constexpr int streamBuffers = 4;

struct Library {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool outputPaused = false;
    DWORD nextHandle = 0x10000;
    std::map<DWORD, SampleData> samples;
    std::map<DWORD, ChannelData> channels;
    std::map<DWORD, StreamData> streams;
};

Library& library() {
    static Library instance;
    return instance;
}

// A setting of the library, kept from one start to the next.
DWORD streamVolume = 100;

bool started() { return library().context != nullptr; }

DWORD newHandle() { return library().nextHandle++; }

// Fills the two sides of `frames` frames of 16-bit sound (`channels` interleaved).
void fillSides(const Sides& buffers, const std::int16_t* frames, std::size_t count, int channels, int rate,
               std::vector<std::int16_t>& scratch) {
    scratch.resize(count * 2);
    for (int side = 0; side < 2; ++side) {
        const int from = channels == 2 ? side : 0;
        for (std::size_t i = 0; i < count; ++i) {
            scratch[2 * i + side] = frames[i * channels + from];
            scratch[2 * i + 1 - side] = 0;
        }
        alBufferData(buffers[side], AL_FORMAT_STEREO16, scratch.data(),
                     static_cast<ALsizei>(scratch.size() * sizeof(std::int16_t)), rate);
    }
}

// The state of the voice's sources; they always share it.
ALint sourceState(const Voice& voice) {
    ALint state = AL_INITIAL;
    alGetSourcei(voice.sources[0], AL_SOURCE_STATE, &state);
    return state;
}

void applyAttributes(Voice& voice, bool isStream) {
    float gain = static_cast<float>(voice.volume) / 100.0f;
    if (isStream)
        gain *= static_cast<float>(streamVolume) / 100.0f;
    const float balance = static_cast<float>(voice.pan) / 100.0f;
    const float sideGains[2] = {balance > 0.0f ? 1.0f - balance : 1.0f, balance < 0.0f ? 1.0f + balance : 1.0f};
    const float pitch = static_cast<float>(voice.freq) / static_cast<float>(voice.fileRate);
    for (int side = 0; side < 2; ++side) {
        alSourcef(voice.sources[side], AL_GAIN, gain * sideGains[side]);
        alSourcef(voice.sources[side], AL_PITCH, pitch);
    }
}

bool makeVoice(Voice& voice, int fileRate, int channels) {
    alGetError();
    alGenSources(2, voice.sources);
    if (alGetError() != AL_NO_ERROR) {
        voice.sources[0] = voice.sources[1] = 0;
        return false;
    }
    voice.fileRate = fileRate;
    voice.channels = channels;
    for (ALuint source : voice.sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Each channel of the buffer goes straight to the output channel of its name, unpanned.
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return true;
}

void deleteVoice(Voice& voice) { alDeleteSources(2, voice.sources); }

// Makes the source play exactly when the game wants it playing and the output is not held.
// The output mixes on its own, so a sample's play may have ended since it was last looked at:
// its stopped source is let go by the next service and never starts over. A stream's stopped
// source ran out of buffers and goes on with the ones queued since.
void sync(Voice& voice, bool isStream) {
    bool audible = voice.state == PlayState::playing && !library().outputPaused;
    ALint state = sourceState(voice);
    if (audible && state != AL_PLAYING && (isStream || state != AL_STOPPED))
        alSourcePlayv(2, voice.sources);
    else if (!audible && state == AL_PLAYING)
        alSourcePausev(2, voice.sources);
}

void fill(StreamData& stream) {
    const int channels = stream.voice.channels;
    const std::size_t chunk = static_cast<std::size_t>(stream.voice.fileRate / 2 + 1);
    stream.scratch.resize(chunk * channels);
    while (!stream.spare.empty() && !stream.drained) {
        std::size_t got = stream.file->read(stream.scratch.data(), chunk);
        if (got == 0) {
            if (stream.loop && stream.readPosition > 0 && stream.file->seek(0)) {
                stream.readPosition = 0;
                continue;
            }
            stream.drained = true;
            break;
        }
        Sides buffers = stream.spare.back();
        stream.spare.pop_back();
        fillSides(buffers, stream.scratch.data(), got, channels, stream.voice.fileRate, stream.sideScratch);
        for (int side = 0; side < 2; ++side)
            alSourceQueueBuffers(stream.voice.sources[side], 1, &buffers[side]);
        stream.queued.push_back({buffers, stream.readPosition, got});
        stream.readPosition += static_cast<std::int64_t>(got);
    }
}

// Takes every buffer off the source, which is left waiting to start. (A stopped source would
// count the buffers queued next as played, and they would be refilled unheard while output is held.)
void unqueueAll(StreamData& stream) {
    alSourceRewindv(2, stream.voice.sources);
    for (ALuint source : stream.voice.sources)
        alSourcei(source, AL_BUFFER, 0);
    for (auto& queued : stream.queued)
        stream.spare.push_back(queued.buffers);
    stream.queued.clear();
}

void moveTo(StreamData& stream, std::int64_t frame) {
    unqueueAll(stream);
    if (!stream.file->seek(frame))
        frame = stream.file->seek(0) ? 0 : stream.readPosition;
    stream.readPosition = frame;
    stream.drained = false;
}

// The frame of the file that is heard now. A source that has not started yet (all output was
// held when it was played) is at the start of its first buffer.
std::int64_t playedPosition(StreamData& stream) {
    ALint state = sourceState(stream.voice);
    if (state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL) {
        ALint offset = 0;
        alGetSourcei(stream.voice.sources[0], AL_SAMPLE_OFFSET, &offset);
        for (auto& queued : stream.queued) {
            if (static_cast<std::size_t>(offset) < queued.frames)
                return queued.start + offset;
            offset -= static_cast<ALint>(queued.frames);
        }
    }
    return stream.readPosition;
}

void pumpStream(StreamData& stream) {
    if (stream.voice.state == PlayState::stopped)
        return;
    // The output may mix between the two questions: only what both sides have played goes.
    ALint processed[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        alGetSourcei(stream.voice.sources[side], AL_BUFFERS_PROCESSED, &processed[side]);
    const ALint done = std::min(processed[0], processed[1]);
    if (done > 0) {
        std::vector<ALuint> unqueued(static_cast<std::size_t>(done));
        for (ALuint source : stream.voice.sources)
            alSourceUnqueueBuffers(source, done, unqueued.data());
        for (ALint i = 0; i < done && !stream.queued.empty(); ++i) {
            stream.spare.push_back(stream.queued.front().buffers);
            stream.queued.pop_front();
        }
    }
    fill(stream);
    if (stream.queued.empty()) {
        // Played to its end: the next play starts it again.
        stream.voice.state = PlayState::stopped;
        moveTo(stream, 0);
        return;
    }
    sync(stream.voice, true);
}

// Refills the streams and lets go of the sample plays that have ended.
void service() {
    Library& lib = library();
    if (!started())
        return;
    for (auto it = lib.channels.begin(); it != lib.channels.end();) {
        Voice& voice = it->second.voice;
        if (voice.state == PlayState::playing && !lib.outputPaused && sourceState(voice) == AL_STOPPED) {
            deleteVoice(voice);
            it = lib.channels.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [handle, stream] : lib.streams)
        pumpStream(stream);
}

void stopChannel(DWORD handle) {
    Library& lib = library();
    auto found = lib.channels.find(handle);
    deleteVoice(found->second.voice);
    lib.channels.erase(found);
}

void freeStream(StreamData& stream) {
    alSourceStopv(2, stream.voice.sources);
    for (ALuint source : stream.voice.sources)
        alSourcei(source, AL_BUFFER, 0);
    deleteVoice(stream.voice);
    for (auto& queued : stream.queued)
        stream.spare.push_back(queued.buffers);
    for (Sides& buffers : stream.spare)
        alDeleteBuffers(2, buffers.data());
}

// The voice of a channel or stream handle, or null.
Voice* voiceOf(DWORD handle, bool* isStream = nullptr) {
    Library& lib = library();
    if (auto channel = lib.channels.find(handle); channel != lib.channels.end()) {
        if (isStream)
            *isStream = false;
        return &channel->second.voice;
    }
    if (auto stream = lib.streams.find(handle); stream != lib.streams.end()) {
        if (isStream)
            *isStream = true;
        return &stream->second.voice;
    }
    return nullptr;
}

// The voices a pause, resume or stop acts on: a channel's or stream's own, or every play of a sample.
std::vector<DWORD> handlesFor(DWORD handle) {
    Library& lib = library();
    if (lib.samples.count(handle)) {
        std::vector<DWORD> plays;
        for (auto& [channel, data] : lib.channels)
            if (data.sample == handle)
                plays.push_back(channel);
        return plays;
    }
    if (voiceOf(handle))
        return {handle};
    return {};
}

}  // namespace

BOOL BASS_Init(int device, DWORD freq, DWORD, HWND, const void*) {
    Library& lib = library();
    if (device != 1 || started() || freq < 1000 || freq > 192000 || platform::testing::takeFailure("BASS_Init"))
        return FALSE;
    ALCdevice* output = platform::audio::acquireOutputDevice();
    if (!output)
        return FALSE;
    const ALCint rate = static_cast<ALCint>(freq);
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    const ALCint deviceAttributes[] = {ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(
        output, platform::audio::outputIsLoopback() ? loopbackAttributes : deviceAttributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        platform::audio::releaseOutputDevice();
        return FALSE;
    }
    alDistanceModel(AL_NONE);
    lib.device = output;
    lib.context = context;
    lib.outputPaused = false;
    // The program may end without freeing the library (the game quits from its message pump):
    // the sounds and the context are then given back when the process ends, before the device
    // is closed.
    static const bool freedAtExit = std::atexit([] { BASS_Free(); }) == 0;
    (void)freedAtExit;
    return TRUE;
}

BOOL BASS_Free() {
    Library& lib = library();
    if (!started())
        return FALSE;
    for (auto& [handle, stream] : lib.streams)
        freeStream(stream);
    for (auto& [handle, channel] : lib.channels)
        deleteVoice(channel.voice);
    for (auto& [handle, sample] : lib.samples)
        alDeleteBuffers(2, sample.buffers.data());
    lib.streams.clear();
    lib.channels.clear();
    lib.samples.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(lib.context);
    lib.context = nullptr;
    lib.device = nullptr;
    platform::audio::releaseOutputDevice();
    return TRUE;
}

BOOL BASS_SetDevice(DWORD device) {
    service();
    return fromBool(device == 1 && started());
}

DWORD BASS_SetConfig(DWORD option, DWORD value) {
    if (option != BASS_CONFIG_GVOL_STREAM || value > 100)
        return static_cast<DWORD>(-1);
    streamVolume = value;
    if (started())
        for (auto& [handle, stream] : library().streams)
            applyAttributes(stream.voice, true);
    return streamVolume;
}

BOOL BASS_Start() {
    Library& lib = library();
    if (!started())
        return FALSE;
    lib.outputPaused = false;
    for (auto& [handle, channel] : lib.channels)
        sync(channel.voice, false);
    service();
    return TRUE;
}

BOOL BASS_Pause() {
    Library& lib = library();
    if (!started())
        return FALSE;
    service();
    lib.outputPaused = true;
    for (auto& [handle, channel] : lib.channels)
        sync(channel.voice, false);
    for (auto& [handle, stream] : lib.streams)
        sync(stream.voice, true);
    return TRUE;
}

BOOL BASS_Update() {
    service();
    return fromBool(started());
}

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
    service();
    if (!started() || mem || offset != 0 || length != 0 || max < 1 || max > 65535 || (flags & ~BASS_SAMPLE_LOOP))
        return 0;
    auto sound = SoundFile::open(static_cast<const char*>(file));
    if (!sound)
        return 0;
    std::vector<std::int16_t> pcm = sound->readAll();
    // The buffer's size in bytes must fit the sound output's int (and the record's length).
    if (pcm.empty() || pcm.size() > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max()) / sizeof(std::int16_t))
        return 0;
    SampleData sample;
    sample.rate = sound->rate();
    sample.channels = sound->channels();
    const std::size_t frames = pcm.size() / static_cast<std::size_t>(sample.channels);
    // Each side holds every frame as two channels.
    if (frames > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max()) / (2 * sizeof(std::int16_t)))
        return 0;
    alGetError();
    alGenBuffers(2, sample.buffers.data());
    std::vector<std::int16_t> scratch;
    fillSides(sample.buffers, pcm.data(), frames, sample.channels, sample.rate, scratch);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(2, sample.buffers.data());
        return 0;
    }
    sample.info.freq = static_cast<DWORD>(sample.rate);
    sample.info.volume = 100;
    sample.info.pan = 0;
    sample.info.flags = flags;
    sample.info.length = static_cast<DWORD>(pcm.size() * sizeof(std::int16_t));
    sample.info.max = max;
    HSAMPLE handle = newHandle();
    library().samples.emplace(handle, sample);
    return handle;
}

BOOL BASS_SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info) {
    service();
    auto found = library().samples.find(handle);
    if (found == library().samples.end() || !info)
        return FALSE;
    *info = found->second.info;
    return TRUE;
}

BOOL BASS_SampleSetInfo(HSAMPLE handle, const BASS_SAMPLE* info) {
    service();
    auto found = library().samples.find(handle);
    if (found == library().samples.end() || !info || info->freq < static_cast<DWORD>(platform::audio::lowestRate) ||
        info->freq > static_cast<DWORD>(platform::audio::highestRate) || info->volume > 100 ||
        info->pan < -100 || info->pan > 100 || info->max < 1 || info->max > 65535 || (info->flags & ~BASS_SAMPLE_LOOP))
        return FALSE;
    // The length belongs to the loaded sound and stays as it is.
    DWORD length = found->second.info.length;
    found->second.info = *info;
    found->second.info.length = length;
    return TRUE;
}

HCHANNEL BASS_SamplePlay(HSAMPLE handle) {
    service();
    Library& lib = library();
    auto found = lib.samples.find(handle);
    if (found == lib.samples.end())
        return 0;
    const SampleData& sample = found->second;
    DWORD playing = 0;
    for (auto& [channel, data] : lib.channels)
        playing += data.sample == handle ? 1 : 0;
    if (playing >= sample.info.max)
        return 0;
    ChannelData channel;
    channel.sample = handle;
    if (!makeVoice(channel.voice, sample.rate, sample.channels))
        return 0;
    channel.voice.freq = sample.info.freq;
    channel.voice.volume = sample.info.volume;
    channel.voice.pan = sample.info.pan;
    for (int side = 0; side < 2; ++side) {
        alSourcei(channel.voice.sources[side], AL_BUFFER, static_cast<ALint>(sample.buffers[side]));
        alSourcei(channel.voice.sources[side], AL_LOOPING, (sample.info.flags & BASS_SAMPLE_LOOP) ? AL_TRUE : AL_FALSE);
    }
    applyAttributes(channel.voice, false);
    channel.voice.state = PlayState::playing;
    HCHANNEL play = newHandle();
    sync(lib.channels.emplace(play, channel).first->second.voice, false);
    return play;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
    service();
    if (!started() || mem || offset != 0 || length != 0 || (flags & ~BASS_SAMPLE_LOOP))
        return 0;
    StreamData stream;
    stream.file = SoundFile::open(static_cast<const char*>(file));
    if (!stream.file)
        return 0;
    std::int16_t probe[2];
    if (stream.file->read(probe, 1) == 0 || !stream.file->seek(0))
        return 0;
    if (!makeVoice(stream.voice, stream.file->rate(), stream.file->channels()))
        return 0;
    stream.spare.resize(streamBuffers);
    for (Sides& buffers : stream.spare)
        alGenBuffers(2, buffers.data());
    stream.loop = (flags & BASS_SAMPLE_LOOP) != 0;
    stream.voice.freq = static_cast<DWORD>(stream.voice.fileRate);
    applyAttributes(stream.voice, true);
    HSTREAM handle = newHandle();
    library().streams.emplace(handle, std::move(stream));
    return handle;
}

BOOL BASS_StreamPlay(HSTREAM handle, BOOL flush, DWORD flags) {
    service();
    auto found = library().streams.find(handle);
    if (found == library().streams.end())
        return FALSE;
    StreamData& stream = found->second;
    stream.loop = (flags & BASS_SAMPLE_LOOP) != 0;
    stream.drained = false;
    if (flush)
        moveTo(stream, 0);
    stream.voice.state = PlayState::playing;
    pumpStream(stream);
    return TRUE;
}

BOOL BASS_StreamFree(HSTREAM handle) {
    service();
    auto found = library().streams.find(handle);
    if (found == library().streams.end())
        return FALSE;
    freeStream(found->second);
    library().streams.erase(found);
    return TRUE;
}

BOOL BASS_ChannelPause(DWORD handle) {
    service();
    bool paused = false;
    for (DWORD each : handlesFor(handle)) {
        Voice* voice = voiceOf(each);
        if (voice->state != PlayState::playing)
            continue;
        voice->state = PlayState::paused;
        alSourcePausev(2, voice->sources);
        paused = true;
    }
    return fromBool(paused);
}

BOOL BASS_ChannelResume(DWORD handle) {
    service();
    bool resumed = false;
    for (DWORD each : handlesFor(handle)) {
        bool isStream = false;
        Voice* voice = voiceOf(each, &isStream);
        if (voice->state != PlayState::paused)
            continue;
        voice->state = PlayState::playing;
        sync(*voice, isStream);
        resumed = true;
    }
    return fromBool(resumed);
}

BOOL BASS_ChannelStop(DWORD handle) {
    service();
    Library& lib = library();
    std::vector<DWORD> handles = handlesFor(handle);
    if (handles.empty() && !lib.samples.count(handle))
        return FALSE;
    for (DWORD each : handles) {
        if (auto stream = lib.streams.find(each); stream != lib.streams.end()) {
            // A stopped stream plays on from here (the buffered sound not yet heard is dropped).
            std::int64_t position = playedPosition(stream->second);
            moveTo(stream->second, position);
            stream->second.voice.state = PlayState::stopped;
        } else {
            stopChannel(each);
        }
    }
    return TRUE;
}

BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan) {
    service();
    Voice* voice = voiceOf(handle);
    if (!voice)
        return FALSE;
    if (freq)
        *freq = voice->freq;
    if (volume)
        *volume = voice->volume;
    if (pan)
        *pan = voice->pan;
    return TRUE;
}

BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
    service();
    bool isStream = false;
    Voice* voice = voiceOf(handle, &isStream);
    if (!voice ||
        (freq != -1 && freq != 0 && (freq < platform::audio::lowestRate || freq > platform::audio::highestRate)) ||
        volume < -1 || volume > 100 ||
        pan < -101 || pan > 100)
        return FALSE;
    if (freq == 0)
        voice->freq = static_cast<DWORD>(voice->fileRate);
    else if (freq > 0)
        voice->freq = static_cast<DWORD>(freq);
    if (volume >= 0)
        voice->volume = static_cast<DWORD>(volume);
    if (pan >= -100)
        voice->pan = pan;
    applyAttributes(*voice, isStream);
    return TRUE;
}

namespace platform::testing {

std::vector<float> renderAudio(std::size_t frames) {
    Library& lib = library();
    if (!started() || !platform::audio::outputIsLoopback())
        return {};
    std::vector<float> out(frames * 2);
    // In small steps, refilling the streams between them as the game's frames would.
    const std::size_t step = 256;
    for (std::size_t done = 0; done < frames; done += step) {
        service();
        std::size_t count = std::min(step, frames - done);
        alcRenderSamplesSOFT(lib.device, out.data() + done * 2, static_cast<ALCsizei>(count));
    }
    return out;
}

}  // namespace platform::testing

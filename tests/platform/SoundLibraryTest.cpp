// The sound library on the loopback output: what a test hears is what the player would.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bass.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Checks the sound library by ear: each test writes a small sound file, loads it as a sample or a
// stream, plays it and measures the frames that the loopback output renders. Rendering is also
// what moves playback on, so every listen call uses up sound, and its length and order matter even
// where the result is dropped. The fixture starts the library before each test and frees it
// afterwards, and the helpers write their files at the one rate below. The last test does without
// the fixture, because it needs the library not started.
constexpr int rate = 44100;

// A constant level: what comes out shows the gain and the pan exactly.
std::vector<std::int16_t> level(int frames, std::int16_t value) { return std::vector<std::int16_t>(frames, value); }

// A stereo file whose left channel counts its frames, so the output tells where in the file it plays.
std::vector<std::int16_t> countingFrames(int frames) {
    std::vector<std::int16_t> samples;
    // The frame number is stored as a 16-bit sample, so a file may hold at most 32768 frames
    // before the count turns negative. The right channel stays at zero, which leaves that ear free
    // for a second sound.
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(i));
        samples.push_back(0);
    }
    return samples;
}

struct Heard {
    // Interleaved stereo, so output frame 3 is at index 6 for the left ear and index 7 for the
    // right. The accessors don't check the range.
    std::vector<float> frames;

    float left(std::size_t frame) const { return frames[frame * 2]; }
    float right(std::size_t frame) const { return frames[frame * 2 + 1]; }
    std::size_t size() const { return frames.size() / 2; }
    // The file frame a counting file plays at this output frame.
    long counted(std::size_t frame) const { return std::lround(left(frame) * 32768.0f); }
    // Counts the frames that sound and not the span they cover, so gaps don't show. A counting
    // file at full volume is taken for silence up to frame 327, as 327 / 32768 is just below 0.01.
    std::size_t sounding() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < size(); ++i)
            count += std::fabs(left(i)) + std::fabs(right(i)) > 0.01f ? 1 : 0;
        return count;
    }
};

// Renders the next stretch of output and moves everything that plays on by as many frames. Without
// a started library the result is empty, and reading a frame from it would run past the end.
Heard listen(std::size_t frames) { return Heard{platform::testing::renderAudio(frames)}; }

class SoundLibraryTest : public ScratchTest {
protected:
    // A fatal assertion can't be used in a constructor, so the result is kept in a field and each
    // test asserts it first.
    SoundLibraryTest() {
        started = BASS_Init(1, rate, 0, nullptr, nullptr);
        // The stream volume is global to the library and one test takes it down to 0, so every
        // test begins by setting it to full.
        BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    }
    // BASS_Init returns FALSE while the library is already started, so the library has to be freed
    // for the next test's start to work.
    ~SoundLibraryTest() override { BASS_Free(); }

    // Writes the interleaved samples to a file and loads it, giving 0 if the load fails. With two
    // channels the vector holds half as many frames as values. The 65535 comes back as `max` in
    // the sample's record.
    HSAMPLE sample(const std::string& file, std::vector<std::int16_t> samples, int channels = 1, DWORD flags = 0) {
        platform::testing::writeWaveFile(file, rate, channels, samples);
        return BASS_SampleLoad(FALSE, file.c_str(), 0, 0, 65535, flags);
    }

    // Does the same for a stream. The data written is always a wave file, whatever the extension,
    // so a test that asks for an .ogg name also shows that the content decides how it is read.
    HSTREAM stream(const std::string& file, std::vector<std::int16_t> samples, int channels, DWORD flags = 0) {
        platform::testing::writeWaveFile(file, rate, channels, samples);
        return BASS_StreamCreateFile(FALSE, file.c_str(), 0, 0, flags);
    }

    BOOL started;
};

// Reads the whole record, changes the given fields and writes it back, so the other fields
// survive. A `freq` of 0 keeps the rate the sample has now. A failed assertion leaves only this
// helper, and the calling test runs on.
void setDefaults(HSAMPLE handle, DWORD volume, int pan, DWORD freq = 0) {
    BASS_SAMPLE info{};
    ASSERT_TRUE(BASS_SampleGetInfo(handle, &info));
    info.volume = volume;
    info.pan = pan;
    if (freq)
        info.freq = freq;
    ASSERT_TRUE(BASS_SampleSetInfo(handle, &info));
}

TEST_F(SoundLibraryTest, VolumeScalesTheSampleLinearly) {
    ASSERT_TRUE(started);
    HSAMPLE moo = sample("sounds\\moo.wav", level(4000, 16384));
    ASSERT_NE(moo, 0u);
    BASS_SamplePlay(moo);
    // The level at full volume is measured here and the softer plays are compared with it, so the
    // test checks proportion only.
    float full = listen(1000).left(500);
    ASSERT_GT(full, 0.2f);
    // The sound lasts 4000 frames and 1000 are gone, so this plays it out. Otherwise its tail
    // would be mixed into the next play.
    listen(4000);

    for (DWORD volume : {50u, 10u, 0u}) {
        setDefaults(moo, volume, 0);
        ASSERT_NE(BASS_SamplePlay(moo), 0u);
        Heard heard = listen(1000);
        // With `full` at 0.5, volume 50 gives 0.25, volume 10 gives 0.05 and volume 0 gives
        // silence.
        EXPECT_NEAR(heard.left(500), full * volume / 100.0f, 1e-4) << "volume " << volume;
        EXPECT_NEAR(heard.right(500), heard.left(500), 1e-6);
        listen(4000);
    }
}

TEST_F(SoundLibraryTest, PanIsABalanceForMonoAndStereoAlike) {
    ASSERT_TRUE(started);
    // Mono at half scale; stereo at half scale on the left and a quarter on the right.
    std::vector<std::int16_t> twoLevels;
    for (int i = 0; i < 20000; ++i) {
        twoLevels.push_back(16384);
        twoLevels.push_back(8192);
    }
    // The files are written and loaded while this array is initialised, and the handles are
    // checked in the loop below.
    struct Sound {
        const char* name;
        HSAMPLE sample;
        HSTREAM stream;
        float left, right;  // what each ear hears centred
    } sounds[] = {
        {"mono", sample("sounds\\bark.wav", level(20000, 16384)), stream("music\\bark.wav", level(20000, 16384), 1),
         0.5f, 0.5f},
        {"stereo", sample("sounds\\hen.wav", twoLevels, 2), stream("music\\hen.wav", twoLevels, 2), 0.5f, 0.25f},
    };
    // Centred both sides play at the sound's own level; panned, the far side falls in a straight line.
    struct Case {
        int pan;
        // Factors on the centred levels. At pan -20 the left keeps 1 and the right falls to 0.8,
        // so the stereo sound's right ear goes from 0.25 to 0.2.
        float left, right;
    } cases[] = {{0, 1, 1}, {-100, 1, 0}, {-50, 1, 0.5f}, {-20, 1, 0.8f}, {50, 0.5f, 1}, {100, 0, 1}};
    for (const Sound& sound : sounds) {
        ASSERT_NE(sound.sample, 0u) << sound.name;
        ASSERT_NE(sound.stream, 0u) << sound.name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sound.name) + " at pan " + std::to_string(c.pan));
            setDefaults(sound.sample, 100, c.pan);
            HCHANNEL play = BASS_SamplePlay(sound.sample);
            Heard fromSample = listen(1000);
            // The sample lasts far longer than the 1000 frames heard, so it is stopped by the
            // handle of its play before the stream sounds alone.
            BASS_ChannelStop(play);
            // The -1 for rate and for volume leaves each as it is, so only the pan changes.
            ASSERT_TRUE(BASS_ChannelSetAttributes(sound.stream, -1, -1, c.pan));
            BASS_StreamPlay(sound.stream, TRUE, 0);
            Heard fromStream = listen(1000);
            BASS_ChannelStop(sound.stream);
            for (const Heard* heard : {&fromSample, &fromStream}) {
                // Read near the end of the stretch, so that a gain still gliding at the start has
                // had time to settle.
                EXPECT_NEAR(heard->left(900), sound.left * c.left, 1e-6);
                EXPECT_NEAR(heard->right(900), sound.right * c.right, 1e-6);
            }
        }
    }
}

TEST_F(SoundLibraryTest, FrequencySetsThePitch) {
    ASSERT_TRUE(started);
    // A tenth of a second: played at twice its rate it lasts half as long.
    HSAMPLE oink = sample("sounds\\oink.wav", level(4410, 16384));
    // The expected length is 4410 frames times the file's rate over the rate played: at 88200 that
    // is 2205, at 22050 it is 8820.
    struct Case {
        DWORD freq;
        std::size_t frames;
    } cases[] = {{rate, 4410}, {rate * 2, 2205}, {rate / 2, 8820}};
    for (const Case& c : cases) {
        setDefaults(oink, 100, 0, c.freq);
        BASS_SamplePlay(oink);
        // 12000 frames outlast even the slowest play, so each case ends in silence before the next
        // begins. A few frames of difference are allowed at the sound's edges.
        EXPECT_NEAR(static_cast<double>(listen(12000).sounding()), static_cast<double>(c.frames), 4.0)
            << "freq " << c.freq;
    }

    // The music's rate is read and set on the stream itself.
    HSTREAM music = stream("music\\tune.ogg", level(4410, 16384), 1);
    DWORD freq = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(music, &freq, nullptr, nullptr));
    EXPECT_EQ(freq, static_cast<DWORD>(rate));
    // Only the rate is set: -1 leaves the volume and -101, just below the lowest pan, leaves the
    // pan.
    ASSERT_TRUE(BASS_ChannelSetAttributes(music, rate * 2, -1, -101));
    BASS_StreamPlay(music, TRUE, 0);
    EXPECT_NEAR(static_cast<double>(listen(12000).sounding()), 2205.0, 4.0);
    DWORD volume = 0;
    // Starts at a value the stream doesn't have, so that reading 0 below proves the call wrote it.
    int pan = 7;
    BASS_ChannelGetAttributes(music, &freq, &volume, &pan);
    EXPECT_EQ(freq, static_cast<DWORD>(rate * 2));
    EXPECT_EQ(volume, 100u);
    EXPECT_EQ(pan, 0);
}

TEST_F(SoundLibraryTest, OutOfRangeAttributesChangeNothing) {
    ASSERT_TRUE(started);
    HSTREAM music = stream("music\\tune.wav", level(100, 100), 1);
    ASSERT_TRUE(BASS_ChannelSetAttributes(music, 30000, 40, -20));
    // Each row has a single bad value, just outside its range: 99 and 100001 for the rate, 101 and
    // -2 for the volume, 101 and -102 for the pan. The last row pairs a bad pan with a rate of 0,
    // which is valid alone, so a call that applied its good half before refusing would show in the
    // rate read back.
    for (auto [freq, volume, pan] : {std::tuple{99, -1, -101}, {100001, -1, -101}, {-1, 101, -101}, {-1, -1, 101},
                                     {-1, -2, -101}, {0, -1, -102}}) {
        EXPECT_FALSE(BASS_ChannelSetAttributes(music, freq, volume, pan)) << freq << " " << volume << " " << pan;
    }
    DWORD freq = 0, volume = 0;
    int pan = 0;
    BASS_ChannelGetAttributes(music, &freq, &volume, &pan);
    EXPECT_EQ(freq, 30000u);
    EXPECT_EQ(volume, 40u);
    EXPECT_EQ(pan, -20);
    // A rate of 0 puts the stream back to the rate of its file.
    ASSERT_TRUE(BASS_ChannelSetAttributes(music, 0, -1, -101));
    BASS_ChannelGetAttributes(music, &freq, nullptr, nullptr);
    EXPECT_EQ(freq, static_cast<DWORD>(rate));
}

TEST_F(SoundLibraryTest, StreamStopsInPlaceAndRestartsFromTheStart) {
    ASSERT_TRUE(started);
    HSTREAM music = stream("music\\barnyard.wav", countingFrames(30000), 2);
    ASSERT_NE(music, 0u);
    ASSERT_TRUE(BASS_StreamPlay(music, FALSE, 0));
    Heard first = listen(10000);
    EXPECT_EQ(first.counted(0), 0);
    EXPECT_EQ(first.counted(9999), 9999);

    ASSERT_TRUE(BASS_ChannelStop(music));
    // Output rendered while the stream is stopped must not move its position: frames 0 to 9999
    // were heard, so it goes on at 10000.
    EXPECT_EQ(listen(1000).sounding(), 0u);
    BASS_StreamPlay(music, FALSE, 0);
    EXPECT_EQ(listen(10).counted(0), 10000) << "play without restart goes on where it stopped";

    BASS_StreamPlay(music, TRUE, 0);
    EXPECT_EQ(listen(10).counted(5), 5) << "restart plays from the start";
}

TEST_F(SoundLibraryTest, LoopingStreamWrapsAndOtherStreamsEnd) {
    ASSERT_TRUE(started);
    HSTREAM looped = stream("music\\loop.wav", countingFrames(3000), 2, BASS_SAMPLE_LOOP);
    BASS_StreamPlay(looped, FALSE, BASS_SAMPLE_LOOP);
    Heard heard = listen(20000);
    EXPECT_EQ(heard.counted(2999), 2999);
    EXPECT_EQ(heard.counted(3000), 0);
    // Six full rounds take 18000 frames, which leaves the seventh at file frame 1999.
    EXPECT_EQ(heard.counted(19999), 19999 % 3000);
    BASS_ChannelStop(looped);

    HSTREAM once = stream("music\\once.wav", countingFrames(3000), 2);
    BASS_StreamPlay(once, FALSE, 0);
    Heard ended = listen(20000);
    EXPECT_EQ(ended.counted(2999), 2999);
    // Frame 3000 is the first after the file's last one, so a repeat or a leftover buffer would
    // show at once.
    for (std::size_t frame : {3000u, 10000u, 19999u})
        EXPECT_EQ(ended.left(frame), 0.0f);
    // Played to its end, it starts again when played once more.
    BASS_StreamPlay(once, FALSE, 0);
    // Unlike a stopped stream, one that ran out begins again without the restart flag. Frame 3 is
    // read because frame 0 holds a zero, which silence would give too.
    EXPECT_EQ(listen(10).counted(3), 3);
}

TEST_F(SoundLibraryTest, StreamVolumeLeavesSamplesAlone) {
    ASSERT_TRUE(started);
    HSTREAM music = stream("music\\loud.wav", level(20000, 16384), 1, BASS_SAMPLE_LOOP);
    HSAMPLE cluck = sample("sounds\\cluck.wav", level(20000, 16384));
    BASS_StreamPlay(music, TRUE, BASS_SAMPLE_LOOP);
    float full = listen(100).left(50);
    ASSERT_GT(full, 0.2f);
    // A playing sound glides to its new volume within a few hundred frames.
    EXPECT_EQ(BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 50), 50u);
    // Only the last of the 1000 frames is read, when the glide is over: 0.5 at full volume becomes
    // 0.25.
    EXPECT_NEAR(listen(1000).left(999), full / 2, 1e-4);
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 0);
    EXPECT_EQ(listen(1000).left(999), 0.0f);
    // The music is silent by now, so what is heard is the sample alone. Both files hold the same
    // level, so it must match what the music gave at full volume.
    BASS_SamplePlay(cluck);
    EXPECT_NEAR(listen(100).left(50), full, 1e-4);
    // A volume above 100 is refused, and the refusal is reported as -1.
    EXPECT_EQ(BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 101), static_cast<DWORD>(-1));
}

TEST_F(SoundLibraryTest, PauseHoldsEverythingUntilStart) {
    ASSERT_TRUE(started);
    HSTREAM music = stream("music\\count.wav", countingFrames(30000), 2);
    HSAMPLE baa = sample("sounds\\baa.wav", level(20000, 16384), 1);
    BASS_StreamPlay(music, FALSE, 0);
    // Plays file frames 0 to 999, so the music has to go on at 1000 after the pause.
    listen(1000);
    ASSERT_TRUE(BASS_Pause());
    BASS_SamplePlay(baa);
    EXPECT_EQ(listen(5000).sounding(), 0u);
    ASSERT_TRUE(BASS_Start());
    Heard heard = listen(100);
    // The centred sample is heard equally in both ears, the counting music in the left only.
    EXPECT_GT(heard.right(0), 0.1f) << "the sample played during the pause starts with the output";
    // The right ear holds the sample alone, so taking it from the left leaves the music's own
    // count.
    EXPECT_EQ(std::lround((heard.left(0) - heard.right(0)) * 32768.0f), 1000) << "the music goes on where it was held";
}

TEST_F(SoundLibraryTest, StreamStoppedBeforeItWasHeardKeepsItsStart) {
    ASSERT_TRUE(started);
    // Played and stopped while all output is held: nothing of it was heard, so nothing is skipped.
    HSTREAM music = stream("music\\count.wav", countingFrames(30000), 2);
    ASSERT_TRUE(BASS_Pause());
    BASS_StreamPlay(music, FALSE, 0);
    BASS_ChannelStop(music);
    ASSERT_TRUE(BASS_Start());
    BASS_StreamPlay(music, FALSE, 0);
    Heard heard = listen(100);
    // Frame 1 is checked because frame 0 counts as 0 even in silence. A stream that had lost its
    // start would show a higher number.
    EXPECT_EQ(heard.counted(1), 1);
    EXPECT_EQ(heard.counted(99), 99);

    // Restarted while held, through many frames of the game, it waits at its start.
    ASSERT_TRUE(BASS_Pause());
    BASS_StreamPlay(music, TRUE, 0);
    // The library's update runs while the output is held, and must not use up any of the stream.
    for (int frame = 0; frame < 10; ++frame)
        BASS_Update();
    ASSERT_TRUE(BASS_Start());
    heard = listen(100);
    EXPECT_EQ(heard.counted(1), 1);
    EXPECT_EQ(heard.counted(99), 99);
}

TEST_F(SoundLibraryTest, SamplePauseAndResumeActOnEveryPlay) {
    ASSERT_TRUE(started);
    HSAMPLE trough = sample("sounds\\slop.wav", level(20000, 16384));
    BASS_SamplePlay(trough);
    BASS_SamplePlay(trough);
    // Two plays of one sample sound together, and their joint level is the measure for the resume
    // below: if only one came back, the level would fall short.
    float both = listen(100).left(50);
    // Given the sample's handle and not that of one play, the call acts on both plays. It returns
    // FALSE once there is nothing left for it to act on.
    EXPECT_TRUE(BASS_ChannelPause(trough));
    EXPECT_EQ(listen(100).sounding(), 0u);
    EXPECT_FALSE(BASS_ChannelPause(trough)) << "nothing left playing";
    EXPECT_TRUE(BASS_ChannelResume(trough));
    EXPECT_NEAR(listen(100).left(50), both, 1e-4);
    EXPECT_FALSE(BASS_ChannelResume(trough));
}

TEST_F(SoundLibraryTest, EndedPlaysGiveTheirVoicesBack) {
    ASSERT_TRUE(started);
    // Far more plays than the mixer has voices, one after another, as clicks and barks come.
    HSAMPLE click = sample("sounds\\click.wav", level(50, 16384));
    // Each click lasts 50 frames and 64 are rendered, so it has ended before the next begins. If
    // ended plays kept their voices, a later play would return 0.
    for (int i = 0; i < 600; ++i) {
        ASSERT_NE(BASS_SamplePlay(click), 0u) << "play " << i;
        listen(64);
    }
}

TEST_F(SoundLibraryTest, LoadFailuresAndUnsupportedCallsReturnZero) {
    ASSERT_TRUE(started);
    ScratchDirectory& files = scratch;
    files.write("sounds/broken.wav", "RIFF this is no sound");
    EXPECT_EQ(BASS_SampleLoad(FALSE, "sounds\\missing.wav", 0, 0, 65535, 0), 0u);
    EXPECT_EQ(BASS_SampleLoad(FALSE, "sounds\\broken.wav", 0, 0, 65535, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, "music\\missing.ogg", 0, 0, 0), 0u);
    // A damaged header's rate would size the stream's buffers.
    platform::testing::writeWaveFile("music\\damaged.wav", 40000000, 1, level(10, 1));
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, "music\\damaged.wav", 0, 0, 0), 0u);
    HSAMPLE ok = sample("sounds\\ok.wav", level(10, 1));
    EXPECT_NE(ok, 0u);
    // The same file has just loaded, so the failure here comes from the first argument alone, and
    // in the next check from the flag alone.
    EXPECT_EQ(BASS_SampleLoad(TRUE, "sounds\\ok.wav", 0, 0, 65535, 0), 0u);
    EXPECT_EQ(BASS_SampleLoad(FALSE, "sounds\\ok.wav", 0, 0, 65535, 0x20000), 0u);
    EXPECT_FALSE(BASS_Init(1, rate, 0, nullptr, nullptr)) << "already started";
    // Mixed case on disk is found through a backslashed name.
    platform::testing::writeWaveFile("Sounds/Moo.WAV", rate, 1, level(10, 1));
    EXPECT_NE(BASS_SampleLoad(FALSE, "sounds\\moo.wav", 0, 0, 65535, 0), 0u);
}

TEST_F(SoundLibraryTest, RatesOutsideWhatCanBePlayedFailTheLoad) {
    ASSERT_TRUE(started);
    struct Case {
        int rate;
        // The limits themselves, 100 and 100000, still load, and one step beyond either fails.
        // Samples and streams keep to the same range.
        bool loads;
    } cases[] = {{50, false}, {99, false}, {100, true}, {100000, true}, {100001, false}, {192000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        platform::testing::writeWaveFile("sounds\\rate.wav", c.rate, 1, level(2000, 16384));
        HSAMPLE loaded = BASS_SampleLoad(FALSE, "sounds\\rate.wav", 0, 0, 65535, 0);
        HSTREAM streamed = BASS_StreamCreateFile(FALSE, "sounds\\rate.wav", 0, 0, 0);
        EXPECT_EQ(loaded != 0, c.loads);
        EXPECT_EQ(streamed != 0, c.loads);
        if (!c.loads)
            continue;
        // What loads takes its volume, and plays at its own rate again.
        setDefaults(loaded, 25, 0);
        // The rate of 0 asks for the file's own rate, and the pan is left alone.
        EXPECT_TRUE(BASS_ChannelSetAttributes(streamed, 0, 25, -101));
        BASS_SAMPLE info{};
        BASS_SampleGetInfo(loaded, &info);
        EXPECT_EQ(info.volume, 25u);
        EXPECT_EQ(info.freq, static_cast<DWORD>(c.rate));
        // The next round writes over the same file, so the stream on it is freed first.
        BASS_StreamFree(streamed);
    }
}

TEST_F(SoundLibraryTest, MoreThanTwoChannelsAreMixedDownToStereo) {
    ASSERT_TRUE(started);
    // 5.1 in the usual WAV order: front left and right, centre, bass, back left and right.
    const std::int16_t frame[6] = {8192, 0, 4096, 16384, 0, 2048};
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 4000; ++i)
        samples.insert(samples.end(), frame, frame + 6);
    HSAMPLE surround = sample("sounds\\surround.wav", samples, 6);
    ASSERT_NE(surround, 0u);
    HSTREAM music = stream("music\\surround.wav", samples, 6);
    ASSERT_NE(music, 0u);
    // Each side takes its own channels, both take the centre at -3 dB, neither the bass.
    const float left = (8192 + std::lround(4096 * 0.70710678)) / 32768.0f;
    const float right = (std::lround(4096 * 0.70710678) + 2048) / 32768.0f;
    BASS_SamplePlay(surround);
    Heard fromSample = listen(1000);
    // Plays out the 4000-frame sample, so that the stream is heard alone.
    listen(4000);
    BASS_StreamPlay(music, TRUE, 0);
    Heard fromStream = listen(1000);
    for (const Heard* heard : {&fromSample, &fromStream}) {
        EXPECT_NEAR(heard->left(500), left, 1e-6);
        EXPECT_NEAR(heard->right(500), right, 1e-6);
    }
}

TEST_F(SoundLibraryTest, SampleRecordKeepsWhatIsWrittenBack) {
    ASSERT_TRUE(started);
    HSAMPLE loop = sample("sounds\\wind.wav", level(100, 5), 2, BASS_SAMPLE_LOOP);
    BASS_SAMPLE info{};
    ASSERT_TRUE(BASS_SampleGetInfo(loop, &info));
    EXPECT_EQ(info.freq, static_cast<DWORD>(rate));
    EXPECT_EQ(info.volume, 100u);
    EXPECT_EQ(info.pan, 0);
    EXPECT_EQ(info.flags, BASS_SAMPLE_LOOP);
    // The length is in bytes: 100 values of 16 bits make 200, which as stereo is 50 frames.
    EXPECT_EQ(info.length, 100u * 2);
    EXPECT_EQ(info.max, 65535u);
    info.priority = 7;
    info.mindist = 2.5f;
    // Of the three fields changed, this one must not stick, since it describes the loaded data and
    // isn't a setting.
    info.length = 1;
    ASSERT_TRUE(BASS_SampleSetInfo(loop, &info));
    BASS_SAMPLE again{};
    BASS_SampleGetInfo(loop, &again);
    EXPECT_EQ(again.priority, 7u);
    EXPECT_EQ(again.mindist, 2.5f);
    EXPECT_EQ(again.length, 100u * 2) << "the length is the sound's own";
    info.volume = 101;
    EXPECT_FALSE(BASS_SampleSetInfo(loop, &info));
}

TEST_F(SoundLibraryTest, LoopedSampleKeepsPlaying) {
    ASSERT_TRUE(started);
    HSAMPLE wind = sample("sounds\\wind.wav", level(100, 16384), 1, BASS_SAMPLE_LOOP);
    BASS_SamplePlay(wind);
    // The 100-frame sound goes round 50 times, and a gap at any seam would lower the count.
    EXPECT_EQ(listen(5000).sounding(), 5000u);
    ASSERT_TRUE(BASS_ChannelStop(wind));
    EXPECT_EQ(listen(500).sounding(), 0u);
}

TEST_F(SoundLibraryTest, Mp3WithoutLengthPlaysToItsEnd) {
    ASSERT_TRUE(started);
    // Loud noise first (large frames), then a quiet tone (small ones): a length guessed from
    // the first frames falls far short of the three seconds.
    std::vector<std::int16_t> samples;
    std::uint32_t noise = 1;
    for (int i = 0; i < rate * 3; ++i) {
        // A fixed seed and a wrapping unsigned multiplication give the same noise on every run.
        noise = noise * 1664525u + 1013904223u;
        // The shift leaves 0 to 32767, so the noise lies between -16384 and 16383, about half
        // scale.
        samples.push_back(i < rate / 2 ? static_cast<std::int16_t>(noise >> 17) - 16384
                                       : static_cast<std::int16_t>(8000 * std::sin(i * 0.0627)));
    }
    platform::testing::writeMp3WithoutInfoFrame("sounds\\baa.mp3", rate, samples);

    HSAMPLE baa = BASS_SampleLoad(FALSE, "sounds\\baa.mp3", 0, 0, 65535, 0);
    ASSERT_NE(baa, 0u);
    BASS_SAMPLE info{};
    BASS_SampleGetInfo(baa, &info);
    // Three seconds of mono 16-bit sound are 132300 frames, or 264600 bytes. The decoded length
    // may be greater, as MP3 frames can add padding.
    EXPECT_GE(info.length, static_cast<DWORD>(rate * 3 * 2));
    BASS_SamplePlay(baa);
    Heard whole = listen(rate * 3);
    // Two points ten frames apart are added, because a single one could fall where the tone
    // crosses zero.
    EXPECT_GT(std::fabs(whole.left(rate * 3 - 2000)) + std::fabs(whole.left(rate * 3 - 2010)), 0.01f);

    // Streamed and looped, it plays to its end and wraps to the noise again.
    HSTREAM music = BASS_StreamCreateFile(FALSE, "sounds\\baa.mp3", 0, 0, BASS_SAMPLE_LOOP);
    ASSERT_NE(music, 0u);
    BASS_StreamPlay(music, TRUE, BASS_SAMPLE_LOOP);
    Heard streamed = listen(rate * 3 + rate / 4);
    EXPECT_GT(std::fabs(streamed.left(rate * 3 - 2000)) + std::fabs(streamed.left(rate * 3 - 2010)), 0.01f);
    float loudest = 0;
    // Starts an eighth of a second after the first round should end, to stay clear of padding at
    // the seam.
    for (std::size_t frame = rate * 3 + rate / 8; frame < streamed.size(); ++frame)
        loudest = std::max(loudest, std::fabs(streamed.left(frame)));
    EXPECT_GT(loudest, 0.1f);
}

TEST(SoundLibraryWithoutDevice, EveryCallIsASilentNoOp) {
    platform::testing::reset();
    ScratchDirectory scratch;
    // A good file is in place, so the loads below fail only because the library isn't started.
    platform::testing::writeWaveFile("moo.wav", rate, 1, level(100, 100));
    platform::testing::failCall("BASS_Init");
    EXPECT_FALSE(BASS_Init(1, rate, 0, nullptr, nullptr));
    EXPECT_FALSE(BASS_SetDevice(1));
    EXPECT_EQ(BASS_SampleLoad(FALSE, "moo.wav", 0, 0, 65535, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, "moo.wav", 0, 0, 0), 0u);
    EXPECT_EQ(BASS_SamplePlay(0), 0u);
    EXPECT_FALSE(BASS_StreamPlay(0, TRUE, 0));
    EXPECT_FALSE(BASS_ChannelStop(0));
    EXPECT_FALSE(BASS_ChannelPause(0));
    EXPECT_FALSE(BASS_Pause());
    EXPECT_FALSE(BASS_Start());
    EXPECT_FALSE(BASS_StreamFree(0));
    EXPECT_FALSE(BASS_Free());
    // With no output open there are no frames at all, not even silent ones.
    EXPECT_TRUE(platform::testing::renderAudio(100).empty());
    // The next start works.
    EXPECT_TRUE(BASS_Init(1, rate, 0, nullptr, nullptr));
    EXPECT_TRUE(BASS_SetDevice(1));
    EXPECT_FALSE(BASS_SetDevice(2));
    EXPECT_TRUE(BASS_Free());
    EXPECT_FALSE(BASS_SetDevice(1));
}

}  // namespace

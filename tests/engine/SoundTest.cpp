// Sound effects and music as the game plays them, heard through the loopback output.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sample.h"
#include "engine/Stream.h"
#include "platform/bass.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// The files written by the two helpers below and the output share this rate, so one file frame
// comes out as one rendered frame. That lets the tests compare frame counts and positions
// directly.
constexpr int rate = 44100;

// Each sample is 16384, half of the 32768 full scale. Since the level is constant, a test can look
// at nearly any frame without caring where it falls in the sound.
void writeLevel(const std::string& file, int frames, int channels = 1) {
    platform::testing::writeWaveFile(file, rate, channels, std::vector<std::int16_t>(frames * channels, 16384));
}

// A stereo file whose left channel counts its frames.
void writeCounting(const std::string& file, int frames) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        // The cast holds the count only up to 32767; the callers stay at 6000 frames or fewer.
        samples.push_back(static_cast<std::int16_t>(i));
        samples.push_back(0);
    }
    platform::testing::writeWaveFile(file, rate, 2, samples);
}

// Rendered audio as interleaved stereo, two floats to a frame: frame 500 has its left value at
// index 1000 and its right at 1001. The accessors do no range check, so a test must ask for a
// frame it has rendered.
struct Heard {
    std::vector<float> frames;
    float left(std::size_t frame) const { return frames[frame * 2]; }
    float right(std::size_t frame) const { return frames[frame * 2 + 1]; }
    // Undoes the scaling of 16-bit samples to floats; rounding absorbs the float error, so 5999 /
    // 32768 reads back as 5999.
    long counted(std::size_t frame) const { return std::lround(left(frame) * 32768.0f); }
    // Counts frames whose two channels together exceed 0.01. In a counting file heard at full
    // level, frames below 328 fall under that and pass for silence, so this suits writeLevel files
    // or checks for no sound at all.
    std::size_t sounding() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < frames.size(); i += 2)
            count += std::fabs(frames[i]) + std::fabs(frames[i + 1]) > 0.01f ? 1 : 0;
        return count;
    }
};

// Rendering moves playback on, so each call hears what follows the previous one. Tests also call
// it just to let time pass.
Heard listen(std::size_t frames) { return Heard{platform::testing::renderAudio(frames)}; }

// The device opens before the test body and closes after it, so the samples and streams a body
// declares are destroyed while the device is still open.
class SoundTest : public ScratchTest {
protected:
    SoundTest() {
        EXPECT_TRUE(BASS_Init(1, rate, 0, nullptr, nullptr));
        // counted() reads file values back from the output, so the stream tests rely on streams
        // coming out unscaled.
        BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    }
    ~SoundTest() override { BASS_Free(); }
};

TEST_F(SoundTest, UnreadableFilesAreFatalWithTheirName) {
    scratch.write("sounds/broken.wav", "not a sound");
    // These two are well-formed wave files with extreme rates, 50 and 192000. They must be refused
    // with the same messages as a missing or unreadable file.
    platform::testing::writeWaveFile("sounds\\low.wav", 50, 1, std::vector<std::int16_t>(100, 16384));
    platform::testing::writeWaveFile("music\\high.wav", 192000, 2, std::vector<std::int16_t>(2000, 16384));
    struct Case {
        const char* file;
        bool stream;
        const char* message;
    } cases[] = {
        {"sounds\\missing.wav", false, "Unable to load sample: sounds\\missing.wav"},
        {"sounds\\broken.wav", false, "Unable to load sample: sounds\\broken.wav"},
        {"music\\missing.ogg", true, "Unable to create stream: music\\missing.ogg"},
        {"sounds\\broken.wav", true, "Unable to create stream: sounds\\broken.wav"},
        {"sounds\\low.wav", false, "Unable to load sample: sounds\\low.wav"},
        {"music\\high.wav", true, "Unable to create stream: music\\high.wav"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE is reached only when the constructor did not throw, and it lets the
        // remaining cases run.
        try {
            if (c.stream)
                Stream(c.file, c.file, false);
            else
                Sample(c.file, c.file, false);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(SoundTest, NamesAreTheirOwnCopies) {
    writeLevel("sounds\\moo.wav", 10);
    char name[] = "moo";
    Sample sample("sounds\\moo.wav", name, false);
    Stream stream("sounds\\moo.wav", name, false);
    // Overwrites the caller's buffer in place with a text of the same length. An object that had
    // kept only the pointer would now report "baa".
    std::strcpy(name, "baa");
    EXPECT_STREQ(sample.getName(), "moo");
    EXPECT_STREQ(stream.getName(), "moo");
}

TEST_F(SoundTest, LoopedSampleGoesOnAndPlainOneEnds) {
    writeLevel("sounds\\wind.wav", 1000);
    Sample once("sounds\\wind.wav", "once", false);
    Sample looped("sounds\\wind.wav", "looped", true);
    once.play();
    EXPECT_NEAR(static_cast<double>(listen(5000).sounding()), 1000.0, 2.0);
    looped.play();
    // The plain sample has already ended, so only the looped one is heard. Five passes of 1000
    // frames must join without a gap to give exactly 5000.
    EXPECT_EQ(listen(5000).sounding(), 5000u);
}

TEST_F(SoundTest, VolumeAndPanAreKeptForLaterPlays) {
    writeLevel("sounds\\oink.wav", 2000);
    Sample oink("sounds\\oink.wav", "oink", false);
    oink.play();
    float centred = listen(1000).left(500);
    // The sound has 1000 frames left; rendering past its end keeps it from mixing with the next
    // play.
    listen(2000);

    // Each setting leaves the other as it was.
    oink.setPan(100);
    oink.setVolume(50);
    oink.play();
    Heard right = listen(1000);
    EXPECT_LT(right.left(500), 1e-4f);
    float fullRight = right.right(500);
    listen(2000);
    oink.setVolume(100);
    oink.play();
    // Doubling the volume from 50 to 100 doubles the level, and the sound is still on the right
    // although only the volume was set.
    EXPECT_NEAR(listen(1000).right(500), fullRight * 2, 1e-4);
    listen(2000);
    oink.setPan(0);
    oink.play();
    EXPECT_NEAR(listen(1000).left(500), centred, 1e-4);
}

TEST_F(SoundTest, PauseAndResumeHoldEveryPlay) {
    writeLevel("sounds\\slop.wav", 20000);
    Sample slop("sounds\\slop.wav", "slop", false);
    slop.play();
    listen(100);
    EXPECT_TRUE(slop.pause());
    // Of 20000 frames only about 100 have played, so the silence comes from the pause and not from
    // the sound running out.
    EXPECT_EQ(listen(1000).sounding(), 0u);
    EXPECT_TRUE(slop.resume());
    EXPECT_EQ(listen(1000).sounding(), 1000u);
}

TEST_F(SoundTest, MusicStopsInPlaceRestartsAndLoops) {
    writeCounting("music\\barnyard blues.wav", 6000);
    Stream music("music\\barnyard blues.wav", "music\\barnyard blues.wav", true);
    music.play(true);
    // Frames 0 to 5999 are the first pass. The remaining 2000 start over at 0, so the last one
    // heard is 1999 and the stream stands at 2000.
    Heard heard = listen(8000);
    EXPECT_EQ(heard.counted(5999), 5999);
    EXPECT_EQ(heard.counted(6000), 0) << "looped";
    EXPECT_EQ(heard.counted(7999), 1999);

    music.stop();
    EXPECT_EQ(listen(500).sounding(), 0u);
    music.play(false);
    EXPECT_EQ(listen(10).counted(0), 2000) << "goes on where it stopped";
    music.play(true);
    EXPECT_EQ(listen(10).counted(0), 0) << "restarted";

    // The game re-pitches the music through its handle.
    DWORD freq = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(music.getHandle(), &freq, nullptr, nullptr));
    EXPECT_EQ(freq, static_cast<DWORD>(rate));

    music.free();
    // Playing after free() must do nothing, and the destructor then runs on a stream already
    // freed.
    music.play(true);
    EXPECT_EQ(listen(100).sounding(), 0u);
}

TEST_F(SoundTest, TuneWithoutLoopPlaysOnce) {
    writeCounting("music\\gameover.wav", 3000);
    Stream tune("music\\gameover.wav", "music\\gameover.wav", false);
    tune.play(true);
    Heard heard = listen(6000);
    EXPECT_EQ(heard.counted(2999), 2999);
    EXPECT_EQ(heard.left(3500), 0.0f);
}

// A plain TEST, because the SoundTest fixture would open the device that has to be absent here.
TEST(SoundWithoutDevice, EverySoundCallIsASilentNoOp) {
    platform::testing::reset();
    ScratchDirectory scratch;
    platform::testing::failCall("BASS_Init");
    ASSERT_FALSE(BASS_Init(1, rate, 0, nullptr, nullptr));
    // No file is even looked at: these do not exist.
    Sample sample("sounds\\missing.wav", "click", true);
    Stream stream("music\\missing.ogg", "title", true);
    sample.play();
    sample.setVolume(30);
    sample.setPan(-80);
    EXPECT_TRUE(sample.pause());
    EXPECT_TRUE(sample.resume());
    stream.play(true);
    stream.stop();
    stream.play(false);
    stream.free();
    EXPECT_EQ(stream.getHandle(), 0u);
    EXPECT_STREQ(sample.getName(), "click");
    EXPECT_STREQ(stream.getName(), "title");
    // With no device there are no frames at all, which differs from frames of silence.
    EXPECT_TRUE(platform::testing::renderAudio(100).empty());
}

}  // namespace

// The sound manager that opens the output and sets up its primary buffer.
#include <memory>

#include <gtest/gtest.h>

#include "platform/bass.h"
#include "platform/dsound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestWindow.h"

namespace {

// Opens the output through the sound manager with good and bad settings, and checks that the sound
// library can go on using that output after the manager is gone. The fixture supplies the window
// that Initialize needs.
class SoundManagerTest : public ScratchTest {
protected:
    SoundManagerTest() {
        window = createTestWindow("SoundManagerTest");
    }

    HWND window = nullptr;
};

TEST_F(SoundManagerTest, OpensTheOutputOrFailsCleanly) {
    {
        CSoundManager manager;
        EXPECT_EQ(manager.Initialize(window, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    }
    // Each row spoils one argument of the call that worked above: no window, a level of 0, three
    // channels, a rate of 50, or 12 bits.
    struct Case {
        HWND window;
        DWORD level, channels, rate, bits;
    } invalid[] = {{nullptr, DSSCL_PRIORITY, 2, 22050, 16}, {window, 0, 2, 22050, 16}, {window, DSSCL_PRIORITY, 3, 22050, 16},
                   {window, DSSCL_PRIORITY, 2, 50, 16},     {window, DSSCL_PRIORITY, 2, 22050, 12}};
    for (const Case& c : invalid) {
        CSoundManager manager;
        EXPECT_EQ(manager.Initialize(c.window, c.level, c.channels, c.rate, c.bits), DSERR_INVALIDPARAM);
    }
    platform::testing::failCall("DirectSoundCreate8");
    CSoundManager failing;
    EXPECT_EQ(failing.Initialize(window, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
    EXPECT_EQ(failing.Initialize(window, DSSCL_PRIORITY, 2, 22050, 16), DS_OK) << "only the scripted start fails";
}

TEST_F(SoundManagerTest, SoundLibraryOutlivesTheManagerOnTheSharedOutput) {
    // The engine starts the manager, then the library, and deletes the manager first.
    auto manager = std::make_unique<CSoundManager>();
    ASSERT_EQ(manager->Initialize(window, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    ASSERT_TRUE(BASS_Init(1, 44100, 0, window, nullptr));
    // The library now holds the output alone and must still render: 64 stereo frames are 128
    // values. Once the library is freed too, rendering gives nothing.
    manager.reset();
    EXPECT_TRUE(BASS_SetDevice(1));
    EXPECT_EQ(platform::testing::renderAudio(64).size(), 128u);
    EXPECT_TRUE(BASS_Free());
    EXPECT_TRUE(platform::testing::renderAudio(64).empty());
}

}  // namespace

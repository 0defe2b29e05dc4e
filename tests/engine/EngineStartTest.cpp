// Starting the engine: what each failing step reports, the graphics system too old to play,
// the pointer and buttons the game reads, and music held silent while effects sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sample.h"
#include "engine/Stream.h"
#include "platform/bass.h"
#include "tests/engine/EngineFixture.h"

namespace {

// The size check keeps the subtraction from wrapping: for a log of 5 characters and a length of 8,
// the unsigned difference would be huge and substr would throw. A short log is returned whole, so
// the comparison fails with readable text.
std::string tail(const std::string& log, std::size_t length) {
    return log.size() < length ? log : log.substr(log.size() - length);
}

// One step of the start-up failing: what init gives back or throws, and what it leaves behind.
struct StartCase {
    const char* failing;  // the platform call scripted to fail; empty: none
    // Looked at only when thrown is empty; rows that throw carry S_OK as a filler.
    HRESULT result;
    const char* thrown;  // the error text thrown instead of a result
    // What getErrorText() gives afterwards. It stays empty in the rows that throw, where the
    // message travels in the exception instead.
    const char* errorText;
    // Only the end of the log is compared, so a row need not repeat the lines of the steps before
    // its own.
    const char* logTail;
    // Empty means that no message box may have been shown.
    const char* boxCaption;
    // Whether BASS device 1 can be selected afterwards, which BASS refuses for a device that was
    // not initialized. It is true in the DirectSoundCreate8 row even though init fails there.
    bool soundUp;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case by its failing
// call instead of as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << (*c.failing ? c.failing : "nothing"); }

// GetParam() has a value only in TEST_P tests, so the tests without cases get a fixture of their
// own below.
class EngineStartStepTest : public EngineTest, public ::testing::WithParamInterface<StartCase> {};
class EngineStartTest : public EngineTest {};

TEST_P(EngineStartStepTest, EachFailingStepReportsItsOwnText) {
    const StartCase& c = GetParam();
    if (*c.failing)
        platform::testing::failCall(c.failing);
    // The failure is scripted before the engine is even constructed, so it is in place whichever
    // stage makes the call.
    make();
    if (*c.thrown) {
        try {
            init();
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.thrown);
        }
    } else {
        EXPECT_EQ(init(), c.result);
    }
    EXPECT_STREQ(engine->getErrorText(), c.errorText);
    std::string log = newLogLines();
    EXPECT_EQ(tail(log, std::string(c.logTail).size()), c.logTail);
    const auto& boxes = platform::testing::messageBoxes();
    if (*c.boxCaption) {
        // Has to be an ASSERT: with no box shown, boxes[0] below would read past the end.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.boxCaption);
        EXPECT_EQ(boxes[0].text, "DirectInput8Create() failed!");
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // The sound library is started whatever the sound manager said.
    EXPECT_EQ(BASS_SetDevice(1) != FALSE, c.soundUp);
}

// Failures end in three ways. Window, DirectInput and DirectSound failures return E_FAIL with an
// error text; Direct3D, mouse and keyboard failures throw; a BASS failure is only logged and init
// still returns S_OK. Sound comes last, so soundUp is false wherever an earlier step stops the
// start.
INSTANTIATE_TEST_SUITE_P(
    Steps, EngineStartStepTest,
    ::testing::Values(
        StartCase{"", S_OK, "", "", "Initializing DirectSound\nInitializing BASS\nInitialized Engine Properly\n", "",
                  true},
        StartCase{"RegisterClassExA", E_FAIL, "", "Could not create window.",
                  "Initializing Engine\nMaking Window\nCould not create window.\n", "", false},
        StartCase{"CreateWindowExA", E_FAIL, "", "Could not create window.",
                  "Initializing Engine\nMaking Window\nCould not create window.\n", "", false},
        StartCase{"Direct3DCreate8", S_OK, "Failed to initialize D3D Object", "",
                  "Initializing Direct3D.\nInitializing D3D Object\nFailed to initialize D3D Object\n", "", false},
        StartCase{"DirectInput8Create", E_FAIL, "", "Could not initialize Direct Input",
                  "Clearing and Presenting\nInitializing DirectInput.\n", "InitDirectInput()", false},
        StartCase{"Mouse::Acquire", S_OK, "Unable to initialize mouse.", "",
                  "Initializing Mouse.\nInitializing mouse.\nAcquire Failed while initializing mouse!\n"
                  "Unsuccessful initialization of mouse.\n",
                  "", false},
        StartCase{"Mouse::CreateDevice", S_OK, "CreateDevice failed while initializing mouse!", "",
                  "Initializing Mouse.\nInitializing mouse.\n", "", false},
        StartCase{"Keyboard::CreateDevice", S_OK, "CreateDevice failed while initializing keyboard!", "",
                  "Initializing Keyboard.\n", "", false},
        StartCase{"DirectSoundCreate8", E_FAIL, "", "Could not initialize audio.",
                  "Initializing Keyboard.\nInitializing DirectSound\nInitializing BASS\nError Initializing Engine\n",
                  "", true},
        StartCase{"BASS_Init", S_OK, "", "",
                  "Initializing BASS\nCan't initialize digital sound system.\nInitialized Engine Properly\n", "",
                  false}));

TEST_F(EngineStartTest, StartedEngineHasAWindowAndAReadyDevice) {
    start();
    EXPECT_NE(engine->getWindowHandle(), nullptr);
    EXPECT_TRUE(engine->isDeviceReady());
}

// Prints the boxes shown so far, so that a process that ended can tell what it showed.
void printBoxes() {
    // A death test runs its statement in a child process whose memory the parent cannot see; only
    // stderr and the exit code come back, so the boxes are printed there.
    for (const auto& box : platform::testing::messageBoxes())
        std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
}

// 0x7FF is one below the lowest accepted version, 0x800. The constructor itself must end the
// program, through a normal exit, since handlers registered with atexit do not run on an abort.
// There is no fixture here, so the child resets the platform itself. The pattern is anchored at
// both ends, so a second box would fail the test.
TEST(EngineDeathTest, TooOldGraphicsSystemEndsTheProgramAsAFailure) {
    EXPECT_EXIT(
        {
            platform::testing::reset();
            platform::testing::setDirectXVersion(0x7FF);
            std::atexit(printBoxes);
            Engine engine;
        },
        ::testing::ExitedWithCode(EXIT_FAILURE),
        "^\\[DirectX 8 required\\.\\] In order to play Tillowen, you must first install DirectX 8 or higher\\. To "
        "download the latest version of DirectX for free, please visit https?://[^ ]+\\.\n$");
}

TEST_F(EngineStartTest, OldestGoodGraphicsSystemIsEnough) {
    platform::testing::setDirectXVersion(0x800);
    make();
    EXPECT_TRUE(platform::testing::messageBoxes().empty());
    // The log holds nothing but the constructor's line, because make() leaves init to the caller.
    EXPECT_EQ(newLogLines(), "Constructing Engine\n");
}

TEST_F(EngineStartTest, PointerIsWhatTheGameReportedAndButtonsWhatTheLastDownTestRead) {
    start();
    EXPECT_EQ(engine->getMouseX(), 0.0f);
    EXPECT_TRUE(engine->setMousePosition(300, 200));
    EXPECT_EQ(engine->getMouseX(), 300.0f);
    EXPECT_EQ(engine->getMouseY(), 200.0f);

    platform::testing::setMouseButtons(true, false);
    // The button is already pressed, but the up test answers from the last stored reading, which
    // still says released.
    EXPECT_TRUE(engine->isMouseButtonUp(0)) << "nothing read yet";
    EXPECT_TRUE(engine->isMouseButtonDown(0));
    EXPECT_FALSE(engine->isMouseButtonDown(1));
    platform::testing::setMouseButtons(false, false);
    // Still answers from the reading taken while button 0 was held. The down test that follows
    // takes a new one, and only then does the up test turn true.
    EXPECT_FALSE(engine->isMouseButtonUp(0)) << "the up test reads nothing itself";
    EXPECT_FALSE(engine->isMouseButtonDown(0));
    EXPECT_TRUE(engine->isMouseButtonUp(0));
}

TEST_F(EngineStartTest, MusicPlaysSilentlyWhileEffectsSound) {
    start();
    // 16384 is half of full scale for 16-bit samples, so if the music were audible it would show
    // clearly in the rendered output.
    platform::testing::writeWaveFile("music\\title.wav", 44100, 1, std::vector<std::int16_t>(20000, 16384));
    platform::testing::writeWaveFile("sounds\\oink.wav", 44100, 1, std::vector<std::int16_t>(20000, 16384));
    // Takes absolute values so that negative swings count too. An empty buffer also gives 0.
    auto loudest = [](const std::vector<float>& frames) {
        float peak = 0.0f;
        for (float value : frames)
            peak = std::max(peak, std::fabs(value));
        return peak;
    };
    engine->addStream("music\\title.wav", "title", true)->play(true);
    // Measured before any effect plays, so the exact zero speaks for the music alone.
    EXPECT_EQ(loudest(platform::testing::renderAudio(2000)), 0.0f);
    engine->addSample("sounds\\oink.wav", "oink", false)->play();
    // The music has not been stopped, so this shows that its silence does not mute the effects.
    // The limit of 0.1 sits well below the sample's own level of 0.5.
    EXPECT_GT(loudest(platform::testing::renderAudio(2000)), 0.1f);
}

}  // namespace

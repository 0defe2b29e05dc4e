// Test control of the platform: a clock the test drives, scripted random numbers, scripted
// failures of single calls, injected desktop events, and a record of what was shown or reported.
// The game never includes this header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::testing {

// Back to a known state: recording on (message boxes are recorded, not shown), the real
// clock, the seeded random generator, no scripted failures, empty records.
void reset();

// The test clock: GetTickCount answers `start` until advanced; Sleep advances it.
void useFakeClock(Tick start = 0);
void advanceClock(Tick milliseconds);
void setClock(Tick now);
void useRealClock();

// rand() answers these values in order; it throws std::logic_error when they run out.
void scriptRandom(std::vector<int> values);
std::size_t scriptedRandomLeft();
void unscriptRandom();
// The generator restarts from `seed`, and srand() leaves it alone until the next reset(): a game
// that seeds itself from the calendar still draws the same numbers on every run.
void holdRandomSeed(unsigned int seed);

// The next `times` calls of the named platform call fail (times < 0: every call from now on).
// A code may be given for calls that return one; otherwise the call's usual failure is used.
void failCall(const std::string& call, int times = 1, std::optional<std::int64_t> code = std::nullopt);
// The same, after the first `skip` calls have succeeded.
void failCallAfter(const std::string& call, int skip, int times = 1, std::optional<std::int64_t> code = std::nullopt);
void clearFailures();
// Used by the stand-ins: whether this call fails now, and with which code (0 for "its usual").
std::optional<std::int64_t> takeFailure(const char* call);

// Desktop events, handled as if the desktop had sent them to the game's window.
void injectMouseMove(int x, int y);
void injectText(const std::string& utf8);
void injectEscapeKey(bool repeat = false);
// A button (0 left, 1 right) pressed and released at once, both before the game reads the mouse.
void injectQuickClick(int button);
void injectClose();
void injectFocus(bool gained);
void injectMinimise();
void injectRestore();
// The newest window covers a screen of this size from now on, as on a desktop of another size
// than the tests' display: it leaves full screen and takes that size.
void setScreenSize(int width, int height);

// What the version query reports.
void setDirectXVersion(DWORD version);

struct MessageBoxRecord {
    std::string caption;
    std::string text;
};
const std::vector<MessageBoxRecord>& messageBoxes();

// Each crash-kit call as written, e.g. ErTraceA(".\main", 77, "Embedded Reporter has been initialized").
const std::vector<std::string>& crashKitCalls();

// Every game path resolved for opening a file (resolvePath), in order, while recording.
void recordOpenedFiles(bool record);
const std::vector<std::string>& openedFiles();

// Whether the platform is under test control (reset() was called).
bool recording();

// The graphics device is lost while this is set, as if its window were minimised; after it
// is cleared the device waits for its reset.
void setDeviceLost(bool lost);

// A picture read back from the graphics device: 0xAARRGGBB pixels, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};
// Keeps a copy of every frame the device presents (off after reset()).
void capturePresentedFrames(bool capture);
// The frame presented last while capturing; empty when none was.
Picture presentedFrame();
// What the newest device has drawn so far, presented or not; empty without a device.
Picture readBackBuffer();

// How a test's PNG is written: 16-bit channels (each 8-bit channel as the high byte, its
// complement as the low byte), Adam7 interlacing, a gAMA chunk with this gamma (0: none).
struct PngLayout {
    bool sixteenBit = false;
    bool interlaced = false;
    double gamma = 0.0;
};

// Writes an image file for a test, the path as the game writes it; folders are made as needed.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
              const PngLayout& layout = {});
bool writeJpeg(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
               int quality = 95);
// A PNG whose header claims this size, with only a scrap of image data after it.
bool writePngHeader(const std::string& path, std::uint32_t width, std::uint32_t height);
// The checksum a PNG chunk carries for its type and content.
std::uint32_t pngChecksum(const std::string& typeAndContent);
// The bytes as a zlib stream, as a PNG's image data holds them, compressed at the given level (0 to 9).
std::string zlibStream(const std::string& bytes, int level = 9);

// The mouse buttons as the input devices read them, until the next reset (else the desktop's).
void setMouseButtons(bool left, bool right);

// Sound under test control plays into a loopback device: this renders the next `frames` frames
// of the sound library's output (stereo, interleaved, at the rate it was started with), refilling
// the streams as it goes. Empty when the library is not started.
std::vector<float> renderAudio(std::size_t frames);

// Writes a 16-bit PCM WAV file at a game path, making its folders; `samples` are interleaved when channels is 2.
void writeWaveFile(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples);
// Writes a mono MP3 of variable bit rate without the encoder's leading info frame, as some tools
// write them: nothing in it tells its length, and its first frames say nothing of the later ones.
void writeMp3WithoutInfoFrame(const std::string& path, int rate, const std::vector<std::int16_t>& samples);

}  // namespace platform::testing

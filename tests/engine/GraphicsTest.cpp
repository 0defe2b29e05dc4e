/*
 * Runs Graphics against the scripted platform layer: a test names a platform call that shall fail,
 * drives the engine, then checks return codes, error text, the lines in log.txt and pixels read
 * from the back buffer. GraphicsStartTest leaves init to the test, so that failures can be
 * scripted before it and the whole start-up is logged. GraphicsTest begins with graphics that
 * already work and adds two textures of one colour each, so a single pixel tells which one was
 * drawn. Scripted failures and the log outlive a single Graphics object, so a test that starts
 * several has to clear both in between.
 */
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "engine/Logger.h"
#include "platform/testing.h"
#include "tests/support/GraphicsFixture.h"

namespace {

// The log's lines without their tick counts.
std::vector<std::string> logLines(const ScratchDirectory& scratch) {
    // Cuts at the first ": " only, so "987: Error: Unable to get" becomes "Error: Unable to get"
    // and a text keeps its own colons. Each line must have that separator: without it find gives
    // npos, which plus 2 wraps to 1, and just the first character would go.
    std::istringstream in(scratch.read("log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(": ") + 2));
    return lines;
}

// One search for a colour mode: the four hardware formats are refused, then the first software
// format is taken. That makes five device checks for each search. A normal start searches twice,
// so this list stands twice in the expected log.
const std::vector<std::string> probe = {
    "Finding 16bit mode",
    "Testing color mode D3DFMT_R5G6B5 in hardware",
    "Testing color mode D3DFMT_X1R5G5B5 in hardware",
    "Testing color mode D3DFMT_X8R8G8B8 in hardware",
    "Testing color mode D3DFMT_R3G3B2 in hardware",
    "Testing color mode D3DFMT_R5G6B5 in software",
    "D3DFMT_R5G6B5 in software Tested successfully",
};

// Joins the parts in the order given, which lets an expected log name the repeated probe lines
// instead of spelling them out.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fixture for start-up itself. The logger is switched on before init, because the log lines are
// the main evidence of which steps ran and in what order.
class GraphicsStartTest : public ScratchTest {
protected:
    GraphicsStartTest() {
        forgetTextures();
        logger.enable();
        graphics.setWindow(nullptr, false, 1024, 768);
    }

    // The text of what init throws, or "" when it starts.
    std::string startFailure() {
        // Only a runtime_error is turned into text. Any other exception leaves the helper and
        // fails the test, so an unexpected error type is not mistaken for a start-up message.
        try {
            graphics.init();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    Graphics graphics;
};

TEST_F(GraphicsStartTest, ANormalStartOnAHeadlessDesktop) {
    EXPECT_EQ(startFailure(), "");
    // Without hardware the probe settles on the software renderer, and the device creation
    // falls through its two hardware attempts.
    const std::string notAvailable = "hResult=" + std::to_string(D3DERR_NOTAVAILABLE);
    EXPECT_EQ(logLines(scratch),
              concat({{"Initializing D3D Object", "Checking Display Mode", "Entered CheckDisplayMode"},
                      probe,
                      probe,
                      {"CheckDisplayMode succeeded", "Initializing D3D Device", "Finding current display format",
                       "Display mode:", "22",
                       "Failed to create D3D Device with Hardware vertex processing, trying software.", notAvailable,
                       "Hardware Renderer failed, trying Software renderer.", notAvailable, "Getting Back Buffer",
                       "Creating Vertex Buffer", "Clearing and Presenting"}}));
    EXPECT_NE(graphics.getDevice(), nullptr);
    EXPECT_NE(graphics.getDirect3D(), nullptr);
    EXPECT_STREQ(graphics.getErrorText(), "None");
    // Start-up ends by clearing and presenting, so a pixel well inside the picture must already be
    // opaque black before any frame is drawn.
    EXPECT_EQ(platform::testing::readBackBuffer().at(500, 400), 0xFF000000u);
}

TEST_F(GraphicsStartTest, EachFailingStepHasItsText) {
    // The failure is kept as a function and not run while the table is built, since the platform's
    // failures are shared: all rows would otherwise be armed at once. The last two fields differ
    // on purpose, as several steps throw and log while the error text stays "None".
    struct Case {
        std::function<void()> script;
        std::string thrown;
        std::string lastLogLine;
        std::string errorText;
    };
    const std::string unavailable = "Required display mode is not available on your 3D Card";
    // Rows follow the order of the start-up steps. CreateDevice has to fail three times, because
    // init makes three attempts and a failure of the first or second is recovered from by the
    // next.
    const Case cases[] = {
        {[] { platform::testing::failCall("Direct3DCreate8"); }, "Failed to initialize D3D Object",
         "Failed to initialize D3D Object", "Error Initializing Direct3D Object"},
        {[] { platform::testing::failCall("IDirect3D8::CheckDeviceType", -1); }, unavailable,
         "ERROR: No color mode supported.", "None"},
        // Both probes find a mode (ten checks); the reference device check after them fails.
        {[] { platform::testing::failCallAfter("IDirect3D8::CheckDeviceType", 10); }, unavailable,
         "CheckDisplayMode Failed", unavailable},
        {[] { platform::testing::failCall("IDirect3D8::GetAdapterDisplayMode"); },
         "Unable to get current adapter display mode.", "Error: Unable to get current adapter display mode.", "None"},
        {[] { platform::testing::failCall("IDirect3D8::CreateDevice", 3, D3DERR_OUTOFVIDEOMEMORY); },
         "Failed to create Direct3D Device!", "hResult=" + std::to_string(D3DERR_OUTOFVIDEOMEMORY), "None"},
        {[] { platform::testing::failCall("IDirect3DDevice8::GetBackBuffer"); }, "Failed to get back buffer.",
         "Failed to get back buffer", "None"},
        {[] { platform::testing::failCall("IDirect3DDevice8::CreateVertexBuffer"); },
         "Failed to create Vertex Buffer", "Failed to create Vertex Buffer", "None"},
    };
    for (const Case& c : cases) {
        // A failure the previous row left unused would otherwise strike this row's start at the
        // wrong step.
        platform::testing::clearFailures();
        // With the log emptied, its last line is sure to come from this row.
        scratch.write("log.txt", "");
        // A new object for each row, as a failed init may leave the old one half started and with
        // its error text set.
        Graphics fresh;
        fresh.setWindow(nullptr, false, 1024, 768);
        // Armed only after the object has its window settings, directly before the call under
        // test.
        c.script();
        std::string thrown;
        try {
            fresh.init();
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, c.thrown);
        auto lines = logLines(scratch);
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // logged.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLogLine) << c.thrown;
        EXPECT_EQ(fresh.getErrorText(), c.errorText) << c.thrown;
    }
}

TEST_F(GraphicsStartTest, ThreeFailedDeviceCreationsAreEachLogged) {
    // E_FAIL is 0x80004005. HRESULT is signed, so the log prints it in decimal as 2147500037 -
    // 4294967296 = -2147467259.
    platform::testing::failCall("IDirect3D8::CreateDevice", 3, E_FAIL);
    EXPECT_EQ(startFailure(), "Failed to create Direct3D Device!");
    auto lines = logLines(scratch);
    // Guards the iterator arithmetic below: each of the three attempts leaves a message and its
    // hResult, six lines at the end of the log.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()),
              (std::vector<std::string>{"Failed to create D3D Device with Hardware vertex processing, trying software.",
                                        "hResult=-2147467259", "Hardware Renderer failed, trying Software renderer.",
                                        "hResult=-2147467259", "Failed to create Direct3D Device",
                                        "hResult=-2147467259"}));
}

// The fixture owns one reference to each texture and gives it back in its destructor. That body
// runs before the base fixture is torn down.
class GraphicsTest : public HeadlessGraphicsTest {
protected:
    GraphicsTest() {
        writeSolidPng("images/red.png", 2, 2, 0xFFFF0000);
        writeSolidPng("images/blue.png", 2, 2, 0xFF0000FF);
        redTexture = graphics.loadTexture("images\\red.png", nullptr);
        blueTexture = graphics.loadTexture("images\\blue.png", nullptr);
    }
    ~GraphicsTest() override {
        redTexture->Release();
        blueTexture->Release();
    }

    // The rectangle is 2 by 2 like the images, and its top left pixel is the one read, so the
    // result is the colour of the texture the device really used. Texture and name are separate
    // arguments so that a test can pair them wrongly.
    std::uint32_t blitAndLook(IDirect3DTexture8* texture, const std::string& name) {
        RECT rect{10, 10, 12, 12};
        EXPECT_EQ(graphics.blit(texture, &rect, 0xFFFFFFFF, 0.0f, name), S_OK);
        return platform::testing::readBackBuffer().at(10, 10);
    }

    IDirect3DTexture8* redTexture = nullptr;
    IDirect3DTexture8* blueTexture = nullptr;
};

TEST_F(GraphicsTest, BlitPlacesTheImageOnItsRectangle) {
    beginFrame(0xFF204060);
    // Right and bottom are exclusive: 100 to 102 covers the columns 100 and 101, 200 to 202 the
    // rows 200 and 201. The pixels just outside on all four sides must keep the background, which
    // would show a shift by even one pixel.
    RECT rect{100, 200, 102, 202};
    EXPECT_EQ(graphics.blit(redTexture, &rect, 0xFFFFFFFF, 0.0f, "images\\red.png"), S_OK);
    auto picture = platform::testing::readBackBuffer();
    EXPECT_EQ(picture.at(99, 200), 0xFF204060u);
    EXPECT_EQ(picture.at(100, 199), 0xFF204060u);
    EXPECT_EQ(picture.at(100, 200), 0xFFFF0000u);
    EXPECT_EQ(picture.at(101, 201), 0xFFFF0000u);
    EXPECT_EQ(picture.at(102, 201), 0xFF204060u);
    EXPECT_EQ(picture.at(101, 202), 0xFF204060u);
}

// blit compares the name, not the pointer, with the last one. Blue under red's name therefore
// still draws red, and only its own name brings it up. Callers must give different textures
// different names.
TEST_F(GraphicsTest, TheTextureIsSetOnlyWhenTheNameChanges) {
    beginFrame();
    EXPECT_EQ(blitAndLook(redTexture, "images\\red.png"), 0xFFFF0000u);
    // Under the same name the device keeps the texture it has.
    EXPECT_EQ(blitAndLook(blueTexture, "images\\red.png"), 0xFFFF0000u);
    EXPECT_EQ(blitAndLook(blueTexture, "images\\blue.png"), 0xFF0000FFu);
}

TEST_F(GraphicsTest, AResetForgetsTheLastBlittedName) {
    beginFrame();
    EXPECT_EQ(blitAndLook(redTexture, "images\\red.png"), 0xFFFF0000u);
    // The order matters: the scene is closed and the back buffer released before the reset, since
    // the device refuses to reset while the buffer is held, and the buffer is fetched again before
    // the next frame.
    graphics.endScene();
    graphics.releaseBackBuffer();
    ASSERT_EQ(graphics.reset(), D3D_OK);
    graphics.getBackBuffer();
    beginFrame();
    // The reset cleared the device's texture: the same name must set it again.
    EXPECT_EQ(blitAndLook(blueTexture, "images\\red.png"), 0xFF0000FFu);
}

TEST_F(GraphicsTest, ResetResults) {
    // The back buffer is still held: the device refuses.
    EXPECT_EQ(graphics.reset(), D3DERR_INVALIDCALL);
    graphics.releaseBackBuffer();
    platform::testing::setDeviceLost(true);
    EXPECT_EQ(graphics.reset(), D3DERR_DEVICELOST);
    platform::testing::setDeviceLost(false);
    // The failure is scripted for one call only. The second reset then succeeds, which shows that
    // a failed reset can simply be tried again.
    platform::testing::failCall("IDirect3DDevice8::Reset", 1, D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(graphics.reset(), D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(graphics.reset(), D3D_OK);
}

TEST_F(GraphicsTest, BlitFailures) {
    beginFrame();
    RECT rect{0, 0, 2, 2};
    // A failed lock is reported by return value and error text, not by an exception, so a frame
    // can go on without this image.
    platform::testing::failCall("IDirect3DVertexBuffer8::Lock");
    EXPECT_EQ(graphics.blit(redTexture, &rect, 0xFFFFFFFF, 0.0f, "images\\red.png"), E_FAIL);
    EXPECT_STREQ(graphics.getErrorText(), "Blit Failed");
    // The lock failure was used up by the blit before, so this E_FAIL comes from the missing
    // rectangle.
    EXPECT_EQ(graphics.blit(redTexture, nullptr, 0xFFFFFFFF, 0.0f, "images\\red.png"), E_FAIL);
}

TEST_F(GraphicsTest, ReleasingCountsAndGivingTheDisplayBack) {
    // The results are the references left after the release. Zero means the buffer is gone, and
    // releasing it a second time gives zero again.
    EXPECT_EQ(graphics.releaseBackBuffer(), 0u);
    EXPECT_EQ(graphics.releaseBackBuffer(), 0u);
    EXPECT_EQ(graphics.releaseVertexBuffer(), 0u);
    // Both buffers are made again so that cleanUp has a full set to give back.
    EXPECT_EQ(graphics.createVertexBuffer(), S_OK);
    EXPECT_EQ(graphics.getBackBuffer(), D3D_OK);

    graphics.cleanUp();
    EXPECT_EQ(graphics.getDevice(), nullptr);
    EXPECT_EQ(graphics.getDirect3D(), nullptr);
    // A second cleanUp must find nothing left to release.
    graphics.cleanUp();
    // With the device gone nothing draws, and nothing breaks.
    EXPECT_EQ(graphics.beginScene(), E_FAIL);
    EXPECT_EQ(graphics.present(), E_FAIL);
    EXPECT_EQ(graphics.reset(), E_FAIL);
    EXPECT_EQ(graphics.loadTexture("images\\red.png", nullptr), nullptr);
    RECT rect{0, 0, 2, 2};
    EXPECT_EQ(graphics.blit(redTexture, &rect, 0xFFFFFFFF, 0.0f, "images\\red.png"), E_FAIL);
}

TEST_F(GraphicsTest, TexturesKeepMagentaTransparentAndReportTheirSize) {
    // Three neighbours of the key colour: opaque magenta, opaque with red one step lower (0xFE),
    // and magenta with alpha 0x80. Only the first may vanish.
    ASSERT_TRUE(platform::testing::writePng("images/keyed.png", 3, 1, {0xFFFF00FF, 0xFFFE00FF, 0x80FF00FF}));
    D3DXIMAGE_INFO info{};
    IDirect3DTexture8* texture = graphics.loadTexture("images\\keyed.png", &info);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(info.Width, 3u);
    EXPECT_EQ(info.Height, 1u);
    // A background that is neither black nor magenta, so a transparent pixel cannot be confused
    // with a black one.
    beginFrame(0xFF204060);
    RECT rect{0, 0, 3, 1};
    graphics.blit(texture, &rect, 0xFFFFFFFF, 0.0f, "images\\keyed.png");
    auto picture = platform::testing::readBackBuffer();
    // Only opaque magenta is the key; the blit takes the texture's own alpha.
    EXPECT_EQ(picture.at(0, 0), 0xFF204060u);
    EXPECT_EQ(picture.at(1, 0), 0xFFFE00FFu);
    // At alpha 0x80 the pixel is a blend with the background, so the test asks only that something
    // was drawn and not for an exact colour.
    EXPECT_NE(picture.at(2, 0), 0xFF204060u);
    texture->Release();
}

}  // namespace

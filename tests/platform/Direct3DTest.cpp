/*
 * Draws small known pictures through the Direct3D 8 and D3DX layer and compares the pixels read
 * back. A headless test starts a device, loads a picture through a file in the scratch directory,
 * draws it by sprite or vertex buffer, then reads the back buffer. The fixture holds the
 * interfaces these steps share and releases them at the end. DeviceLossTest puts the device on a
 * window so that minimising and focus changes can take it away, and ScreenSizeTest builds on that
 * to see how a presented frame fits screens of several sizes.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/Colours.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestWindow.h"

namespace {

using namespace colour;

// A 4 by 2 picture: one texel of each kind, the magenta one to be keyed out.
//   red   green blue  white
//   black magenta red green
const std::vector<std::uint32_t> testTexels = {red, green, blue, white, black, magenta, red, green};

// Handed to the device as raw 28-byte records (four floats, a colour, two floats: 16 + 4 + 8).
// Adding or reordering a field breaks both the stride and the vertex format code that the tests
// pass.
struct Vertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};

// Shared ground for the drawing tests. A test that needs a device calls startHeadless() first,
// since loading and drawing both go through the device member.
class Direct3DTest : public ScratchTest {
protected:
    // Tests may stop early or create only some of the interfaces, so each pointer is checked. A
    // derived fixture's TearDown runs before this destructor: in DeviceLossTest the window is
    // already destroyed when the device is released here.
    ~Direct3DTest() override {
        if (texture)
            texture->Release();
        if (sprite)
            sprite->Release();
        if (device)
            device->Release();
        if (direct3D)
            direct3D->Release();
    }

    // The back buffer is 1024 by 768, the size that the picture checks and the scaling sums
    // further down count on. Fields not set stay zero, which leaves Windowed false. Without a
    // window the device draws headless; the immediate interval keeps Present from waiting for the
    // display.
    D3DPRESENT_PARAMETERS parameters(HWND window = nullptr) {
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = 1024;
        p.BackBufferHeight = 768;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.hDeviceWindow = window;
        p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return p;
    }

    // A device on an off-screen picture, a frame begun and cleared.
    void startHeadless() {
        // The ASSERT macros return only from the helper they stand in. After a failure here the
        // test body goes on, with the failure recorded, so later steps may run without a device.
        direct3D = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(direct3D, nullptr);
        auto p = parameters();
        // The reference device is asked for because it can be had on a desktop without an
        // accelerated renderer, as DeviceTypesOnAHeadlessDesktop shows.
        ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_REF, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        // The scene is left open for the test to draw in; a test that wants it closed calls
        // EndScene itself.
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0), D3D_OK);
    }

    // Needs a device and an empty texture member, since the loader writes the new pointer over
    // whatever is there. The file is written afresh on each call, and stays in the scratch
    // directory as images/test.png for tests that load, replace or remove it.
    void loadTestTexture(D3DXIMAGE_INFO* info = nullptr) {
        ASSERT_TRUE(platform::testing::writePng("images\\test.png", 4, 2, testTexels));
        // Zero width and height leave the size to the file, and filtering is off, so texels stay
        // as stored. The key 0xFFFF00FF is opaque magenta: texels of exactly that colour become
        // transparent.
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\test.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                               D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, info,
                                               nullptr, &texture),
                  D3D_OK);
    }

    // Draws the texture member in a sprite batch of its own. Position, scale and rotation go
    // straight to Draw, with no rotation centre, so turning and mirroring happen about the image's
    // top left corner.
    void drawSprite(const RECT* source, float x, float y, D3DCOLOR colour = white, D3DXVECTOR2 scale = {1, 1},
                    float rotation = 0.0f) {
        // The sprite is made at first use and kept for later draws. It belongs to the device it
        // was made on, so a test that replaces the device must release it and set the pointer back
        // to null.
        if (!sprite) {
            ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
        }
        D3DXVECTOR2 at{x, y};
        ASSERT_EQ(sprite->Begin(), D3D_OK);
        ASSERT_EQ(sprite->Draw(texture, source, &scale, nullptr, rotation, &at, colour), D3D_OK);
        ASSERT_EQ(sprite->End(), D3D_OK);
    }

    // The block of pixels from (x, y), w by h, row by row.
    static std::vector<std::uint32_t> block(const platform::testing::Picture& picture, int x, int y, int w, int h) {
        std::vector<std::uint32_t> pixels;
        // Rows are the outer loop, so an expected list can be laid out in the source just as the
        // picture looks on the screen.
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                pixels.push_back(picture.at(column, row));
        return pixels;
    }

    // Each non-null pointer here is one reference that the destructor releases. A test that
    // releases one early must null it or put another in its place.
    IDirect3D8* direct3D = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirect3DTexture8* texture = nullptr;
    ID3DXSprite* sprite = nullptr;
};

TEST_F(Direct3DTest, SpriteLandsTexelForPixelWithTheKeyTransparent) {
    startHeadless();
    // The file's size and the texture's surface are checked apart: the first comes from the image
    // header, the second shows that the texture was not enlarged to another size.
    D3DXIMAGE_INFO info{};
    loadTestTexture(&info);
    EXPECT_EQ(info.Width, 4u);
    EXPECT_EQ(info.Height, 2u);
    D3DSURFACE_DESC surface{};
    ASSERT_EQ(texture->GetLevelDesc(0, &surface), D3D_OK);
    EXPECT_EQ(surface.Width, 4u);
    EXPECT_EQ(surface.Height, 2u);
    EXPECT_EQ(surface.Format, D3DFMT_A8R8G8B8);

    drawSprite(nullptr, 10, 20);
    auto picture = platform::testing::readBackBuffer();
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    // The block starts one pixel up and left of (10, 20) and ends one past the image, so the ring
    // of background proves that nothing spilled over. The second texel of the lower row is the
    // keyed magenta, and the background shows through it.
    EXPECT_EQ(block(picture, 9, 19, 6, 4), (std::vector<std::uint32_t>{
                                               background, background, background, background, background, background,
                                               background, red, green, blue, white, background,
                                               background, black, background, red, green, background,
                                               background, background, background, background, background, background}));
}

TEST_F(Direct3DTest, SixteenBitPngKeepsItsColours) {
    startHeadless();
    // A 2 by 1 PNG with 16-bit RGBA channels: opaque magenta, then 0x8080 0x4040 0x2020.
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
        "\x10\x06\x00\x00\x00\xa4\xb2\xa3\xc9\x00\x00\x00\x18\x49\x44\x41\x54\x78\xda\x63\xf8\xff\x9f\x81"
        "\xe1\x3f\x10\x34\x34\x38\x38\x28\x28\xfc\xff\x0f\x00\x56\xe5\x09\xb9\x95\xfa\x30\x73\x00\x00\x00"
        "\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end; the 1 taken off is the literal's own terminator.
    scratch.write("images/deep.png", std::string(bytes, sizeof bytes - 1));
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\deep.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, &info, nullptr, &texture),
              D3D_OK);
    EXPECT_EQ(info.Width, 2u);
    drawSprite(nullptr, 10, 20);
    auto picture = platform::testing::readBackBuffer();
    // The channels are narrowed to their high bytes, as an 8-bit picture of them would be; the key still applies.
    EXPECT_EQ(block(picture, 10, 20, 2, 1), (std::vector<std::uint32_t>{background, 0xFF804020u}));
}

TEST_F(Direct3DTest, PalettesGreysAndTransparentColoursExpandToRgba) {
    startHeadless();
    // Pictures of 4 by 1 pixels; the palettes hold red, green, blue and white.
    struct Case {
        // Names the case in a failure message through SCOPED_TRACE, as the six cases share one
        // loop.
        const char* name;
        // Built with an explicit length, because the data contains zero bytes. Changing the data
        // means changing the count after it.
        std::string bytes;
        // The format reported for the file, not the texture's: a picture with transparency or
        // alpha reports A8R8G8B8, one without reports X8R8G8B8, although all load into A8R8G8B8
        // textures.
        D3DFORMAT format;
        // What the screen shows after drawing, so a transparent pixel is listed as the background.
        // Low-depth greys must spread over the whole range: 5 of 15 becomes 85 (0x55), where a
        // bare shift by four bits would give 80.
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"palette with a transparent entry",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x08\x03\x00\x00\x00\xce\xe2\xff\xff\x00\x00\x00\x0c\x50\x4c\x54\x45\xff\x00\x00\x00\xff\x00\x00"
                     "\x00\xff\xff\xff\xff\xfb\x00\x60\xf6\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x00\xe5\xb7\x30\x4a\x00"
                     "\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x60\x60\x64\x62\x06\x00\x00\x0f\x00\x07\x5b\xd0\x8b\x7d"
                     "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     108),
         D3DFMT_A8R8G8B8,
         {red, background, blue, white}},
        {"two-bit palette",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x02\x03\x00\x00\x00\x84\x52\xe7\x5e\x00\x00\x00\x0c\x50\x4c\x54\x45\xff\x00\x00\x00\xff\x00\x00"
                     "\x00\xff\xff\xff\xff\xfb\x00\x60\xf6\x00\x00\x00\x0a\x49\x44\x41\x54\x78\xda\x63\x78\x02\x00\x00"
                     "\xe6\x00\xe5\xf5\x52\xf3\x43\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     91),
         D3DFMT_X8R8G8B8,
         {white, blue, green, red}},
        {"four-bit grey",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x04\x00\x00\x00\x00\x19\xa7\xbd\x10\x00\x00\x00\x0b\x49\x44\x41\x54\x78\xda\x63\x60\x5d\x0f\x00"
                     "\x00\xbc\x00\xb5\x11\xe5\xf5\x7b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     68),
         D3DFMT_X8R8G8B8,
         {black, 0xFF555555u, 0xFFAAAAAAu, white}},
        {"grey with a transparent value",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x08\x00\x00\x00\x00\xdc\x57\x50\x11\x00\x00\x00\x02\x74\x52\x4e\x53\x00\x40\x00\x4f\x8c\xa8\x00"
                     "\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x70\x68\x60\xf8\x0f\x00\x03\x84\x01\xc0\xcc\x95\xe3\x10"
                     "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     84),
         D3DFMT_A8R8G8B8,
         {background, 0xFF808080u, black, white}},
        {"colour with a transparent value",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x08\x02\x00\x00\x00\x76\x5e\x98\x9a\x00\x00\x00\x06\x74\x52\x4e\x53\x00\x00\x00\x00\x00\xff\x43"
                     "\xa4\xe8\x1c\x00\x00\x00\x12\x49\x44\x41\x54\x78\xda\x63\x60\x60\xf8\xff\x9f\x01\x48\x00\xa9\xff"
                     "\x00\x1d\xef\x05\xfb\xd8\x8c\x37\xa9\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     93),
         D3DFMT_A8R8G8B8,
         {background, red, green, white}},
        {"grey and alpha",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x01"
                     "\x08\x04\x00\x00\x00\x53\x35\xc7\x46\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\x68\xf8\xaf\xc0"
                     "\x20\xf0\xff\xff\x7f\x00\x11\xfc\x04\xad\x9b\x44\x60\x77\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
                     "\x60\x82",
                     74),
         D3DFMT_A8R8G8B8,
         {0xFF808080u, background, 0xFF101010u, white}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so the loader has to notice that the content changed
        // rather than hand back the previous picture.
        scratch.write("images/kind.png", c.bytes);
        if (texture)
            texture->Release();
        // Nulled before the load, because a failed assertion would leave the test at once and the
        // destructor would otherwise release the old texture a second time.
        texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\kind.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                               D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, &info,
                                               nullptr, &texture),
                  D3D_OK);
        EXPECT_EQ(info.Format, c.format);
        // Transparent pixels leave what is below them. Without a clear, the first pixel of the
        // grey case with a transparent value would show the black drawn by the case before it, not
        // the background.
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0), D3D_OK);
        drawSprite(nullptr, 10, 20);
        EXPECT_EQ(block(platform::testing::readBackBuffer(), 10, 20, 4, 1), c.pixels);
    }
}

TEST_F(Direct3DTest, PngPixelsComeOutAsTheFileStoresThem) {
    startHeadless();
    // Opaque colours, each pixel its own, with a mid-grey among them.
    const int width = 9, height = 7;
    std::vector<std::uint32_t> pixels;
    // Red is 28 for each column (at most 224) and green 36 for each row (at most 216), so no two
    // pixels match and a swapped or shifted pixel shows. Red stays below 255, so no pixel can
    // equal the magenta key and vanish.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | std::uint32_t(x * 28) << 16 | std::uint32_t(y * 36) << 8 |
                             std::uint32_t((x * 7 + y * 13 + 5) & 0xFF));
    // Black and white come through a gamma correction unchanged, while a mid-grey moves clearly.
    // It would betray a loader that applied the file's gamma value.
    pixels[0] = 0xFF808080u;
    struct Case {
        const char* name;
        // Judging by the case names, the fields are 16-bit channels, interlacing and gamma, in
        // that order; the cases that name no gamma pass 0.0.
        platform::testing::PngLayout layout;
    } cases[] = {
        {"gamma 1.0", {false, false, 1.0}},
        {"gamma 0.2", {false, false, 0.2}},
        {"interlaced", {false, true, 0.0}},
        {"16-bit", {true, false, 0.0}},
        {"16-bit interlaced", {true, true, 0.0}},
        {"16-bit interlaced, gamma 1.0", {true, true, 1.0}},
    };
    // The same pixels are expected for each layout: depth, interlacing and gamma change how the
    // file is stored, not what is drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::testing::writePng("images\\stored.png", width, height, pixels, c.layout));
        if (texture)
            texture->Release();
        texture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\stored.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                               D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr,
                                               nullptr, &texture),
                  D3D_OK);
        // No clear is needed between cases, since the pixels are opaque and cover the same 9 by 7
        // block each time.
        drawSprite(nullptr, 10, 20);
        EXPECT_EQ(block(platform::testing::readBackBuffer(), 10, 20, width, height), pixels);
    }
}

TEST_F(Direct3DTest, APictureLargerThanATextureIsRefusedFromItsHeader) {
    startHeadless();
    // The software renderer names no limit of its own: a side may be up to 16384 pixels.
    auto load = [&](const char* file) {
        // Starts as null so that the check below can tell whether the load handed out a texture
        // that needs releasing; the test wants only the result code.
        IDirect3DTexture8* loaded = nullptr;
        HRESULT result = D3DXCreateTextureFromFileExA(device, file, 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                      D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr,
                                                      &loaded);
        if (loaded)
            loaded->Release();
        return result;
    };
    // Exactly at the limit is accepted, and one pixel more is refused. The other side is 1 so that
    // the files stay small while only one dimension is tested.
    ASSERT_TRUE(platform::testing::writePng("images\\widest.png", 16384, 1, std::vector<std::uint32_t>(16384, red)));
    EXPECT_EQ(load("images\\widest.png"), D3D_OK);
    ASSERT_TRUE(platform::testing::writePng("images\\wide.png", 16385, 1, std::vector<std::uint32_t>(16385, red)));
    EXPECT_EQ(load("images\\wide.png"), D3DERR_INVALIDCALL);
    // The limit holds for height as well as width, and for JPEG as well as PNG.
    ASSERT_TRUE(platform::testing::writeJpeg("images\\tall.jpg", 1, 16385, std::vector<std::uint32_t>(16385, red)));
    EXPECT_EQ(load("images\\tall.jpg"), D3DERR_INVALIDCALL);
    // Only a header is written, as a million by a million pixels could not be stored. The refusal
    // must therefore come from the stated size and not from trying to decode.
    for (std::uint32_t side : {16385u, 20000u, 1000000u}) {
        ASSERT_TRUE(platform::testing::writePngHeader("images\\huge.png", side, side));
        EXPECT_EQ(load("images\\huge.png"), D3DERR_INVALIDCALL) << side;
    }
    // A small JPEG whose frame header claims 65000 by 65000 pixels.
    ASSERT_TRUE(platform::testing::writeJpeg("images\\small.jpg", 16, 16, std::vector<std::uint32_t>(256, red)));
    std::string jpeg = scratch.read("images/small.jpg");
    // FF C0 is the marker that opens a baseline JPEG's frame header, where the picture's size is
    // kept.
    std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Height and width follow the marker (2 bytes), the segment length (2) and the sample
    // precision (1), hence the offset of 5. Each is two bytes, high byte first: 0xFDE8 is 65000.
    // The replacement has the same length, so the rest of the file stays in place.
    jpeg.replace(frame + 5, 4, "\xFD\xE8\xFD\xE8");
    scratch.write("images/huge.jpg", jpeg);
    EXPECT_EQ(load("images\\huge.jpg"), D3DERR_INVALIDCALL);
}

TEST_F(Direct3DTest, SourceRectanglePicksOneFrameOfAStrip) {
    startHeadless();
    // Four frames of 2 by 1 side by side; frame 3 is blue, white.
    ASSERT_TRUE(platform::testing::writePng("strip.png", 8, 1, {red, red, green, green, black, black, blue, white}));
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "strip.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &texture),
              D3D_OK);
    // Right and bottom are exclusive. A frame is two texels wide, so frame 3 starts at 3 * 2 = 6
    // and ends before 8.
    RECT frame3{6, 0, 8, 1};
    drawSprite(&frame3, 100, 50);
    auto picture = platform::testing::readBackBuffer();
    // One pixel is read on either side of the frame: the black texel to its left in the strip must
    // not bleed in.
    EXPECT_EQ(block(picture, 99, 50, 4, 1), (std::vector<std::uint32_t>{background, blue, white, background}));
}

TEST_F(Direct3DTest, ColourModulatesTheImage) {
    startHeadless();
    loadTestTexture();
    // Half the red channel, none of green, all of blue; fully opaque.
    drawSprite(nullptr, 0, 0, 0xFF8000FF);
    // Half transparent white over the background.
    drawSprite(nullptr, 0, 10, 0x80FFFFFF);
    auto picture = platform::testing::readBackBuffer();
    // Compares the four 8-bit channels one by one and allows a difference of 2, since multiplying
    // and blending may round differently. For the half-opaque red, 0x80 is 128/255: red gives 255
    // * 0.502 + 32 * 0.498, about 144, against the expected 0x8F (143).
    auto near = [](std::uint32_t actual, std::uint32_t expected) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    // Each channel is multiplied by the same channel of the colour: red's 255 * 128 / 255 leaves
    // 0x80. The green texel loses its only channel and turns black, and white takes on the colour
    // itself.
    EXPECT_PRED2(near, picture.at(0, 0), 0xFF800000u);  // red
    EXPECT_PRED2(near, picture.at(1, 0), 0xFF000000u);  // green
    EXPECT_PRED2(near, picture.at(3, 0), 0xFF8000FFu);  // white
    EXPECT_EQ(picture.at(1, 1), background);            // the key stays transparent
    // Red at half opacity over 0x204060.
    EXPECT_PRED2(near, picture.at(0, 10), 0xFF8F2030u);
}

TEST_F(Direct3DTest, NegativeScaleMirrorsAboutTheTranslation) {
    startHeadless();
    loadTestTexture();
    // With scale -1, texel n covers the pixel 20 - n - 1: red lands on 19 and white on 16.
    drawSprite(nullptr, 20, 0, white, {-1.0f, 1.0f});
    auto picture = platform::testing::readBackBuffer();
    // The image extends to the left of x, mirrored: white blue green red.
    EXPECT_EQ(block(picture, 16, 0, 4, 1), (std::vector<std::uint32_t>{white, blue, green, red}));
    // The translation is the mirrored image's right edge, so pixel 20 lies just outside it.
    EXPECT_EQ(picture.at(20, 0), background);
}

// A mirrored picture stretched far past the screen: only what lies on the screen is drawn, and
// every pixel there is the texel it would have been.
TEST_F(Direct3DTest, AMirroredPictureFarLargerThanTheScreenShowsWhatLiesOnIt) {
    startHeadless();
    loadTestTexture();
    // Upwards from y 700, 1000 pixels a row: the top row covers the screen above 700.
    drawSprite(nullptr, 0, 700, white, {100.0f, -1000.0f});
    // Leftwards from x 1000, 500 pixels a column: red right of 500, green left of it.
    drawSprite(nullptr, 1000, 720, white, {-500.0f, 10.0f});
    auto picture = platform::testing::readBackBuffer();
    // A texture row is 1000 pixels high here and only 700 lie above the start line, so the second
    // row falls wholly off the top. The columns are 100 wide: x 50 is red, 150 green, 250 blue and
    // 399 the last pixel of white.
    EXPECT_EQ(block(picture, 50, 0, 4, 1), (std::vector<std::uint32_t>{red, red, red, red}));
    EXPECT_EQ(picture.at(150, 0), green);
    EXPECT_EQ(picture.at(250, 350), blue);
    EXPECT_EQ(picture.at(399, 699), white);
    // The mirrored image ends above its start line, so row 700 itself is untouched.
    EXPECT_EQ(picture.at(399, 700), background);
    // Red covers x 500 to 999 and green 0 to 499; blue and white lie beyond the left edge. The
    // rows are 10 pixels high, so y 725 is within the top row, which covers 720 to 729.
    EXPECT_EQ(picture.at(999, 725), red);
    EXPECT_EQ(picture.at(500, 725), red);
    EXPECT_EQ(picture.at(499, 725), green);
    EXPECT_EQ(picture.at(0, 725), green);
    EXPECT_EQ(picture.at(1000, 725), background);
    // Wholly off the screen: nothing at all.
    drawSprite(nullptr, 0, -10, white, {1.0f, -1.0f});
    // The image covers y -12 to -11, above the screen, so the whole buffer must equal the one read
    // before this draw.
    EXPECT_EQ(platform::testing::readBackBuffer().pixels, picture.pixels);
}

TEST_F(Direct3DTest, RotationTurnsAboutTheTopLeftCorner) {
    startHeadless();
    loadTestTexture();
    // A quarter turn clockwise: the top row runs downwards from the corner, the rest to its left.
    drawSprite(nullptr, 50, 50, white, {1.0f, 1.0f}, 3.14159265f / 2);
    auto picture = platform::testing::readBackBuffer();
    // A quarter turn moves a point (x, y) of the image to (50 - y, 50 + x). The first texel then
    // fills the pixel left of the corner, (49, 50); the fourth of the row lands three pixels
    // lower, and the first of the second row one pixel further left.
    EXPECT_EQ(picture.at(49, 50), red);
    EXPECT_EQ(picture.at(49, 53), white);
    EXPECT_EQ(picture.at(48, 50), black);
}

TEST_F(Direct3DTest, PreTransformedQuadPlacedHalfAPixelUpLeftIsTexelExact) {
    startHeadless();
    loadTestTexture();
    IDirect3DVertexBuffer8* buffer = nullptr;
    // Room for six 28-byte vertices (168 bytes), of which the fan below uses the first four.
    ASSERT_EQ(device->CreateVertexBuffer(168, D3DUSAGE_WRITEONLY, 0x144, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE* bytes = nullptr;
    // Offset 0 and size 0 lock the whole buffer.
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
    auto* v = reinterpret_cast<Vertex*>(bytes);
    // Direct3D 8 puts pixel centres at whole coordinates. From 29.5 to 33.5 the quad holds the
    // centres 30 to 33, and pixel 30 samples u at 0.5 / 4 = 0.125, the middle of the first of four
    // texels. Corners at whole numbers would sample on the borders between texels.
    v[0] = {29.5f, 39.5f, 0, 1, white, 0, 0};
    v[1] = {33.5f, 39.5f, 0, 1, white, 1, 0};
    v[2] = {33.5f, 41.5f, 0, 1, white, 1, 1};
    v[3] = {29.5f, 41.5f, 0, 1, white, 0, 1};
    buffer->Unlock();
    // The stride must equal the size of Vertex, or the device reads later vertices from the wrong
    // bytes.
    device->SetStreamSource(0, buffer, 28);
    device->SetVertexShader(0x144);
    // The vertex path takes its blending from the render state. These three settings let the keyed
    // texel's zero alpha leave the background in place.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTexture(0, texture);
    // A fan shares its first vertex: the triangles are 0, 1, 2 and 0, 2, 3, which is why the
    // corners are written in order around the quad.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
    buffer->Release();
    auto picture = platform::testing::readBackBuffer();
    // The same picture, with the same ring of background, as the sprite test expects; the two
    // drawing paths must agree texel for texel.
    EXPECT_EQ(block(picture, 29, 39, 6, 4), (std::vector<std::uint32_t>{
                                                background, background, background, background, background, background,
                                                background, red, green, blue, white, background,
                                                background, black, background, red, green, background,
                                                background, background, background, background, background, background}));
}

TEST_F(Direct3DTest, StripCoordinatesBeyondTheTextureWrap) {
    startHeadless();
    loadTestTexture();
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * 28, 0, 0x144, D3DPOOL_SYSTEMMEM, &buffer), D3D_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
    auto* v = reinterpret_cast<Vertex*>(bytes);
    // The second row of the texture, asked for one texture height further down.
    v[0] = {-0.5f, 1.5f, 0.9f, 1, white, 0, 2.0f};
    // Pixel row 1 is centred at y 1.0, midway between these corners, so it samples v at 1.75.
    // Wrapping drops the whole part and leaves 0.75, the middle of the second texture row;
    // clamping would give the last row for any v past 1 and hide the wrap at 2.0.
    v[1] = {-0.5f, 0.5f, 0.9f, 1, white, 0, 1.5f};
    v[2] = {3.5f, 1.5f, 0.9f, 1, white, 1, 2.0f};
    v[3] = {3.5f, 0.5f, 0.9f, 1, white, 1, 1.5f};
    buffer->Unlock();
    device->SetStreamSource(0, buffer, 28);
    device->SetVertexShader(0x144);
    device->SetTexture(0, texture);
    // A strip makes its triangles from vertices 0, 1, 2 and 1, 2, 3. The corners are therefore
    // written in a zigzag, left pair then right pair, unlike the fan's circle.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    buffer->Release();
    auto picture = platform::testing::readBackBuffer();
    // Without blending the keyed texel shows as transparent black.
    EXPECT_EQ(block(picture, 0, 1, 4, 1), (std::vector<std::uint32_t>{black, 0xFF000000, red, green}));
}

TEST_F(Direct3DTest, DrawingOutsideASceneFails) {
    startHeadless();
    loadTestTexture();
    // Ends the scene that startHeadless() began, so the calls that follow have none.
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    D3DXVECTOR2 at{0, 0};
    // The sprite exists but Begin was not called, and no scene is open.
    EXPECT_EQ(sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &at, white), D3DERR_INVALIDCALL);
    // Each end needs its own beginning: a second EndScene and an End without Begin are both
    // refused.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite->End(), D3DERR_INVALIDCALL);
}

TEST_F(Direct3DTest, TexturesLoadFromPngAndJpegAndFailCleanly) {
    startHeadless();
    std::vector<std::uint32_t> grey(16 * 16, 0xFF808080);
    ASSERT_TRUE(platform::testing::writeJpeg("images\\Photo.JPG", 16, 16, grey));
    D3DXIMAGE_INFO info{};
    // The path differs from the written name in case, in the directory as well as the file, and
    // must still find it.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "IMAGES\\photo.jpg", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, &info, nullptr, &texture),
              D3D_OK);
    EXPECT_EQ(info.Width, 16u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);

    // Shared by the loads below through the lambda. It must stay null after each refused load,
    // which the checks after them rely on.
    IDirect3DTexture8* failed = nullptr;
    auto load = [&](const char* file) {
        return D3DXCreateTextureFromFileExA(device, file, 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                            D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &failed);
    };
    // A missing file has its own result, apart from the one for a file that is there but cannot be
    // read as a picture.
    EXPECT_EQ(load("images\\absent.png"), D3DERR_NOTFOUND);
    // A JPEG cut short in its header, and one that is not an image at all.
    std::string jpeg = scratch.read("images/Photo.JPG");
    scratch.write("images/broken.jpg", jpeg.substr(0, 40));
    EXPECT_EQ(load("images\\broken.jpg"), D3DXERR_INVALIDDATA);
    scratch.write("images/text.png", "not a picture");
    EXPECT_EQ(load("images\\text.png"), D3DXERR_INVALIDDATA);
    EXPECT_EQ(failed, nullptr);

    // A JPEG cut short in its image data shows what it holds.
    std::vector<std::uint32_t> stripes(64 * 64);
    // Multiplying by a large odd number scatters the colours over the picture. Flat colour would
    // shrink to very little image data, and a cut halfway through would then hardly test anything.
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    ASSERT_TRUE(platform::testing::writeJpeg("images\\whole.jpg", 64, 64, stripes));
    std::string whole = scratch.read("images/whole.jpg");
    // FF DA is the marker that starts a JPEG's scan, so the headers lie before it and the
    // compressed picture after it.
    std::size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // Cuts midway between the scan marker and the end of the file: the headers stay whole and
    // about half of the image data is left.
    scratch.write("images/cut.jpg", whole.substr(0, (scan + whole.size()) / 2));
    EXPECT_EQ(load("images\\cut.jpg"), D3D_OK);
    ASSERT_NE(failed, nullptr);
    failed->Release();
    // Back to null, as the loop over damaged PNGs checks that no load sets it.
    failed = nullptr;

    // Damaged PNGs: a wrong checksum, an unknown critical chunk, a file cut short.
    ASSERT_TRUE(platform::testing::writePng("images\\good.png", 16, 16, grey));
    const std::string png = scratch.read("images/good.png");
    const std::size_t data = png.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    std::string badChecksum = png;
    // The chunk's content starts 4 bytes after its type, so this is the third byte of data. XOR
    // with a non-zero value is sure to change it, while the stored checksum still belongs to the
    // old byte.
    badChecksum[data + 6] = static_cast<char>(badChecksum[data + 6] ^ 0x55);
    std::string unknownChunk = png;
    // In PNG a capital first letter marks a chunk as critical, and a reader may not skip a
    // critical chunk that it does not know.
    unknownChunk.replace(data, 4, "IDAX");
    // The cuts fall six bytes into the image data and, at 30, inside the header chunk's checksum:
    // signature 8, length 4, type 4 and content 13 make 29.
    for (const std::string& damaged : {badChecksum, unknownChunk, png.substr(0, data + 10), png.substr(0, 30)}) {
        scratch.write("images/damaged.png", damaged);
        EXPECT_EQ(load("images\\damaged.png"), D3DXERR_INVALIDDATA) << damaged.size();
        EXPECT_EQ(failed, nullptr);
    }
}

// Loading looks at a picture without decoding it; the first draw decodes it, once.
TEST_F(Direct3DTest, APictureIsDecodedOnlyWhenFirstDrawn) {
    startHeadless();
    ASSERT_TRUE(platform::testing::writeJpeg("images\\never.jpg", 8, 8, std::vector<std::uint32_t>(64, red)));
    // The counter may already have moved before this point, so the checks compare with this
    // starting value and not with zero.
    const std::size_t before = platform::image::picturesDecoded();
    loadTestTexture();
    IDirect3DTexture8* neverDrawn = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\never.jpg", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &neverDrawn),
              D3D_OK);
    // Two pictures have been loaded by now and neither is decoded.
    EXPECT_EQ(platform::image::picturesDecoded(), before);
    drawSprite(nullptr, 10, 20);
    drawSprite(nullptr, 30, 20);
    // Two draws of one picture add one decode, and the loaded but undrawn JPEG adds none.
    EXPECT_EQ(platform::image::picturesDecoded(), before + 1);
    EXPECT_EQ(block(platform::testing::readBackBuffer(), 30, 20, 4, 1), (std::vector<std::uint32_t>{red, green, blue, white}));
    // Not held by the fixture, so the test releases it; it goes without having been decoded.
    neverDrawn->Release();
}

// What a decode would refuse is refused at loading, down to checksummed data that does not
// decompress.
TEST_F(Direct3DTest, APngIsCheckedWholeAtLoading) {
    startHeadless();
    ASSERT_TRUE(platform::testing::writePng("images\\good.png", 16, 16, std::vector<std::uint32_t>(256, red)));
    const std::string png = scratch.read("images/good.png");
    const std::size_t header = png.find("IHDR");
    const std::size_t data = png.find("IDAT");
    const std::size_t end = png.find("IEND");
    ASSERT_NE(data, std::string::npos);
    // A chunk's checksum made right again after its content changed.
    auto withChecksum = [](std::string file, std::size_t type) {
        // The four bytes before a chunk's type hold its content length, high byte first. The casts
        // to unsigned matter where char is signed: a byte of 0x80 or more would otherwise turn
        // negative and spoil the higher bytes of the sum.
        const std::uint32_t length = static_cast<std::uint8_t>(file[type - 4]) << 24 |
                                     static_cast<std::uint8_t>(file[type - 3]) << 16 |
                                     static_cast<std::uint8_t>(file[type - 2]) << 8 |
                                     static_cast<std::uint8_t>(file[type - 1]);
        // A PNG checksum covers the type and the content but not the length, hence 4 + length
        // bytes from the type on.
        const std::uint32_t checksum = platform::testing::pngChecksum(file.substr(type, 4 + length));
        // Stored right after the content, high byte first (shifts of 24, 16, 8 and 0). The string
        // was passed by value, so the caller's copy is unchanged.
        for (int i = 0; i < 4; ++i)
            file[type + 4 + length + i] = static_cast<char>(checksum >> (24 - 8 * i));
        return file;
    };
    std::string badDepth = png;
    // Past the 4-byte type come width and height, 4 bytes each, and then the bit depth. PNG allows
    // only 8 or 16 bits for RGBA.
    badDepth[header + 4 + 8] = 3;  // RGBA in 3 bits
    // A chunk begins with its length, 4 bytes before its type. Joining at these points removes the
    // image data as whole chunks and leaves a well-formed file without any.
    std::string noData = png.substr(0, data - 4) + png.substr(end - 4);
    std::string lowerCaseData = png;
    // A small first letter marks the chunk as ancillary, so a reader may skip it; the file then
    // has no image data.
    lowerCaseData[data] = 'i';
    std::string undecodable = png;
    // Starts after the 4-byte type and the 2-byte zlib header and stops before the chunk's
    // checksum, which ends where IEND's length begins. The header stays valid, but a deflate block
    // opening with 0xFF names the reserved block type, so decompression must fail.
    for (std::size_t i = data + 6; i < end - 8; ++i)
        undecodable[i] = '\xFF';
    // Checksums are made right where the damage should be found by a later check instead. The
    // inserted chunk needs its explicit 13 bytes (length 4, type 4, content 1, checksum 4), as it
    // begins with zeros.
    const std::pair<std::string, HRESULT> cases[] = {
        {withChecksum(badDepth, header), D3DXERR_INVALIDDATA},
        {noData, D3DXERR_INVALIDDATA},
        {png.substr(0, end - 4), D3DXERR_INVALIDDATA},
        // An unknown ancillary chunk with a wrong checksum is dropped: nothing critical is missing.
        {png.substr(0, end - 4) + std::string("\0\0\0\1teXz!\0\0\0\0", 13) + png.substr(end - 4), D3D_OK},
        {withChecksum(lowerCaseData, data), D3DXERR_INVALIDDATA},
        {withChecksum(undecodable, data), D3DXERR_INVALIDDATA},
    };
    for (const auto& [file, expected] : cases) {
        scratch.write("images/damaged.png", file);
        IDirect3DTexture8* loaded = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileExA(device, "images\\damaged.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                               D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr,
                                               nullptr, &loaded),
                  expected)
            << file.size();
        // The case that loads hands out a texture, which has to be released here; the refused ones
        // leave the pointer null.
        if (loaded)
            loaded->Release();
    }
}

// A decode that fails at a picture's first draw (as when memory runs out) is not tried again:
// every draw of the picture fails, at no cost.
TEST_F(Direct3DTest, APictureThatCouldNotBeDecodedWhenFirstDrawnIsNotDecodedAgain) {
    startHeadless();
    loadTestTexture();
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    D3DXVECTOR2 at{0, 0};
    // The batch is opened by hand, as drawSprite() asserts that drawing succeeds and these draws
    // must fail.
    ASSERT_EQ(sprite->Begin(), D3D_OK);
    // Set after loading, which succeeds without decoding, so the failure strikes at the first
    // draw.
    platform::testing::failCall("decodeTexture");
    const std::size_t before = platform::image::picturesDecoded();
    EXPECT_TRUE(FAILED(sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &at, white)));
    EXPECT_TRUE(FAILED(sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &at, white)));
    // A picture without decoded pixels must not be reported as opaque, since nothing is known
    // about its alpha.
    EXPECT_FALSE(sprite->isOpaque(texture));
    sprite->End();
    // The same through the vertex path, as the fonts draw.
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * 28, 0, 0x144, D3DPOOL_SYSTEMMEM, &buffer), D3D_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
    auto* v = reinterpret_cast<Vertex*>(bytes);
    // Covers pixels 0 to 3 by 0 to 1, so the corner pixel read at the end would be red if either
    // draw had got through.
    v[0] = {-0.5f, -0.5f, 0, 1, white, 0, 0};
    v[1] = {3.5f, -0.5f, 0, 1, white, 1, 0};
    v[2] = {3.5f, 1.5f, 0, 1, white, 1, 1};
    v[3] = {-0.5f, 1.5f, 0, 1, white, 0, 1};
    buffer->Unlock();
    device->SetStreamSource(0, buffer, 28);
    device->SetVertexShader(0x144);
    device->SetTexture(0, texture);
    EXPECT_TRUE(FAILED(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)));
    EXPECT_TRUE(FAILED(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)));
    // The device lets go of the texture and the buffer before the test releases the buffer.
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0);
    buffer->Release();
    // The count has not moved over four failed draws on two paths.
    EXPECT_EQ(platform::image::picturesDecoded(), before);
    EXPECT_EQ(platform::testing::readBackBuffer().at(0, 0), background);
}

TEST_F(Direct3DTest, DeviceTypesOnAHeadlessDesktop) {
    direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(direct3D, nullptr);
    // getenv gives null when the variable is unset, so that is tested before a string is made from
    // it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "a desktop with a display may have hardware";
    // The dummy desktop has no accelerated renderer; SDL's software renderer stands for the reference device.
    EXPECT_EQ(direct3D->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3D->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE), D3D_OK);
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(direct3D->GetAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    auto p = parameters();
    // CreateDevice must agree with CheckDeviceType: a type reported as unavailable cannot be
    // created either.
    EXPECT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
              D3DERR_NOTAVAILABLE);
    // A version number other than D3D_SDK_VERSION gets no interface at all.
    EXPECT_EQ(Direct3DCreate8(120), nullptr);
}

TEST_F(Direct3DTest, ErrorNames) {
    EXPECT_STREQ(DXGetErrorString8A(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
    EXPECT_STREQ(DXGetErrorString8A(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(DXGetErrorString8A(E_FAIL), "E_FAIL");
    // A code without a name still yields a string, so a caller can print the result without
    // testing for null.
    EXPECT_STREQ(DXGetErrorString8A(0x12345), "Unknown");
}

TEST_F(Direct3DTest, ScriptedLossAndTexturesSurviveTheReset) {
    startHeadless();
    loadTestTexture();
    // The loss is scripted directly, since a headless device has no window to minimise or to take
    // the focus from.
    platform::testing::setDeviceLost(true);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    drawSprite(nullptr, 0, 0);  // drawing while lost does nothing and does not fail
    EXPECT_EQ(platform::testing::readBackBuffer().at(0, 0), background);
    platform::testing::setDeviceLost(false);
    // The end of the loss does not bring the device back by itself; it waits for Reset.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS p = parameters();
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    // The frame is begun and cleared anew after the reset. Neither the texture nor the sprite is
    // made again, so the last check shows that both still work.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0), D3D_OK);
    drawSprite(nullptr, 0, 0);
    EXPECT_EQ(platform::testing::readBackBuffer().at(0, 0), red);
}

TEST_F(Direct3DTest, ATextureOnANewDeviceIsDrawnAsOnTheFirstEvenWithItsFileGone) {
    startHeadless();
    loadTestTexture();
    drawSprite(nullptr, 10, 20);
    // The listing of testTexels with background in place of the keyed magenta.
    const std::vector<std::uint32_t> drawn = {red, green, blue, white, black, background, red, green};
    EXPECT_EQ(block(platform::testing::readBackBuffer(), 10, 20, 4, 2), drawn);

    // The texture outlives its device; a new device draws it as the first did, key and all, and so
    // does yet another once the file is gone: the texture keeps what it read.
    auto startAnew = [&] {
        // The sprite belongs to the old device, so it goes first, and its null pointer makes
        // drawSprite() create one on the new device. The texture is kept on purpose: it is what
        // the test carries over.
        sprite->Release();
        sprite = nullptr;
        device->Release();
        device = nullptr;
        auto p = parameters();
        ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_REF, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0), D3D_OK);
    };
    startAnew();
    drawSprite(nullptr, 10, 20);
    EXPECT_EQ(block(platform::testing::readBackBuffer(), 10, 20, 4, 2), drawn);

    // Asserted, because the next draw proves something only if the file is truly gone.
    ASSERT_TRUE(std::filesystem::remove(scratch.path() / "images" / "test.png"));
    startAnew();
    drawSprite(nullptr, 10, 20);
    EXPECT_EQ(block(platform::testing::readBackBuffer(), 10, 20, 4, 2), drawn);
}

TEST_F(Direct3DTest, TexturesOfOneFileShareItsPictureUntilTheFileChanges) {
    startHeadless();
    loadTestTexture();
    // A second name for the fixture's pointer, needed because texture is pointed at another
    // picture further down.
    IDirect3DTexture8* first = texture;
    IDirect3DTexture8* same = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\test.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &same),
              D3D_OK);
    // Compares addresses, not contents: both textures must refer to one and the same picture in
    // memory.
    EXPECT_EQ(&same->data(), &first->data());

    // Another colour key is another picture; so is the file written anew.
    IDirect3DTexture8* unkeyed = nullptr;
    // A key of 0 turns colour keying off, so the magenta texel stays visible and the picture
    // cannot be shared with the keyed one.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\test.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr, &unkeyed),
              D3D_OK);
    EXPECT_NE(&unkeyed->data(), &first->data());
    const std::vector<std::uint32_t> allBlue(8, blue);
    // The new picture has the same name and size as the old one, so neither is enough to recognise
    // a change.
    ASSERT_TRUE(platform::testing::writePng("images\\test.png", 4, 2, allBlue));
    IDirect3DTexture8* rewritten = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\test.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &rewritten),
              D3D_OK);

    // Each draws what its file held when it was read, and letting one go leaves the other whole.
    same->Release();
    // The first draw of this texture comes after its file was overwritten. It must show the old
    // picture, so what was read at loading has to be kept until the decode.
    drawSprite(nullptr, 10, 20);
    // The fixture will now release the rewritten texture, which is why the first one is released
    // by hand at the end.
    texture = rewritten;
    drawSprite(nullptr, 10, 30);
    const auto picture = platform::testing::readBackBuffer();
    EXPECT_EQ(block(picture, 10, 20, 4, 2),
              (std::vector<std::uint32_t>{red, green, blue, white, black, background, red, green}));
    EXPECT_EQ(block(picture, 10, 30, 4, 2), allBlue);
    first->Release();
    unkeyed->Release();
}

// Puts the device on a real test window, as loss by minimising or by focus reaches the device
// through window events.
class DeviceLossTest : public Direct3DTest {
protected:
    void SetUp() override {
        window = createTestWindow("LossWindow");
        ASSERT_NE(window, nullptr);
        direct3D = Direct3DCreate8(D3D_SDK_VERSION);
        // Kept as a member because Reset needs the parameters again after a loss.
        presentation = parameters(window);
        ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_REF, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                         &presentation, &device),
                  D3D_OK);
    }
    // Runs before the base destructor, so the window goes while the device is still held.
    void TearDown() override { DestroyWindow(window); }

    // Injected events take effect once their messages are dispatched, so tests call this between
    // injecting and checking. It takes messages for any window of the thread and returns when the
    // queue is empty, without waiting.
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    HWND window = nullptr;
    D3DPRESENT_PARAMETERS presentation{};
};

TEST_F(DeviceLossTest, MinimisingLosesTheDeviceUntilItIsReset) {
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    platform::testing::injectMinimise();
    pump();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // While the window is minimised a reset is refused as lost, and so is presenting. The check
    // after them shows that neither attempt changed the state.
    EXPECT_EQ(device->Reset(&presentation), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    platform::testing::injectRestore();
    pump();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Asked twice on purpose: asking must not clear the state, only a reset does.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    // The back buffer must be let go before the reset.
    IDirect3DSurface8* backBuffer = nullptr;
    // Hands out a reference that the test holds, which is what blocks the reset.
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(device->Reset(&presentation), D3DERR_INVALIDCALL);
    backBuffer->Release();
    // The refused reset did no lasting harm: the same call succeeds once the surface is released.
    EXPECT_EQ(device->Reset(&presentation), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(DeviceLossTest, LosingTheFocusLosesTheDevice) {
    platform::testing::injectFocus(false);
    pump();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // Getting the focus back ends the loss but leaves the device waiting for a reset, the same as
    // after restoring a minimised window.
    platform::testing::injectFocus(true);
    pump();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
}

TEST_F(DeviceLossTest, PresentedFramesCanBeCaptured) {
    // Switched on before Present, since that is the call whose frame is to be kept.
    platform::testing::capturePresentedFrames(true);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    auto frame = platform::testing::presentedFrame();
    ASSERT_EQ(frame.width, 1024);
    // The far corner shows that the frame was captured to its last row and column.
    EXPECT_EQ(frame.at(1023, 767), background);
}

}  // namespace

namespace {

// A white frame crossed by a black line one pixel thick, on a screen of another size than the
// game's: what the screen shows about the line.
struct ScreenCase {
    int width;
    int height;
    // The game's row the line is drawn on: one that the software renderer shows no row of on a
    // screen this size, when each screen pixel takes the nearest of the game's pixels.
    int lineRow;
    // True when min(width / 1024, height / 768) is below 1. For 768 by 1024 it is 768 / 1024 =
    // 0.75; for 1280 by 1024 it is 1.25, so the frame is not shrunk.
    bool shrunk;
};

// Runs the windowed fixture once for each screen size and adds the means to find the game's line
// on the scaled screen.
class ScreenSizeTest : public DeviceLossTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The line as the screen shows it: the darkest pixel of a column of the screen across the
    // line's neighbourhood, and whether every pixel there is pure white or pure black.
    struct SeenLine {
        // Starts at white, so any darker pixel lowers it. One channel is enough, as the frame
        // holds only black, white and greys between them.
        std::uint32_t darkest = 0xFF;
        bool onlyWhiteAndBlack = true;
    };

    SeenLine lookAtLine(const platform::testing::Picture& frame, int row) const {
        const ScreenCase& screen = GetParam();
        // The picture keeps its shape and is centred, so the smaller ratio decides. On 800 by 480
        // that is 480 / 768 = 0.625: the picture is 640 by 480 with 80 black columns on either
        // side, so left is 80 and top is 0.
        const float scale = std::min(screen.width / 1024.0f, screen.height / 768.0f);
        const int left = static_cast<int>((screen.width - 1024 * scale) / 2);
        const int top = static_cast<int>((screen.height - 768 * scale) / 2);
        // The middle of the game's column 512, well away from the bars. On 800 by 480 it is 80 +
        // floor(320.3) = 400.
        const int column = left + static_cast<int>(std::floor(512.5f * scale));
        SeenLine seen;
        // Looks from two game rows above the line to two below it, because scaling may move or
        // spread it. For row 188 at 0.625 that is floor(116.25) = 116 to floor(119.375) = 119 on
        // the screen.
        for (int y = top + static_cast<int>(std::floor((row - 2) * scale));
             y <= top + static_cast<int>(std::floor((row + 3) * scale)); ++y) {
            // Alpha is masked off, as only the visible colour counts.
            const std::uint32_t pixel = frame.at(column, y) & 0xFFFFFF;
            seen.darkest = std::min(seen.darkest, pixel & 0xFF);
            seen.onlyWhiteAndBlack = seen.onlyWhiteAndBlack && (pixel == 0xFFFFFF || pixel == 0);
        }
        return seen;
    }
};

TEST_P(ScreenSizeTest, AThinLineStaysOnEveryScreenAndOnlyAShrunkFrameIsBlended) {
    const ScreenCase& screen = GetParam();
    // The size is changed after SetUp created the device; pumping then delivers whatever messages
    // the change raised, before the first frame is drawn.
    platform::testing::setScreenSize(screen.width, screen.height);
    pump();
    // A picture of the whole screen, white but for the line.
    std::vector<std::uint32_t> pixels(1024 * 768, white);
    // The pixels are stored row by row, so the line starts at lineRow * 1024 and fills one full
    // row.
    std::fill_n(pixels.begin() + screen.lineRow * 1024, 1024, black);
    ASSERT_TRUE(platform::testing::writePng("images\\line.png", 1024, 768, pixels));
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "images\\line.png", 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, &texture),
              D3D_OK);
    platform::testing::capturePresentedFrames(true);
    // Two frames, the device lost and reset between them (the focus gone and back).
    for (int frame = 0; frame < 2; ++frame) {
        // The way the frame is fitted to the screen has to survive a reset, so the second pass
        // draws the same frame after one. The frame examined below is this later one.
        if (frame == 1) {
            platform::testing::injectFocus(false);
            pump();
            ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
            platform::testing::injectFocus(true);
            pump();
            ASSERT_EQ(device->Reset(&presentation), D3D_OK);
        }
        // Cleared to white so that the bars, checked below, cannot be black merely because the
        // frame was.
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, white, 0.0f, 0), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        drawSprite(nullptr, 0, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    const auto shown = platform::testing::presentedFrame();
    ASSERT_EQ(shown.width, screen.width);
    ASSERT_EQ(shown.height, screen.height);

    // The limit of 0xC0 (192) below is white's 255 less about a quarter.
    const SeenLine line = lookAtLine(shown, screen.lineRow);
    // A shrunk frame blends the line into the rows around it: at least a quarter of its darkness
    // shows. A frame at the game's size or larger shows it whole, pixel for pixel.
    EXPECT_LE(line.darkest, 0xC0u) << "the line is gone";
    EXPECT_EQ(line.onlyWhiteAndBlack, !screen.shrunk);
    // The bars around a shrunk picture of another shape stay black, whatever the frame was cleared to.
    if (screen.shrunk && screen.width * 3 != screen.height * 4) {
        // Only reached when the shapes differ: 800 by 600 gives 2400 on both sides and has no
        // bars, while 800 by 480 gives 2400 against 1920. The corner pixel lies in a bar whether
        // the bars are at the sides or above and below.
        EXPECT_EQ(shown.at(0, 0) & 0xFFFFFF, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
                         ::testing::Values(ScreenCase{800, 600, 189, true}, ScreenCase{800, 480, 188, true},
                                           ScreenCase{768, 1024, 190, true}, ScreenCase{1024, 768, 189, false},
                                           ScreenCase{1280, 1024, 189, false}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name and wants each one unique, so the sizes are joined
                             // with an x, as in 800x600.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

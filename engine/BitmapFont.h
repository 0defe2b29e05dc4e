// A bitmap font: a sheet of 16 glyph cells a row, a table of glyph advance widths and an index
// of which character each glyph shows. Text is laid out with word wrap and queued as quads in
// one batch per font, so all text of a font reaches the screen in one go.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Graphics.h"
#include "platform/d3d8.h"
#include "platform/types.h"
#include "platform/window.h"

class BitmapFont {
public:
    // What `load` reads.
    enum FileKind { glyphSheet = 0, glyphWidthTable = 1, characterIndexFile = 2 };

    // Glyph quads one batch holds.
    static constexpr int batchGlyphs = 1024;
    // Entries of the width table, and the most glyphs an index can name.
    static constexpr int glyphCount = 512;
    // Texts longer than this are not drawn.
    static constexpr int longestText = 1024;

    BitmapFont(IDirect3D8* direct3D, IDirect3DDevice8* device);
    ~BitmapFont();

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Takes the devices, sets the default widths and makes the vertex buffer and state block.
    void createDeviceObjects(IDirect3D8* direct3D, IDirect3DDevice8* device);
    // Reads one of the three files: the sheet gives its cell width (0: not loaded), the width
    // table whether all 512 bytes were read, the index always true.
    int load(int kind, const char* path);
    // Opens a batch; false when one is open already.
    bool begin();
    // Draws and closes the batch; false when none is open.
    bool end();
    // The box of the text as one line.
    RECT measureText(const char16_t* text, int x, int y, float scale);
    // Lays the text out into the batch; the pen x after the last character (0 when nothing is drawn).
    int drawTextScaled(const char16_t* text, int x, int y, DWORD topColour, DWORD bottomColour, float scale,
                       int align, int wrapWidth);
    int drawText(const char16_t* text, int x, int y, DWORD colour, int align, int wrapWidth);
    // Frees what a device reset destroys; throws when a release reports a failure.
    void releaseDeviceObjects();
    // Makes the device objects again on the new device and reloads the sheet and the width table.
    void restore(IDirect3DDevice8* device);
    // Lets go of the device for good, before it is released: its objects go, and from then on
    // text is laid out but nothing is drawn.
    void detachDevice();

    // The glyph quads of the open batch, four vertices each, for inspection (null when no batch is open).
    const ScreenVertex* queuedVertices() const { return batchOpen ? lockedVertices : nullptr; }
    int getQueuedGlyphs() const { return queuedGlyphs; }
    int getCellHeight() const { return cellHeight; }

private:
    int glyphOf(char16_t character);
    int advanceOf(int glyph) const;
    void placeGlyph(int slot, int glyph, float left, float top, float advance, float height, DWORD topColour,
                    DWORD bottomColour);
    void placeBlank(int slot, float left, float bottom, float top, float advance, DWORD topColour,
                    DWORD bottomColour);

    IDirect3D8* direct3D;
    IDirect3DDevice8* device;
    IDirect3DTexture8* glyphTexture;
    IDirect3DVertexBuffer8* vertexBuffer;
    ScreenVertex* lockedVertices;
    int textureWidth;
    int textureHeight;
    int cellWidth;
    int cellHeight;
    std::array<std::int8_t, glyphCount> glyphWidths;
    DWORD stateBlock;
    int queuedGlyphs;
    bool batchOpen;
    std::string pngPath;
    std::string datPath;
    std::map<int, int> characterIndex;
};

#include "engine/BitmapFont.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/d3dx8.h"
#include "platform/files.h"

namespace {

constexpr int cellsPerRow = 16;
constexpr UINT vertexBufferBytes = BitmapFont::batchGlyphs * 4 * sizeof(ScreenVertex);  // 0x1C000
constexpr float glyphDepth = 0.9f;
// Lines of text are closer together than the cells are tall.
constexpr float lineSpacing = 0.7f;

constexpr char16_t space = 32;
constexpr char16_t newline = 10;

// Characters 0 to 255 show glyphs 0 to 255 when the font has no index file.
void identityIndex(std::map<int, int>& index) {
    for (int character = 0; character < 256; ++character)
        index[character] = character;
}

}  // namespace

BitmapFont::BitmapFont(IDirect3D8* direct3D, IDirect3DDevice8* device)
    : direct3D(nullptr),
      device(nullptr),
      glyphTexture(nullptr),
      vertexBuffer(nullptr),
      lockedVertices(nullptr),
      textureWidth(0),
      textureHeight(0),
      cellWidth(0),
      cellHeight(0),
      glyphWidths{},
      stateBlock(0),
      queuedGlyphs(0),
      batchOpen(false) {
    createDeviceObjects(direct3D, device);
}

BitmapFont::~BitmapFont() {
    try {
        releaseDeviceObjects();
    } catch (const std::runtime_error&) {
        // Nothing more can be done for a font that is going away.
    }
}

void BitmapFont::createDeviceObjects(IDirect3D8* newDirect3D, IDirect3DDevice8* newDevice) {
    // Objects still held from an earlier device are let go rather than leaked.
    if (glyphTexture)
        glyphTexture->Release();
    if (vertexBuffer)
        vertexBuffer->Release();
    if (stateBlock && device)
        device->DeleteStateBlock(stateBlock);

    direct3D = newDirect3D;
    device = newDevice;
    glyphTexture = nullptr;
    vertexBuffer = nullptr;
    lockedVertices = nullptr;
    stateBlock = 0;
    textureWidth = textureHeight = 0;
    cellWidth = cellHeight = 0;
    batchOpen = false;
    queuedGlyphs = 0;
    for (int glyph = 0; glyph < 256; ++glyph)
        glyphWidths[glyph] = 16;
    if (device) {
        device->CreateVertexBuffer(vertexBufferBytes, 0, screenVertexFormat, D3DPOOL_SYSTEMMEM, &vertexBuffer);
        device->CreateStateBlock(D3DSBT_ALL, &stateBlock);
    }
}

int BitmapFont::load(int kind, const char* path) {
    const std::string file = path ? path : "";  // `path` may be one of the kept paths, which are rewritten below

    switch (kind) {
        case glyphSheet: {
            // The sheet's own alpha makes the background transparent: no colour key.
            IDirect3DTexture8* texture = nullptr;
            HRESULT result = D3DXCreateTextureFromFileExA(device, file.c_str(), 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                                          D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                                          nullptr, &texture);
            if (FAILED(result) || !texture)
                return 0;
            D3DSURFACE_DESC description{};
            if (FAILED(texture->GetLevelDesc(0, &description)) || description.Width < cellsPerRow) {
                texture->Release();
                return 0;
            }
            if (glyphTexture)
                glyphTexture->Release();
            glyphTexture = texture;
            textureWidth = static_cast<int>(description.Width);
            textureHeight = static_cast<int>(description.Height);
            cellWidth = cellHeight = textureWidth / cellsPerRow;
            pngPath = file;
            return textureWidth / cellsPerRow;
        }
        case glyphWidthTable: {
            if (!path)
                return 0;
            std::ifstream in(resolvePath(file), std::ios::binary);
            if (!in)
                return 0;
            in.read(reinterpret_cast<char*>(glyphWidths.data()), glyphCount);
            std::streamsize read = in.gcount();
            datPath = file;
            return read == glyphCount ? 1 : 0;
        }
        case characterIndexFile: {
            std::ifstream in;
            if (path)
                in.open(resolvePath(file), std::ios::binary);
            if (!in.is_open()) {
                identityIndex(characterIndex);
                return 1;
            }
            // The n-th 16-bit unit is the character of glyph n; a repeated character moves to the
            // later glyph. Units past the width table name glyphs the font cannot show: ignored.
            unsigned char unit[2];
            for (int glyph = 0; glyph < glyphCount && in.read(reinterpret_cast<char*>(unit), 2); ++glyph)
                characterIndex[unit[0] | (unit[1] << 8)] = glyph;
            return 1;
        }
        default:
            return 1;
    }
}

bool BitmapFont::begin() {
    if (batchOpen)
        return false;
    queuedGlyphs = 0;
    batchOpen = true;
    lockedVertices = nullptr;
    if (!device)
        return true;

    // Glyphs are blended by their alpha and tinted by the vertex colour, texel for pixel.
    device->CaptureStateBlock(stateBlock);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTexture(0, glyphTexture);
    device->SetStreamSource(0, vertexBuffer, sizeof(ScreenVertex));
    device->SetVertexShader(screenVertexFormat);

    BYTE* data = nullptr;
    if (vertexBuffer && SUCCEEDED(vertexBuffer->Lock(0, 0, &data, 0)))
        lockedVertices = reinterpret_cast<ScreenVertex*>(data);
    return true;
}

bool BitmapFont::end() {
    if (!batchOpen)
        return false;
    batchOpen = false;
    if (lockedVertices) {
        vertexBuffer->Unlock();
        for (int glyph = 0; glyph < queuedGlyphs; ++glyph)
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4 * glyph, 2);
    }
    lockedVertices = nullptr;
    queuedGlyphs = 0;
    return true;
}

int BitmapFont::glyphOf(char16_t character) {
    // A character the index does not know shows glyph 0 from now on.
    return characterIndex.try_emplace(character, 0).first->second;
}

int BitmapFont::advanceOf(int glyph) const {
    return glyph >= 0 && glyph < glyphCount ? glyphWidths[glyph] : 0;
}

RECT BitmapFont::measureText(const char16_t* text, int x, int y, float scale) {
    int right = x;
    for (const char16_t* character = text; character && *character; ++character)
        right += static_cast<int>(advanceOf(glyphOf(*character)) * scale);
    return RECT{x, y, right, y + static_cast<int>(cellHeight * scale)};
}

int BitmapFont::drawText(const char16_t* text, int x, int y, DWORD colour, int align, int wrapWidth) {
    return drawTextScaled(text, x, y, colour, colour, 1.0f, align, wrapWidth);
}

int BitmapFont::drawTextScaled(const char16_t* text, int x, int y, DWORD topColour, DWORD bottomColour, float scale,
                               int align, int wrapWidth) {
    if (!text)
        return 0;
    const int length = static_cast<int>(std::char_traits<char16_t>::length(text));
    if (length == 0 || length > longestText)
        return 0;

    // The whole text is aligned as one line; wrapped lines start where the first one does.
    RECT box = measureText(text, x, y, scale);
    int width = box.right - box.left;
    if (align == 2)
        x -= width / 2;
    else if (align == 3)
        x = x + wrapWidth - width;

    // A text that would overflow the batch first sends what is queued.
    if (batchOpen && queuedGlyphs > 0 && queuedGlyphs + length > batchGlyphs) {
        end();
        begin();
    }
    const bool ownBatch = !batchOpen;
    if (ownBatch)
        begin();

    const float lineStart = static_cast<float>(x);
    const float limit = static_cast<float>(x) + static_cast<float>(wrapWidth);
    const float lineHeight = cellHeight * scale;
    const float lineStep = lineHeight * lineSpacing;
    float penX = lineStart;
    float lineY = static_cast<float>(y);
    float lastBottom = -0.5f;
    int lastSpace = -1;

    for (int p = 0; p < length; ++p) {
        const char16_t character = text[p];
        const int glyph = glyphOf(character);
        const float advance = advanceOf(glyph) * scale;

        if (character == newline || penX + advance > limit) {
            if (character == space || character == newline) {
                // The line breaks here; the breaking character takes no room on the new line.
                lineY += lineStep;
                penX = lineStart;
                lastSpace = -1;
                placeBlank(queuedGlyphs + p, lineStart, lastBottom, lineY - 0.5f, advance, topColour, bottomColour);
                continue;
            }
            if (lastSpace >= 0) {
                // The word moves whole to the next line and is laid out again from its start.
                p = lastSpace;
                penX = lineStart;
                lineY += lineStep;
                lastSpace = -1;
                continue;
            }
            // A word wider than the line runs past the limit.
        } else if (character == space) {
            lastSpace = p;
        }
        placeGlyph(queuedGlyphs + p, glyph, penX, lineY, advance, lineHeight, topColour, bottomColour);
        lastBottom = lineY + lineHeight - 0.5f;
        penX += advance;
    }

    queuedGlyphs += length;
    if (ownBatch)
        end();
    return static_cast<int>(penX);
}

void BitmapFont::placeGlyph(int slot, int glyph, float left, float top, float advance, float height,
                            DWORD topColour, DWORD bottomColour) {
    if (!lockedVertices)
        return;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    // A glyph whose cell lies below the sheet shows only the sheet's top-left texel, like a blank.
    const int rows = cellHeight > 0 ? textureHeight / cellHeight : 0;
    if (glyph / cellsPerRow < rows) {
        uLeft = static_cast<float>((glyph % cellsPerRow) * cellWidth) / textureWidth;
        vTop = static_cast<float>((glyph / cellsPerRow) * cellHeight) / textureHeight;
        uRight = uLeft + static_cast<float>(glyphWidths[glyph]) / textureWidth;
        vBottom = vTop + static_cast<float>(cellHeight) / textureHeight;
    }
    const float x0 = left - 0.5f, x1 = left + advance - 0.5f;
    const float y0 = top - 0.5f, y1 = top + height - 0.5f;
    ScreenVertex* quad = lockedVertices + 4 * slot;
    quad[0] = {x0, y1, glyphDepth, 1.0f, bottomColour, uLeft, vBottom};
    quad[1] = {x0, y0, glyphDepth, 1.0f, topColour, uLeft, vTop};
    quad[2] = {x1, y1, glyphDepth, 1.0f, bottomColour, uRight, vBottom};
    quad[3] = {x1, y0, glyphDepth, 1.0f, topColour, uRight, vTop};
}

void BitmapFont::placeBlank(int slot, float left, float bottom, float top, float advance, DWORD topColour,
                            DWORD bottomColour) {
    if (!lockedVertices)
        return;
    const float x0 = left - 0.5f, x1 = left + advance - 0.5f;
    ScreenVertex* quad = lockedVertices + 4 * slot;
    quad[0] = {x0, bottom, glyphDepth, 1.0f, bottomColour, 0, 0};
    quad[1] = {x0, top, glyphDepth, 1.0f, topColour, 0, 0};
    quad[2] = {x1, bottom, glyphDepth, 1.0f, bottomColour, 0, 0};
    quad[3] = {x1, top, glyphDepth, 1.0f, topColour, 0, 0};
}

void BitmapFont::releaseDeviceObjects() {
    // An open batch goes with its buffer.
    if (batchOpen && lockedVertices)
        vertexBuffer->Unlock();
    batchOpen = false;
    lockedVertices = nullptr;
    queuedGlyphs = 0;

    if (vertexBuffer) {
        if (static_cast<LONG>(vertexBuffer->Release()) < 0)
            throw std::runtime_error("Could not realease Bitmap Font Vertex Buffer!");
        vertexBuffer = nullptr;
    }
    if (glyphTexture) {
        if (static_cast<LONG>(glyphTexture->Release()) < 0)
            throw std::runtime_error("Could not realease Bitmap Font Texture!");
        glyphTexture = nullptr;
    }
    if (stateBlock) {
        if (device)
            device->DeleteStateBlock(stateBlock);
        stateBlock = 0;
    }
}

void BitmapFont::restore(IDirect3DDevice8* newDevice) {
    const std::string sheet = pngPath;
    const std::string widths = datPath;
    createDeviceObjects(direct3D, newDevice);
    load(glyphSheet, sheet.c_str());
    load(glyphWidthTable, widths.c_str());
}

void BitmapFont::detachDevice() {
    try {
        releaseDeviceObjects();
    } catch (const std::runtime_error&) {
        // What could not be released is let go with the device.
    }
    device = nullptr;
    direct3D = nullptr;
}

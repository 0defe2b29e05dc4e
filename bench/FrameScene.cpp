/*
 * Builds one fixed scene twice, once from engine objects and once as plain quads, so that the two
 * frames can be compared pixel by pixel. Both sides take their images, sprites, fonts and texts
 * from the same spec functions and tables, which depend on nothing but an index; a change there
 * reaches both. writeSceneFiles must run first, because the engine and the plain frame load the
 * files it writes. What the engine works out for itself, such as draw order, caption places and
 * glyph quads, is repeated by hand on the plain side and has to be kept in step with it.
 */
#include "bench/FrameScene.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "platform/files.h"
#include "platform/testing.h"

namespace bench {

namespace {

using platform::benchmarking::PlainCorner;
using platform::benchmarking::PlainFrame;
using platform::benchmarking::PlainGlyphs;
using platform::benchmarking::PlainImage;

// A fixed scramble of a number, so that the scene is the same on every run and on both sides.
std::uint32_t scramble(std::uint32_t value, std::uint32_t salt) {
    // The multiplication binds tighter than the exclusive or, and unsigned overflow simply wraps.
    // Adding 1 keeps number 0 from leaving the salt alone to decide the result. Different salts
    // give one sprite unrelated values for x, y and layer.
    value = (value + 1) * 2654435761u ^ salt * 40503u;
    value ^= value >> 15;
    value *= 2246822519u;
    value ^= value >> 13;
    return value;
}

struct ImageSpec {
    std::string file;
    std::string definition;  // empty for a still image
    int frameWidth;
    int height;
    int frames;
};

// Sizes run from 24 to 95 pixels: image 1 is 61 wide and 77 high. The width is that of a single
// frame, so the file of a strip is four times as wide. Images 15 to 19 are the strips and have a
// definition file as well.
ImageSpec imageSpec(int index) {
    ImageSpec spec;
    spec.frameWidth = 24 + (index * 37) % 72;
    spec.height = 24 + (index * 53) % 72;
    spec.frames = index >= imageCount - stripCount ? 4 : 1;
    spec.file = "images\\bench" + std::to_string(index) + ".png";
    if (spec.frames > 1)
        spec.definition = "sprites\\bench" + std::to_string(index) + ".xml";
    return spec;
}

struct SpriteSpec {
    int image;
    int x;
    int y;
    int layer;
    std::uint32_t colour;
    int frame;
};

// Works for numbers past the scene's own 500 too, as extra sprites need. The position leaves room
// for the image's size, so the whole sprite stays inside 1024x768. Sprite 35, for example, uses
// image 15, a strip with frames of 75x27, shows frame 3, and is tinted and partly transparent
// because 35 divides by 7.
SpriteSpec spriteSpec(int number) {
    SpriteSpec spec;
    spec.image = number % imageCount;
    const ImageSpec image = imageSpec(spec.image);
    spec.x = static_cast<int>(scramble(number, 1) % static_cast<std::uint32_t>(1024 - image.frameWidth));
    spec.y = static_cast<int>(scramble(number, 2) % static_cast<std::uint32_t>(768 - image.height));
    spec.layer = static_cast<int>(scramble(number, 3) % 4);
    spec.colour = number % 7 == 0 ? 0xC0FFD0D0 : 0xFFFFFFFF;
    spec.frame = image.frames > 1 ? number % image.frames : 0;
    return spec;
}

struct FontSpec {
    std::string sheet;
    std::string widths;
    int cell;
    int letterWidth;
};

// The cell is the square a glyph has in the sheet, the letter width how far the pen moves after
// it. The sheets hold 16 by 16 cells, so they are 256 and 512 pixels wide.
const FontSpec fontSpecs[2] = {
    {"fonts\\en\\benchsmall.png", "fonts\\en\\benchsmall.dat", 16, 10},
    {"fonts\\en\\benchlarge.png", "fonts\\en\\benchlarge.dat", 32, 20},
};

struct TextSpec {
    int font;
    int x;
    int y;
    std::uint32_t colour;
    std::u16string text;
};

TextSpec textSpec(int index) {
    static const std::u16string words =
        u"The quick brown fox jumps over the lazy dog; pigs eat slop at the trough while sheep graze on "
        u"the pasture. Wolves come in from the edges for sheep that stray, and the dog runs to the bone. "
        u"Shear the wool, sell the meat, reach the goal before the clock runs out! 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ.";
    TextSpec spec;
    spec.font = index % 2;
    spec.x = 20;
    spec.y = 420 + index * 32;
    spec.colour = index % 2 ? 0xFFFFE080 : 0xFFFFFFFF;
    spec.text = words.substr(static_cast<std::size_t>(index) * textLength, textLength);
    return spec;
}

constexpr int menuX = 820;
constexpr int menuY = 40;
constexpr int optionWidth = 160;
constexpr int optionHeight = 48;
constexpr std::uint32_t captionColour = 0xFFFFFFFF;
const char* const optionImage = "images\\benchoption.png";
const char* const optionHoverImage = "images\\benchoptionhover.png";
const char* const menuBackground = "images\\benchmenu.png";
const char16_t* const captions[menuOptions] = {u"Buy sheep", u"Buy pig", u"Buy slop", u"Buy fence"};
// Wider than the longest line, 30 letters of 20 pixels or 600 in all, so no text should wrap;
// appendText on the plain side never breaks a line.
constexpr int textWrap = 1000;

void writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (!platform::testing::writePng(path, width, height, pixels))
        throw std::runtime_error("cannot write " + path);
}

void writeText(const std::string& path, const std::string& content) {
    // Binary, because the small font's width, 10, is the same byte as a newline and must be
    // written unchanged. A file that did not open also fails the check below.
    std::ofstream out(resolvePath(path), std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// A picture with some of everything: opaque colour, magenta for the colour key, soft alpha.
std::vector<std::uint32_t> picture(int width, int height, std::uint32_t seed) {
    // The border test comes first and runs around the whole picture. In a strip the magenta
    // therefore frames all four frames together: image 15 is 300 pixels wide, with magenta columns
    // at 0, 1, 298 and 299, and its middle frames have it at top and bottom alone.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * width + x];
            if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)
                pixel = 0xFFFF00FF;
            else if ((x + y) % 11 == 0)
                pixel = 0x80000000 | (seed & 0xFFFFFF);
            else
                pixel = 0xFF000000 | ((seed * (x + 1) + y * 977) & 0xFFFFFF);
        }
    }
    return pixels;
}

void writeImage(int index) {
    const ImageSpec spec = imageSpec(index);
    writePng(spec.file, spec.frameWidth * spec.frames, spec.height,
             picture(spec.frameWidth * spec.frames, spec.height, scramble(index, 9)));
    if (spec.definition.empty())
        return;
    // One step for each frame lets addSprites reach a frame by counting calls of animate. Elements
    // in the file are numbered from 1, while the specs count frames from 0.
    std::string xml = "<sprite animations=\"1\">\n  <animation1 file=\"" + spec.file + "\" repeat=\"true\" frames=\"" +
                      std::to_string(spec.frames) + "\">\n";
    for (int frame = 1; frame <= spec.frames; ++frame)
        xml += "    <frame" + std::to_string(frame) + " steps=\"1\"/>\n";
    xml += "  </animation1>\n</sprite>\n";
    writeText(spec.definition, xml);
}

// Printable characters get a glyph of the letter width, partly see-through; the rest are empty.
void writeFont(const FontSpec& font) {
    // A glyph's code gives its cell: the column is the remainder by 16, the row the quotient. 'A',
    // 65, is in column 1 and row 4, so in the small sheet its cell starts at 16, 64. The space has
    // no pixels but still gets a width in the file below.
    const int side = 16 * font.cell;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0);
    for (int glyph = 33; glyph < 127; ++glyph)
        for (int y = 2; y < font.cell - 2; ++y)
            for (int x = 1; x < font.letterWidth - 1; ++x)
                if ((x * 3 + y * 5 + glyph) % 4 != 0)
                    pixels[static_cast<std::size_t>(glyph / 16 * font.cell + y) * side + glyph % 16 * font.cell + x] =
                        0xFFFFFFFF;
    writePng(font.sheet, side, side, pixels);
    writeText(font.widths, std::string(BitmapFont::glyphCount, static_cast<char>(font.letterWidth)));
}

// The quads a text sprite queues: the shadow one pixel left and down, then the text, one quad
// a character, two triangles a quad in the order of the font's strips.
void appendText(PlainGlyphs& glyphs, const FontSpec& font, const std::u16string& text, int x, int y,
                std::uint32_t colour) {
    const float sheet = static_cast<float>(16 * font.cell);
    // The shadow is black, except under black text, where it is white.
    const std::uint32_t shadow = colour == 0xFF000000 ? 0xFFFFFFFF : 0xFF000000;
    // The shadow of the whole text is queued before its first letter, so that no shadow covers a
    // neighbouring letter.
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint32_t shade = pass == 0 ? shadow : colour;
        float pen = static_cast<float>(pass == 0 ? x - 1 : x);
        const float top = static_cast<float>(pass == 0 ? y + 1 : y);
        const float bottom = top + static_cast<float>(font.cell);
        for (char16_t character : text) {
            // Characters from 256 up fall back to glyph 0, whose cell is empty; they still move
            // the pen.
            const int glyph = character < 256 ? character : 0;
            const float advance = static_cast<float>(font.letterWidth);
            // Texture coordinates are fractions of the sheet. For 'A' in the small font the left
            // is 16/256, the top 64/256 and the right 26/256: the quad is as wide as the letter,
            // not the cell.
            const float uLeft = static_cast<float>(glyph % 16 * font.cell) / sheet;
            const float vTop = static_cast<float>(glyph / 16 * font.cell) / sheet;
            const float uRight = uLeft + advance / sheet;
            const float vBottom = vTop + static_cast<float>(font.cell) / sheet;
            const PlainCorner corners[4] = {{pen, bottom, shade, uLeft, vBottom},
                                            {pen, top, shade, uLeft, vTop},
                                            {pen + advance, bottom, shade, uRight, vBottom},
                                            {pen + advance, top, shade, uRight, vTop}};
            // Corners 0 to 3 are bottom left, top left, bottom right and top right. The two
            // triangles share the edge from 1 to 2, which makes six corners for a character in
            // each pass.
            for (int corner : {0, 1, 2, 1, 2, 3})
                glyphs.corners.push_back(corners[corner]);
            pen += advance;
        }
    }
}

}  // namespace

void writeSceneFiles() {
    std::filesystem::create_directories("sprites");
    for (int index = 0; index < imageCount; ++index)
        writeImage(index);
    writePng(optionImage, optionWidth, optionHeight, picture(optionWidth, optionHeight, 0x406080));
    writePng(optionHoverImage, optionWidth, optionHeight, picture(optionWidth, optionHeight, 0x80A0C0));
    writePng(menuBackground, optionWidth, optionHeight, picture(optionWidth, optionHeight, 0x202020));
    for (const FontSpec& font : fontSpecs)
        writeFont(font);
}

// The fonts are loaded in the order of fontSpecs, since a text picks its font by that index. The
// object must outlive the drawing of its texts, as the engine is given pointers to its strings.
EngineScene::EngineScene(Engine& engine) : engine(engine) {
    addSprites(spriteCount, 0);

    BitmapFont* fonts[2];
    for (int index = 0; index < 2; ++index) {
        fonts[index] = engine.addFont(fontSpecs[index].sheet.c_str(), fontSpecs[index].widths.c_str(), nullptr);
        if (!fonts[index])
            throw std::runtime_error(std::string("font not loaded: ") + engine.getErrorText());
    }
    for (int index = 0; index < textCount; ++index) {
        TextSpec spec = textSpec(index);
        // Each string has its own allocation, so its address holds when the vector grows.
        texts.push_back(std::make_unique<std::u16string>(spec.text));
        engine.addTextSprite(texts.back().get(), fonts[spec.font], spec.x, spec.y, spec.colour, textWrap);
    }

    Menu* menu = engine.addMenu("benchmark menu", menuBackground, menuBackground, nullptr);
    for (const char16_t* caption : captions)
        menu->addOption(caption, nullptr, optionImage, optionHoverImage, nullptr, nullptr, fonts[0], captionColour);
    menu->setPosition(menuX, menuY);
}

// A sprite's looks and name follow from its number, so going on from 500 gives new sprites in the
// same mix. The pointers returned are for the caller to delete through the engine; the scene keeps
// no list of them.
std::vector<Sprite*> EngineScene::addSprites(int count, int firstNumber) {
    std::vector<Sprite*> added;
    for (int number = firstNumber; number < firstNumber + count; ++number) {
        const SpriteSpec spec = spriteSpec(number);
        const ImageSpec image = imageSpec(spec.image);
        const std::string name = "pasture sprite number " + std::to_string(number) + " of the benchmark";
        Sprite* sprite = engine.addSprite(name.c_str(), image.file.c_str(), false, image.frames > 1);
        if (image.frames > 1) {
            sprite->loadSpriteFile(image.definition.c_str());
            // Animation 0 is the one the definition file calls animation1.
            sprite->setAnimation(0);
            // A fresh animation stepping every tick shows frames 1, 2, 3, 0...
            for (int tick = 0; tick < spec.frame; ++tick)
                sprite->animate();
        }
        sprite->setPosition(spec.x, spec.y);
        sprite->setLayer(spec.layer);
        sprite->setColor(spec.colour);
        added.push_back(sprite);
    }
    return added;
}

// Repeats the engine's frame by hand: sprites in draw order, then the menu's options, then the
// glyphs grouped by font. Any change to what EngineScene adds needs its counterpart here, or the
// frames no longer match.
void buildPlainScene(PlainFrame& frame) {
    int imageTextures[imageCount];
    for (int index = 0; index < imageCount; ++index)
        imageTextures[index] = frame.addTexture(imageSpec(index).file.c_str());
    const int optionTexture = frame.addTexture(optionImage);
    int fontTextures[2];
    for (int index = 0; index < 2; ++index)
        fontTextures[index] = frame.addTexture(fontSpecs[index].sheet.c_str());
    for (int texture : imageTextures)
        if (texture < 0)
            throw std::runtime_error("an image of the plain frame did not load");

    // The sprites in the engine's draw order: layer, then top edge, the order of adding among equals.
    std::vector<int> order(spriteCount);
    std::iota(order.begin(), order.end(), 0);
    // Sorts the numbers and leaves the specs to be worked out again from them. Layer decides
    // first: a sprite at y 700 on layer 0 comes before one at y 10 on layer 1. A sort that is not
    // stable could swap overlapping sprites with equal keys and change pixels.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        SpriteSpec first = spriteSpec(a);
        SpriteSpec second = spriteSpec(b);
        return first.layer != second.layer ? first.layer < second.layer : first.y < second.y;
    });
    std::vector<PlainImage> images;
    for (int number : order) {
        const SpriteSpec spec = spriteSpec(number);
        const ImageSpec image = imageSpec(spec.image);
        // A strip's frame is cut out by its left edge: frame 3 of image 15 starts at 225.
        images.push_back(PlainImage{imageTextures[spec.image], spec.frame * image.frameWidth, 0, image.frameWidth,
                                    image.height, spec.x, spec.y, spec.colour});
    }
    // The menu's options: the last one first, so that the first lies on top.
    for (int option = menuOptions - 1; option >= 0; --option)
        images.push_back(PlainImage{optionTexture, 0, 0, optionWidth, optionHeight, menuX,
                                    menuY + option * optionHeight, 0xFFFFFFFF});

    // One batch for each font, because a batch has a single texture. The captions go into the
    // small font's batch ahead of its texts, matching the font given to the menu. Their offset of
    // 14 and 46 from the option's corner puts the first caption at 834, 86 and has to agree with
    // where the engine's menu places it.
    std::vector<PlainGlyphs> glyphs(2);
    for (int font = 0; font < 2; ++font) {
        glyphs[font].texture = fontTextures[font];
        if (font == 0)
            for (int option = menuOptions - 1; option >= 0; --option)
                appendText(glyphs[font], fontSpecs[font], captions[option], menuX + 14,
                           menuY + option * optionHeight + 46, captionColour);
        for (int index = 0; index < textCount; ++index) {
            TextSpec spec = textSpec(index);
            if (spec.font == font)
                appendText(glyphs[font], fontSpecs[font], spec.text, spec.x, spec.y, spec.colour);
        }
    }
    frame.setScene(images, glyphs);
}

}  // namespace bench

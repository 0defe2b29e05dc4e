/*
 * Keeps an image with a position and, optionally, a set of animations read from an XML definition.
 * Size, hit tests and drawing work from the current texture, whose width is divided among the
 * frames of the current animation. loadSpriteFile() only fills the animation list; setAnimation()
 * then picks one and switches the texture to its image strip, and animate() advances it step by
 * step.
 */
#include "engine/Sprite.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "engine/Graphics.h"
#include "engine/XmlFile.h"

namespace {

constexpr DWORD opaqueWhite = 0xFFFFFFFF;

// A number as the definition files write it: leading blanks and a sign, then digits up to
// the first other character; a text that does not start with a number is 0.
int readNumber(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    // Matters where long is wider than int: 3000000000 becomes 2147483647 instead of being cut to
    // an unrelated value.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Throws rather than returning null; loadSpriteFile() catches this and reports the whole file as
// malformed.
const char* requiredAttribute(const tinyxml2::XMLElement* element, const char* attribute) {
    const char* value = element->Attribute(attribute);
    if (!value)
        throw std::runtime_error(std::string("missing attribute ") + attribute);
    return value;
}

const tinyxml2::XMLElement* requiredChild(const tinyxml2::XMLNode* parent, const std::string& name) {
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name.c_str());
    if (!child)
        throw std::runtime_error("missing element " + name);
    return child;
}

}  // namespace

Sprite::Sprite(const char* name, Graphics* graphics, const char* textureFile, bool animated)
    : x(1),
      y(0),
      layer(0),
      scaleX(1.0f),
      scaleY(1.0f),
      rotation(0.0f),
      name(name ? name : ""),
      texture(graphics, textureFile ? textureFile : ""),
      graphics(graphics),
      visible(true),
      animated(animated),
      paused(false),
      hideWhenDone(false),
      animationCount(0),
      currentAnimation(0),
      colour(opaqueWhite) {}

Sprite::~Sprite() = default;

void Sprite::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

// Null when nothing has been loaded yet; the callers then treat the sprite as a still image.
const Animation* Sprite::currentAnimationRecord() const {
    if (currentAnimation < 0 || currentAnimation >= static_cast<int>(animations.size()))
        return nullptr;
    return animations[currentAnimation].get();
}

int Sprite::getWidth() const {
    int imageWidth = texture.getImageWidth();
    if (!animated)
        return imageWidth;
    const Animation* current = currentAnimationRecord();
    if (!current || current->getFrameCount() < 1)
        return imageWidth;
    // The frames lie side by side in one strip: an image 320 wide with 4 frames gives 80. The
    // check above keeps the divisor at 1 or more.
    return imageWidth / current->getFrameCount();
}

int Sprite::getHeight() const { return texture.getImageHeight(); }

int Sprite::getCurrentFrame() const {
    if (!animated)
        return 0;
    const Animation* current = currentAnimationRecord();
    return current ? current->getCurrentFrame() : 0;
}

bool Sprite::isAnimationFinished() const {
    const Animation* current = currentAnimationRecord();
    return current && current->isFinished();
}

int Sprite::animate() {
    // A hidden or paused sprite does not advance, so its animation goes on from the same step
    // later.
    if (!visible || !animated || paused || !currentAnimationRecord())
        return 0;
    int result = animations[currentAnimation]->step();
    // Once hidden here, the sprite returns 0 from further calls until it is made visible again.
    if (result == -1 && hideWhenDone)
        visible = false;
    return result;
}

// The box misses only if both its x values, or both its y values, lie beyond the same side, so its
// corners may come in either order. Edges count as hits: with x 10 and width 50, a point at 60
// hits and one at 61 misses. A single point is passed as two equal corners.
bool Sprite::intersects(int x1, int y1, int x2, int y2) const {
    int left = x;
    int right = x + getWidth();
    int top = y;
    int bottom = y + getHeight();
    if (x1 > right && x2 > right)
        return false;
    if (x1 < left && x2 < left)
        return false;
    if (y1 > bottom && y2 > bottom)
        return false;
    if (y1 < top && y2 < top)
        return false;
    return true;
}

bool Sprite::collides(const Sprite* other) const {
    if (!other)
        return false;
    // As edges count, two sprites that merely touch collide. Visibility plays no part.
    return intersects(other->x, other->y, other->x + other->getWidth(), other->y + other->getHeight());
}

int Sprite::setTexture(const char* file) {
    std::string wanted = file ? file : "";
    // Asking for the texture already in use costs no reload.
    if (wanted == texture.getName())
        return 0;
    // The new texture is built before the old one is replaced, so if building it throws, the old
    // one stays.
    texture = Texture(graphics, wanted);
    return 0;
}

int Sprite::setAnimation(int index) {
    // A negative index is as wrong as one past the end.
    if (index < 0 || index >= animationCount || index >= static_cast<int>(animations.size()))
        throw std::runtime_error("Animation index specified for sprite " + name +
                                 " is higher than the number of animations this sprite contains. You may simply "
                                 "need to increase the animation count in relevant sprite tag.");
    // Selects the record that getWidth() divides by; the texture below must change with it, or the
    // frame width would come from the wrong strip.
    currentAnimation = index;
    setTexture(animations[index]->getFile());
    return 0;
}

void Sprite::loadSpriteFile(const char* path) {
    animated = true;
    std::string where = path ? path : "";
    try {
        tinyxml2::XMLDocument document;
        if (!loadXmlFile(document, where))
            throw std::runtime_error("Unable to open sprite: " + where + "!");
        const tinyxml2::XMLElement* sprite = requiredChild(&document, "sprite");
        int count = readNumber(requiredAttribute(sprite, "animations"));
        animationCount = count;
        // The file numbers its elements from 1 while setAnimation() counts from 0: in a first
        // load, animation1 becomes index 0.
        for (int k = 1; k <= count; ++k) {
            const tinyxml2::XMLElement* element = requiredChild(sprite, "animation" + std::to_string(k));
            // Only the exact text "true" repeats; "True" or "1" does not.
            bool repeat = std::string(requiredAttribute(element, "repeat")) == "true";
            const char* timesText = element->Attribute("times");
            // "times" is the one optional attribute; left out, it counts as 0.
            int times = timesText ? readNumber(timesText) : 0;
            const char* file = requiredAttribute(element, "file");
            animations.push_back(std::make_unique<Animation>(file, repeat, times));
            // The list holds pointers, so this refers to the animation itself, and the frames are
            // added to the stored record.
            Animation& animation = *animations.back();
            int frames = readNumber(requiredAttribute(element, "frames"));
            // An animation shows at least one frame; a strip of none has no width to divide.
            if (frames < 1)
                throw std::runtime_error("an animation without frames");
            for (int j = 1; j <= frames; ++j) {
                const tinyxml2::XMLElement* frame = requiredChild(element, "frame" + std::to_string(j));
                animation.addFrame(readNumber(requiredAttribute(frame, "steps")));
            }
        }
    } catch (const std::exception&) {
        // Replaces whatever was thrown inside, a missing element or an unreadable file alike, so
        // callers get a single message that names the file.
        throw std::runtime_error("Unable to load sprite: " + where + ". Sprite file is probably malformed!");
    }
}

HRESULT Sprite::drawNow(Graphics* drawOn) {
    if (!visible)
        return 0;
    // Draws in plain white and unrotated, whatever the sprite's own colour and rotation are.
    return texture.draw(drawOn, x, y, opaqueWhite, 0.0f);
}

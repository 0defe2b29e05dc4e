/*
 * Gives an animal its sprite, heading and random walk. wander picks a heading, moves the centre
 * and sprite through setPosition, lets faceHeading and updateImage match the picture, and only
 * then takes back coordinates that broke a bound or met a fence. direction is the state that ties
 * these together: setDirection and faceAwayFrom write it too, and the next wander step walks along
 * it. The Engine creates the sprite and the sample; the destructor hands back only the sprite.
 */
#include "game/animals/Animal.h"

#include "engine/Engine.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/UnicodeFile.h"
#include "game/animals/Chance.h"
#include "game/animals/Fence.h"

namespace {

// The step of each heading, clockwise from up-left, in units of the animal's speed.
constexpr int headingStepX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int headingStepY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

}  // namespace

Animal::Animal(Engine* engine, const char* leftImage, const char* rightImage, const char* soundFile, bool wholeScreen)
    : sprite(nullptr),
      name(),
      x(512.0f),
      y(384.0f),
      direction(0),
      value(50),
      engine(engine),
      leftImage(leftImage),
      rightImage(rightImage),
      facingRight(false),
      speed(1.0f),
      sound(nullptr),
      wholeScreen(wholeScreen),
      steps(0)
{
    sprite = engine->addSprite("Animal", leftImage, false, false);
    sprite->setLayer(animalLayer);
    // Truncation picks between the first two headings: a draw of 0.3 gives up-left, 0.7 gives up.
    direction = static_cast<int>(drawChance() * 2);
    // Needs the sprite to exist already, since its size is used to centre it.
    setPosition(512.0f, 384.0f);
    if (soundFile)
        sound = engine->addSample(soundFile, soundFile, false);
}

// The sample stays with the Engine: every animal of a kind shares it.
Animal::~Animal()
{
    engine->deleteSprite(sprite);
}

int Animal::getStage()
{
    return 1;
}

void Animal::updateImage()
{
    if (facingRight) {
        // Each stage owns a pair of animations, left then right: stage 1 uses 0 and 1, stage 2
        // uses 2 and 3. A sprite without animation swaps its texture instead.
        if (sprite->isAnimated())
            sprite->setAnimation(2 * getStage() - 1);
        else
            sprite->setTexture(rightImage);
    } else {
        if (sprite->isAnimated())
            sprite->setAnimation(2 * getStage() - 2);
        else
            sprite->setTexture(leftImage);
    }
}

void Animal::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
    const int halfWidth = sprite->getWidth() / 2;
    const int halfHeight = sprite->getHeight() / 2;
    sprite->setPosition(static_cast<int>(x - halfWidth), static_cast<int>(y - halfHeight));
}

float Animal::getX()
{
    return x;
}

float Animal::getY()
{
    return y;
}

int Animal::getValue()
{
    return value;
}

Sprite* Animal::getSprite()
{
    return sprite;
}

std::u16string& Animal::getName()
{
    return name;
}

void Animal::setDirection(int direction)
{
    this->direction = direction;
    faceHeading();
    updateImage();
}

void Animal::setImages(const char* left, const char* right)
{
    leftImage = left;
    rightImage = right;
    updateImage();
}

void Animal::faceAwayFrom(float px, float py)
{
    const bool rightColumn = px - faceAwayDeadZone > x;
    const bool leftColumn = px + faceAwayDeadZone < x;
    const bool below = py - faceAwayDeadZone > y;
    const bool above = py + faceAwayDeadZone < y;
    // The heading points to the opposite side: with the animal at x 500, a point at x 540 is in
    // the right column and sends it left, or up-left if the point is also well below. Within the
    // dead zone it goes straight up or down, and down when both heights are equal.
    if (rightColumn)
        direction = below ? upLeft : above ? downLeft : left;
    else if (leftColumn)
        direction = below ? upRight : above ? downRight : right;
    else
        direction = py > y ? up : down;
}

void Animal::playSound()
{
    if (!sound)
        return;
    // Maps the screen's width to -80 to 80: x 0 gives -80, x 512 gives 0 and x 1024 gives 80.
    sound->setPan(static_cast<int>(x * 160 / 1024) - 80);
    sound->play();
}

bool Animal::wander(std::list<Fence*>& fences, bool breaksFences, bool keepOutOfPasture)
{
    const float x0 = x;
    const float y0 = y;

    bool turned = false;
    // After a turn six steps pass without a draw. From then on every step draws, because steps
    // stays at its limit until a turn resets it.
    if (steps < straightSteps) {
        ++steps;
    } else if (drawChance() < turnChance) {
        steps = 0;
        turned = true;
        // Turns by one eighth only. Adding 7 is one step back without going negative: from up-left
        // (0) it gives left (7).
        if (drawChance() <= 0.5)
            direction = (direction + 7) % 8;
        else
            direction = (direction + 1) % 8;
    }

    // Moves on trial before any check, because the fence test below works on the sprite's own
    // rectangle.
    setPosition(x + headingStepX[direction] * speed, y + headingStepY[direction] * speed);
    faceHeading();
    updateImage();

    const float rightBound = wholeScreen ? screenWidth : pastureRight;
    const float leftBound = wholeScreen ? 0.0f : pastureLeft;
    const float bottomBound = wholeScreen ? screenHeight : pastureBottom;
    const float topBound = wholeScreen ? 0.0f : pastureTop;
    // Each axis is taken back separately, so an animal walking diagonally into a border still
    // advances along it.
    if (x < leftBound || x > rightBound)
        x = x0;
    if (y < topBound || y > bottomBound)
        y = y0;
    // Only y is taken back, so the animal can still walk sideways in the strip: a step from 74 to
    // 76 is refused, as is one from 660 to 659.
    if (keepOutOfPasture && y >= outerStripTop && y < pastureBottom)
        y = y0;

    for (auto it = fences.begin(); it != fences.end(); ++it) {
        Fence* fence = *it;
        const int fx = fence->getX();
        const int fy = fence->getY();
        if (!sprite->intersects(fx, fy, fx + fence->getWidth(), fy + fence->getHeight()))
            continue;
        x = x0;
        y = y0;
        // Each fence touched takes damage equal to the animal's value. Once one is torn down the
        // loop stops, so the iterator given to tearDown is not advanced afterwards.
        if (breaksFences && fence->damage(value) <= 0) {
            Fence::tearDown(fences, it);
            break;
        }
    }
    return turned;
}

void Animal::pickRandomName(const char* path)
{
    name = pickRandomLine(path);
}

void Animal::faceHeading()
{
    if (direction >= upRight && direction <= downRight)
        facingRight = true;
    else if (direction == upLeft || direction == downLeft || direction == left)
        facingRight = false;
}

void Animal::applyHeadingRule(int& counter, int& heading, bool movesRight, bool movesLeft, bool movesDown, bool movesUp)
{
    // Steps that alternate between diagonal and straight move the counter to and fro and leave the
    // heading alone. From 0, a straight step only raises it to 1 and a second one in a row sets
    // the heading.
    auto diagonal = [&](int wanted) {
        if (counter >= 0)
            --counter;
        else
            heading = wanted;
    };
    auto straight = [&](int wanted) {
        if (counter <= 0)
            ++counter;
        else
            heading = wanted;
    };
    // Up with right or left must be tested before up alone, and down with either side before down
    // alone, or the diagonals would never be reached.
    if (movesRight && movesUp)
        diagonal(upRight);
    else if (movesLeft && movesUp)
        diagonal(upLeft);
    else if (movesLeft && movesDown)
        diagonal(downLeft);
    else if (movesUp)
        straight(up);
    else if (movesRight && movesDown)
        diagonal(downRight);
    else if (movesDown)
        straight(down);
    else if (movesLeft)
        straight(left);
    else if (movesRight)
        straight(right);
}

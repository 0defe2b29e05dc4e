/*
 * Switches a sheep between strolling and grazing, with one flag that the other steps follow. tick
 * handles fear of the dog, movement and the switch; graze adds wool and mud while the flag is set
 * and clears it on a puddle; updateHalo shows whether isFlocked finds company. getStage turns wool
 * and flag into the number of a look.
 */
#include "game/animals/Sheep.h"

#include <list>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/animals/Chance.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Mud.h"

namespace {

const char* const walkingImage = "images\\sheep\\sheep_small_left.png";
const char* const grazingLeftImage = "images\\sheep\\sheep_grazing_small_left.png";
const char* const grazingRightImage = "images\\sheep\\sheep_grazing_small_right.png";

}  // namespace

Sheep::Sheep(Engine* engine)
    : Animal(engine, walkingImage, walkingImage, "sounds\\sheepBaa.mp3", false),
      wool(startWool),
      grazing(false),
      halo(nullptr),
      black(false)
{
    speed = walkingSpeed;
    // The coat must be settled before the sprite file is chosen; a black sheep later ignores the
    // dog in tick and grows wool faster.
    black = drawChance() < blackChance;
    sprite->loadSpriteFile(black ? "sprites\\blacksheep.xml" : "sprites\\sheep.xml");
    pickRandomName(Settings::instance().localisePath("names\\LANGUAGE\\sheep.txt").c_str());
    halo = engine->addSprite("Halo", "images\\halo.png", false, false);
    halo->setLayer(haloLayer);
    halo->hide();
}

Sheep::~Sheep()
{
    // The halo is a second engine sprite made by the constructor, so it is given back here.
    engine->deleteSprite(halo);
}

int Sheep::getStage()
{
    int stage = 3;
    if (wool < mediumWool)
        stage = 1;
    else if (wool < largeWool)
        stage = 2;
    // Grazing looks are 4 to 6: wool 40 gives 2 walking and 5 grazing.
    return grazing ? stage + 3 : stage;
}

int Sheep::getWool()
{
    return wool;
}

void Sheep::shear()
{
    wool = 0;
    updateImage();
}

void Sheep::resetWool()
{
    wool = startWool;
    // The sheep looks the wool it has, even while play waits.
    updateImage();
}

void Sheep::startGrazing()
{
    grazing = true;
    // Relies on the order of the heading values: upRight through down count as the right side.
    const bool rightSide = direction >= upRight && direction <= down;
    sprite->setTexture(rightSide ? grazingRightImage : grazingLeftImage);
    setImages(grazingLeftImage, grazingRightImage);
}

void Sheep::stopGrazing()
{
    grazing = false;
    sprite->setTexture(walkingImage);
    setImages(walkingImage, walkingImage);
}

bool Sheep::isFlocked(const std::list<Sheep*>& sheep)
{
    for (Sheep* other : sheep)
        if (other != this && distance(x, y, other->x, other->y) < flockDistance)
            return true;
    return false;
}

void Sheep::tick(std::list<Fence*>& fences, Dog* dog)
{
    // One draw serves both switches, and the walking branch returns, so a sheep that starts
    // grazing cannot stop again on the same number.
    const double r = drawChance();

    if (dog && !black) {
        const float dogX = dog->getX();
        const float dogY = dog->getY();
        // Whole-pixel positions are compared: x 10.9 and 80.1 on one row become 10 and 80, a
        // distance of 70, and the sheep stays calm.
        const int d = distance(static_cast<int>(x), static_cast<int>(y), static_cast<int>(dogX), static_cast<int>(dogY));
        if (d < dogFearDistance) {
            speed = runningSpeed;
            // Clearing the flag here lets the sheep run in this same step through the walking
            // branch below.
            stopGrazing();
            faceAwayFrom(dogX, dogY);
        } else {
            speed = walkingSpeed;
        }
    }

    if (!grazing) {
        wander(fences, false, false);
        if (r < startGrazingChance)
            startGrazing();
        return;
    }

    if (r < stopGrazingChance)
        stopGrazing();
    // Now and then a grazing sheep shuffles a step, grazing on or not.
    if (drawChance() < shuffleChance)
        wander(fences, false, false);
}

void Sheep::graze(Engine* engine, std::list<Sprite*>& mud)
{
    if (!grazing)
        return;
    // Whole rectangles touching, edges included. A pasture may hold thousands of puddles: the
    // corner alone rules most of them out before their size is looked up.
    const int left = sprite->getX();
    const int top = sprite->getY();
    const int right = left + sprite->getWidth();
    const int bottom = top + sprite->getHeight();
    for (Sprite* puddle : mud) {
        const int puddleX = puddle->getX();
        const int puddleY = puddle->getY();
        if (puddleX > right || puddleY > bottom)
            continue;
        if (puddleX + puddle->getWidth() < left || puddleY + puddle->getHeight() < top)
            continue;
        stopGrazing();
        return;
    }
    const double r = drawChance();
    if (r < (black ? blackWoolChance : woolChance))
        ++wool;
    // The same r decides both, so a step that leaves mud has also grown wool: an r below 0.0002 is
    // below 0.02 too.
    if (r < mudChance)
        mud.push_front(addMudPuddle(engine, sprite->getX(), sprite->getY()));
}

void Sheep::updateHalo(const std::list<Sheep*>& sheep)
{
    if (!isFlocked(sheep)) {
        halo->hide();
        return;
    }
    if (facingRight)
        halo->setPosition(static_cast<int>(x + 2), static_cast<int>(y - 21));
    else
        halo->setPosition(static_cast<int>(x - 25), static_cast<int>(y - 21));
    halo->show();
}

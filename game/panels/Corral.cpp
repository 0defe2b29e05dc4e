/*
 * Runs a menu panel that opens when the level clock runs low and asks for animals through a
 * PenRequest. openIfDue compares the seconds left with the threshold and calls open, which
 * restarts the reward count and the rope's blinking. While the corral is open, isWanted tests an
 * animal against the request and nextReward gives the rising payment. The flag isOpen, cleared by
 * close but not by hide, decides whether the corral may open again.
 */
#include "game/panels/Corral.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/animals/Animal.h"
#include "game/panels/PenRequest.h"

namespace {

const char* const ropeImage = "images\\toolbar\\toolbarRope.jpg";
const char* const ropeFlashImage = "images\\toolbar\\toolbarRopeFlash.jpg";

constexpr int panelLayer = 51;
constexpr int corralLayer = 2;

// Where the request's pens stand: the bubble goes just below them.
constexpr int requestX = 940;
constexpr int requestY = 255;

}  // namespace

Corral::Corral(const char* name, Graphics* graphics, const char* backgroundFile, const char* selectedBackgroundFile,
               Sample* clickSound, bool horizontal, Engine* engine, std::list<Pig*>* pigs, std::list<Sheep*>* sheep)
    : Menu(name, graphics, backgroundFile, selectedBackgroundFile, horizontal, clickSound),
      engine(engine),
      penRequest(nullptr),
      threshold(0),
      isOpen(false),
      deliveries(0),
      menuTop(nullptr),
      redArrow(nullptr),
      corralImage(nullptr),
      ropeFlashOn(true),
      ropeFlashCount(1) {
    // The argument order differs from this constructor's own: the sheep list goes before the pig
    // list, although the pig pen's picture comes first.
    penRequest = new PenRequest(engine, "images\\pigPen.png", "images\\sheepPen.png", requestX, requestY, sheep, pigs);

    menuTop = engine->addSprite("images\\menuTop.png", "images\\menuTop.png", false, false);
    menuTop->setPosition(949, 400);
    menuTop->setLayer(panelLayer);
    menuTop->hide();

    redArrow = engine->addSprite("images\\redarrow.png", "images\\redarrow.png", true, true);
    redArrow->loadSpriteFile("sprites\\redarrow.xml");
    redArrow->setPosition(894, 217);
    redArrow->setLayer(panelLayer);
    redArrow->hide();

    corralImage = engine->addSprite("images\\corral.png", "images\\corral.png", false, false);
    corralImage->setPosition(913, 164);
    corralImage->setLayer(corralLayer);

    setPosition(949, 424);
    HotSpot::hide();
}

Corral::~Corral() {
    delete penRequest;
    engine->deleteSprite(menuTop);
    engine->deleteSprite(redArrow);
}

void Corral::setThreshold(int seconds) { threshold = seconds; }

// With a threshold of 30, a call with 31 returns false, one with 30 opens and returns true, and
// one with 29 returns false because the corral is already open.
bool Corral::openIfDue(int secondsLeft) {
    if (isOpen || secondsLeft > threshold)
        return false;
    open();
    return true;
}

void Corral::open() {
    // Before the first pick the request shows the pig pen; the pick then shows the right one.
    penRequest->show();
    penRequest->pick();
    menuTop->show();
    redArrow->hide();
    isOpen = true;
    deliveries = 0;
    setOptionEnabled(ropeOption, true);
    ropeFlashCount = 0;
    ropeFlashOn = false;
    setRopeImage(ropeImage);
    HotSpot::show();
}

// Leaves the menu itself showing with its rope option disabled; taking it off the screen is the
// work of hide.
void Corral::close() {
    penRequest->hide();
    menuTop->hide();
    redArrow->hide();
    isOpen = false;
    disableOption(ropeOption);
}

void Corral::hide() {
    penRequest->hide();
    menuTop->hide();
    redArrow->hide();
    // The qualified name reaches the inherited method; a plain hide() would call this one again
    // without end.
    HotSpot::hide();
}

void Corral::pickWanted() { penRequest->pick(); }

void Corral::repickWanted() {
    if (isOpen)
        penRequest->refresh();
}

bool Corral::isRequestDone() { return isOpen && !penRequest->isPenVisible(); }

bool Corral::isWanted(Animal* animal) {
    if (!animal)
        return false;
    return animal->getName() == penRequest->getWantedName() &&
           animal->getSprite()->collides(penRequest->getShownPen());
}

int Corral::nextReward() {
    // Counted before multiplying, so the rewards after an opening are 25, 50, 75 and so on. Each
    // call counts as a delivery, so call it just once for each.
    ++deliveries;
    return deliveries * rewardStep;
}

void Corral::showArrow() { redArrow->show(); }

void Corral::hideArrow() { redArrow->hide(); }

// After open, six calls alternate flash and normal pictures for three flashes, ending on the
// normal one; further calls change nothing until the next opening.
void Corral::flashRope() {
    if (ropeFlashOn) {
        setRopeImage(ropeImage);
        ropeFlashOn = false;
    } else if (ropeFlashCount < ropeFlashes) {
        ++ropeFlashCount;
        setRopeImage(ropeFlashImage);
        ropeFlashOn = true;
    }
}

void Corral::setRopeImage(const char* file) {
    MenuOption* rope = optionAtIndex(ropeOption);
    if (rope && rope->normalImage)
        rope->normalImage->setTexture(file);
}

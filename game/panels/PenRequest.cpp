/*
 * Keeps one wanted animal, chosen at random by kind and then by name, and shows it as a pen
 * picture with a speech bubble. The two animal lists belong to the caller and are read afresh on
 * each call, so refresh notices when the wanted name has gone and picks again. Whether the request
 * is up is tracked apart from what it asks for: picking works while it is down, and show then
 * brings up the current choice.
 */
#include "game/panels/PenRequest.h"

#include <iterator>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Callout.h"
#include "platform/random.h"

namespace {

constexpr int penLayer = 9;
constexpr int bubbleHeight = 43;

// The name of the k-th animal of the list, counted from 0.
template <class Kind>
std::u16string nameAt(std::list<Kind*>& animals, std::size_t k) {
    // Needs k below the list's size, as stepping to or past the end and reading there is
    // undefined. pick makes sure of this by leaving early on an empty list.
    return (*std::next(animals.begin(), static_cast<std::ptrdiff_t>(k)))->getName();
}

template <class Kind>
bool holdsName(std::list<Kind*>& animals, const std::u16string& name) {
    // Animals are matched by name, not by identity, so another animal of the same kind and name
    // keeps the request alive. An empty list gives false.
    for (Kind* animal : animals)
        if (animal->getName() == name)
            return true;
    return false;
}

}  // namespace

PenRequest::PenRequest(Engine* engine, const char* pigPenImage, const char* sheepPenImage, int x, int y,
                       std::list<Sheep*>* sheep, std::list<Pig*>* pigs)
    : engine(engine),
      pigPen(nullptr),
      sheepPen(nullptr),
      callout(nullptr),
      sheepList(sheep),
      pigList(pigs),
      chosenList(ChosenList::none) {
    pigPen = engine->addSprite(pigPenImage, pigPenImage, false, false);
    pigPen->setPosition(x, y - 45);
    pigPen->setLayer(penLayer);
    pigPen->hide();
    sheepPen = engine->addSprite(sheepPenImage, sheepPenImage, false, false);
    // Both pens share one position, which is why showPen hides one whenever it shows the other.
    sheepPen->setPosition(x, y - 45);
    sheepPen->setLayer(penLayer);
    sheepPen->hide();

    const Settings& settings = Settings::instance();
    BitmapFont* font = engine->addFont(settings.localisePath("fonts\\LANGUAGE\\bodytext.png").c_str(),
                                       settings.localisePath("fonts\\LANGUAGE\\bodytext.dat").c_str(),
                                       settings.localisePath("fonts\\LANGUAGE\\bodytext.idx").c_str());
    // Without its font the request could not say which animal it wants.
    if (!font)
        throw std::runtime_error(engine->getErrorText());
    // The wanted name is still empty here; the bubble gets its sentence from the first pick that
    // finds an animal.
    callout = new Callout(engine, font, wantedName.c_str(), true);
    callout->setPosition(x - 42, y + 2);
    callout->setHeight(bubbleHeight);
    callout->hide();
}

PenRequest::~PenRequest() {
    // The bubble's pictures and label go back to the Engine before the text they show is freed.
    callout->destroy();
    // Deleted in the destructor's body, so it is gone before the members wantedName and text are
    // destroyed.
    delete callout;
}

void PenRequest::show() {
    up = true;
    showPen();
}

void PenRequest::hide() {
    up = false;
    hidePen();
}

void PenRequest::showPen() {
    // Before the first pick the kind is none, which counts as pigs here and in getShownPen.
    const bool sheepChosen = chosenList == ChosenList::sheep;
    if (sheepChosen) {
        sheepPen->show();
        pigPen->hide();
    } else {
        pigPen->show();
        sheepPen->hide();
    }
    callout->show();
}

void PenRequest::hidePen() {
    pigPen->hide();
    sheepPen->hide();
    callout->hide();
}

void PenRequest::pick() {
    const int kindDraw = platform::rand();
    // Draws 0 to 16383 choose pigs and 16384 to 32767 choose sheep, an even split whatever the
    // lengths of the lists.
    chosenList = kindDraw / 32768.0 < 0.5 ? ChosenList::pigs : ChosenList::sheep;
    // Reads chosenList at each call, so the same test serves again after the switch to the other
    // kind.
    auto chosenSize = [this] { return chosenList == ChosenList::pigs ? pigList->size() : sheepList->size(); };
    if (chosenSize() == 0)
        chosenList = chosenList == ChosenList::pigs ? ChosenList::sheep : ChosenList::pigs;
    // No animal left to ask for: the request stays up, empty, until there is one.
    if (chosenSize() == 0) {
        hidePen();
        return;
    }
    // A request that is down (its corral closed or hidden) still chooses, but asks nothing.
    if (up)
        showPen();

    const std::size_t count = chosenSize();
    // Scales the draw to an index from 0 to count - 1. With 3 animals, a draw of 10922 gives 0,
    // 10923 gives 1 and 32767 gives 2.99, cut to 2.
    const auto k = static_cast<std::size_t>(static_cast<double>(platform::rand()) * count / 32768.0);
    wantedName = chosenList == ChosenList::pigs ? nameAt(*pigList, k) : nameAt(*sheepList, k);
    text = Settings::instance().getString(u"label_get") + u" " + wantedName + u"!";
    callout->setText(text.c_str());
}

void PenRequest::refresh() {
    // Also true before the first pick, since the kind none never holds the name; a first refresh
    // therefore makes the first choice.
    if (!chosenListHoldsWanted())
        pick();
}

// The pointer is good only until the next pick assigns a new name.
const char16_t* PenRequest::getWantedName() { return wantedName.c_str(); }

Sprite* PenRequest::getShownPen() { return chosenList == ChosenList::sheep ? sheepPen : pigPen; }

bool PenRequest::isPenVisible() { return pigPen->isVisible() || sheepPen->isVisible(); }

bool PenRequest::chosenListHoldsWanted() const {
    switch (chosenList) {
    case ChosenList::pigs:
        return holdsName(*pigList, wantedName);
    case ChosenList::sheep:
        return holdsName(*sheepList, wantedName);
    case ChosenList::none:
        break;
    }
    return false;
}

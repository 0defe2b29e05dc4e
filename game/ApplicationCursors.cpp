// The tool cursors that follow the pointer, and where things may be placed.
#include "game/Application.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/ToolTable.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Market.h"
#include "game/panels/TipsDialog.h"

namespace {

// Where a placed thing's centre may lie, bounds included.
constexpr int pastureLeft = 98;
constexpr int pastureRight = 910;
constexpr int pastureTop = 140;
constexpr int pastureBottom = 660;
// The bone may not go into the corner right of the pasture, below the top bar.
constexpr int boneCornerX = 886;
constexpr int boneCornerY = 140;
constexpr int troughMudClearance = 5;
constexpr int farAway = 10000;

bool containsPoint(const Sprite* sprite, int x, int y) { return sprite->intersects(x, y, x, y); }

}  // namespace

bool Application::bonePressableAt(int x, int y) {
    // While play is held (the tips dialog, a question...) the bone waits as the bar does.
    return bone && mode != modeDragBone && bone->isVisible() && containsPoint(bone, x, y) && !isPlayHeld();
}

void Application::centreOn(Sprite* cursor, int x, int y) {
    cursor->setPosition(x - cursor->getWidth() / 2, y - cursor->getHeight() / 2);
    cursor->show();
}

void Application::updateCursor() {
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    noCursor->hide();

    if (bone && mode != modeDragBone) {
        if (bonePressableAt(x, y)) {
            // No tool shows over the bone; the store, the rope and the tips drag go on.
            bone->setTexture("images\\dog\\boneHighlight.png");
            hideCursors();
            bone->setLayer(101);
            if (mode != modeStore && mode != modeCarrying && mode != modeDragTips)
                return;
        } else {
            bone->setTexture("images\\dog\\bone.png");
            bone->setLayer(20);
        }
    }

    // The tool in hand follows the pointer; a placing tool shows the refusal where it cannot go.
    Sprite* cursor = cursorInHand();
    if (cursor)
        centreOn(cursor, x, y);

    switch (mode) {
    case modePlacePig:
    case modePlaceSheep:
    case modePlaceDog:
        if (!isPlaceable(cursor, false) || overlapsFence(cursor, false))
            showNoCursor(x, y);
        break;
    case modeFenceHorizontal:
    case modeFenceVertical:
        if (!isPlaceable(cursor, false) || !isClearOfAnimals(cursor, false))
            showNoCursor(x, y);
        break;
    case modeSlop: {
        const int d = troughMudClearance;
        bool muddy = false;
        for (Sprite* mud : mudPuddles)
            muddy = muddy || mud->intersects(x - d, y - d, x + d, y + d);
        if (overlapsFence(cursor, false) || muddy || !isPlaceable(cursor, false))
            showNoCursor(x, y);
        break;
    }
    case modeDragBone: {
        if (!bone)
            break;
        const int boneX = bone->getX();
        const int boneY = bone->getY();
        auto bad = [this] {
            return (bone->getX() > boneCornerX && bone->getY() > boneCornerY) ||
                   buyToolbar->anyVisibleOptionCollides(bone) || market->anyVisibleOptionCollides(bone) ||
                   corral->anyVisibleOptionCollides(bone);
        };
        // The bone slides along the bars and the corner instead of entering them.
        bone->show();
        bone->setPosition(x - bone->getWidth() / 2, y - bone->getHeight() / 2);
        if (bad()) {
            bone->setPosition(boneX, y - bone->getHeight() / 2);
            if (bad()) {
                bone->setPosition(x - bone->getWidth() / 2, boneY);
                if (bad())
                    bone->setPosition(boneX, boneY);
            }
        }
        break;
    }
    case modeStore:
        generalStore->updateDescription(x, y);
        break;
    case modeCarrying:
        if (carriedAnimal)
            carriedAnimal->setPosition(static_cast<float>(x), static_cast<float>(y));
        else
            cancelTool();
        break;
    case modeDragTips:
        if (tipsDialog)
            tipsDialog->drag(x, y);
        break;
    default:
        break;
    }
}

bool Application::isOnPasture(Sprite* s, bool mark) {
    const int cx = s->getX() + s->getWidth() / 2;
    const int cy = s->getY() + s->getHeight() / 2;
    if (cx >= pastureLeft && cx <= pastureRight && cy >= pastureTop && cy <= pastureBottom)
        return true;
    if (mark)
        markCursorInvalid(s);
    return false;
}

bool Application::isPlaceable(Sprite* s, bool mark) {
    if (isOnPasture(s, false))
        return true;
    // Over an enabled option of the bar the tool keeps its picture: the bar takes the press.
    const int cx = s->getX() + s->getWidth() / 2;
    const int cy = s->getY() + s->getHeight() / 2;
    if (buyToolbar->hitsEnabledVisibleOption(cx, cy, cx, cy) || market->hitsEnabledVisibleOption(cx, cy, cx, cy))
        return true;
    if (mark)
        markCursorInvalid(s);
    return false;
}

bool Application::isClearOfAnimals(Sprite* s, bool mark) {
    auto touches = [&](Animal* animal) {
        if (!s->collides(animal->getSprite()))
            return false;
        if (mark)
            markCursorInvalid(s);
        return true;
    };
    for (Pig* pig : pigs)
        if (touches(pig))
            return false;
    for (Sheep* one : sheep)
        if (touches(one))
            return false;
    for (Wolf* wolf : wolves)
        if (touches(wolf))
            return false;
    if (dog && touches(dog))
        return false;
    return true;
}

bool Application::overlapsFence(Sprite* s, bool mark) {
    for (Fence* fence : fences) {
        if (s->collides(fence->sprite)) {
            if (mark)
                markCursorInvalid(s);
            return true;
        }
    }
    return false;
}

Animal* Application::findAnimalUnderCursor() {
    if (carriedAnimal)
        return carriedAnimal;
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    // The tools used on animals (the market's and the corral's) reach an animal by their picture too.
    const Tool* inHand = toolOf(mode);
    Sprite* tool = inHand && inHand->panel != ToolPanel::buyBar ? cursorInHand() : nullptr;
    Animal* best = nullptr;
    int bestDistance = farAway;
    auto consider = [&](Animal* animal) {
        Sprite* sprite = animal->getSprite();
        if (!containsPoint(sprite, x, y) && !(tool && sprite->collides(tool)))
            return;
        // Measured to the picture's top-left corner; on a tie the earlier animal stays.
        double dx = x - sprite->getX();
        double dy = y - sprite->getY();
        int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (distance < bestDistance) {
            best = animal;
            bestDistance = distance;
        }
    };
    for (Pig* pig : pigs)
        consider(pig);
    for (Sheep* one : sheep)
        consider(one);
    for (Wolf* wolf : wolves)
        consider(wolf);
    if (dog)
        consider(dog);
    return best;
}

void Application::hideCursors() {
    for (Sprite* Application::*cursor : toolCursors())
        (this->*cursor)->hide();
}

void Application::markCursorInvalid(Sprite* s) {
    s->setTexture("images\\x.png");
    cursorMarkedInvalid = true;
    buzzSound->play();
}

void Application::showNoCursor(int x, int y) { centreOn(noCursor, x, y); }

void Application::takeTool(int newMode) {
    mode = newMode;
    showToolInHand();
    // A refusal belongs to the tool that was refused.
    if (noCursor)
        noCursor->hide();
    const Tool* tool = toolOf(mode);
    tooltipText = tool ? Settings::instance().getString(tool->hintKey) : std::u16string();
}

void Application::cancelTool() { takeTool(modePointer); }

void Application::showToolInHand() {
    const Tool* tool = toolOf(mode);
    auto pressFor = [tool](Menu* menu, ToolPanel panel) {
        const int option = tool && tool->panel == panel ? tool->option : -1;
        if (menu && menu->getSelectedIndex() != option)
            menu->setSelected(option);
    };
    pressFor(buyToolbar, ToolPanel::buyBar);
    pressFor(market, ToolPanel::market);
    pressFor(corral, ToolPanel::corral);

    Sprite* own = cursorInHand();
    for (Sprite* Application::*member : toolCursors()) {
        Sprite* cursor = this->*member;
        // The store's refusal stands on the pig's cursor until the button is let go.
        if (cursor && cursor != own && !(hideCursorsOnRelease && cursor == pigCursor))
            cursor->hide();
    }
}

Sprite* Application::cursorInHand() {
    const Tool* tool = toolOf(mode);
    return tool && tool->cursor ? this->*(tool->cursor) : nullptr;
}

void Application::toggleFenceOrientation() {
    Sprite* from = cursorInHand();
    mode = mode == modeFenceVertical ? modeFenceHorizontal : modeFenceVertical;
    Sprite* to = cursorInHand();
    // The turned piece keeps its centre.
    const int cx = from->getX() + from->getWidth() / 2;
    const int cy = from->getY() + from->getHeight() / 2;
    to->setPosition(cx - to->getWidth() / 2, cy - to->getHeight() / 2);
    from->hide();
    to->show();
}

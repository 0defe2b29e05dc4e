#include "tests/support/contract/PlayerContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Application.h"
#include "game/Dollar.h"
#include "game/animals/Animal.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/PenRequest.h"
#include "game/panels/Thermometer.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/clock.h"
#include "tests/panels/PanelProbe.h"

// Faults known and being mended: a breach that shows one of them is counted and reported at the
// end of the run rather than failed, until its mend is in. Once a mend has landed, its line goes
// and the rule holds the game to it.
namespace fault {
const char* const tutorialSaves = "leaving the tutorial writes the saved game";
const char* const untimedLeaks = "an Untimed game leaks into the next game";
const char* const ropeKeepsAnimal = "leaving the rope keeps the animal carried";
const char* const unmarkedDouble = "a refilled tool pays double without its mark";
const char* const moneyKeyResumes = "the money key resumes play under a tips dialog";
const char* const splashOverGame = "the start-up splash covers a started game";
const char* const tipsLetClockRun = "a tips dialog lets the clock run";
// Esc over a question puts it aside under the pause menu; closing the menu brings it back.
const char* const questionComesBack = "a question put aside comes back with play running";
}  // namespace fault

namespace {

// Every known fault is mended: none is awaited, and every breach fails the run.
const std::vector<const char*> faultsAwaitingTheirMend;

// Known faults after which the game is off the course the rules describe (play running where it
// should wait, an animal left on the rope): what breaks later in the run follows from them.
bool derails(const char* known) {
    for (const char* fault : {fault::untimedLeaks, fault::ropeKeepsAnimal, fault::moneyKeyResumes, fault::tipsLetClockRun,
                              fault::questionComesBack})
        if (known && std::string(known) == fault)
            return true;
    return false;
}

bool awaitingMend(const char* known) {
    for (const char* awaited : faultsAwaitingTheirMend)
        if (known && std::string(known) == awaited)
            return true;
    return false;
}

// The prompts that hold play while they wait for an answer: quit, back to the main menu, and
// the saved game offered by Play.
constexpr int quitQuestion = 27;
constexpr int returnQuestion = 30;
constexpr int loadQuestion = 38;
// The tutorial's offer to a new player, and its welcome (the first step, where Instructions starts it).
constexpr int tutorialOffer = 2;
constexpr int tutorialWelcome = 3;

// What each item of the buy bar costs, by the mode that places it (the bar's listed prices).
int listedPrice(int mode) {
    switch (mode) {
    case modePlaceSheep:
        return 50;
    case modeGrass:
        return 2;
    case modePlacePig:
        return 100;
    case modeSlop:
        return 50;
    case modeFenceHorizontal:
    case modeFenceVertical:
        return 10;
    case modePlaceDog:
        return 30;
    default:
        return -1;
    }
}

bool isQuestion(int state) { return state == quitQuestion || state == returnQuestion || state == loadQuestion; }

// The steps of the tutorial's lesson (the offer, the prompts and the end are not lessons).
bool isLessonStep(int state) { return (state >= 3 && state <= 26) || (state >= 33 && state <= 37); }

// The tutorial's steps that wait for the use of a tool, with the modes that hold it.
struct ToolStep {
    int step;
    int mode;
    int otherMode;
};
constexpr ToolStep toolSteps[] = {
    {9, modePlaceSheep, modePlaceSheep}, {11, modeGrass, modeGrass},     {13, modeShears, modeShears},
    {17, modePlacePig, modePlacePig},     {19, modeSlop, modeSlop},       {21, modeCleaver, modeCleaver},
    {24, modeRope, modeRope},             {25, modeRope, modeCarrying},   {35, modeFenceHorizontal, modeFenceVertical},
};

const ToolStep* toolStepOf(int state) {
    for (const ToolStep& step : toolSteps)
        if (step.step == state)
            return &step;
    return nullptr;
}

// The buttons a state of the tutorial shows: OK and No for its questions, OK alone for its pages
// of text, none for the steps taken on the pasture, and none when it is over or between levels.
// Null for the states that stand for an answered question, which the game acts on at once.
const char* buttonsOf(int state) {
    if (state == 2 || isQuestion(state))
        return "OK and No";
    if ((state >= 3 && state <= 7) || state == 22 || state == 26)
        return "OK";
    if (state == 0 || state == 1 || (state >= 8 && state <= 25) || state == 34 || state == 35)
        return "none";
    return nullptr;
}

// The buttons of the bar, the market and the corral that take up a tool, with the modes that
// hold it. The bar's first button opens the pause menu and takes up no tool.
struct ToolButton {
    int option;
    const char* tool;
    int mode;
    int otherMode;
};
constexpr ToolButton barButtons[] = {
    {1, "sheep", modePlaceSheep, modePlaceSheep}, {2, "grass", modeGrass, modeGrass},
    {3, "pig", modePlacePig, modePlacePig},       {4, "slop", modeSlop, modeSlop},
    {5, "fence", modeFenceHorizontal, modeFenceVertical}, {6, "dog", modePlaceDog, modePlaceDog},
};
constexpr ToolButton marketButtons[] = {
    {0, "cleaver", modeCleaver, modeCleaver},
    {1, "shears", modeShears, modeShears},
};
// The animal on the rope is the rope's too.
constexpr ToolButton corralButtons[] = {{0, "rope", modeRope, modeCarrying}};

// What a shown panel's tool buttons say wrongly of the tool in hand, or "": a button pressed with
// no tool of its own in hand, or the tool in hand without its button pressed.
template <std::size_t size>
std::string buttonsBelie(const char* panelName, const Menu& panel, const ToolButton (&buttons)[size], int mode) {
    if (!panel.isVisible())
        return "";
    for (const ToolButton& button : buttons) {
        const bool inHand = mode == button.mode || mode == button.otherMode;
        const bool pressed = panel.getSelectedIndex() == button.option;
        if (pressed == inHand)
            continue;
        std::ostringstream text;
        if (pressed)
            text << "the " << panelName << "'s " << button.tool << " button shows pressed with no " << button.tool
                 << " in hand (mode " << mode << ")";
        else
            text << "the " << button.tool << " is in hand but the " << panelName << "'s " << button.tool
                 << " button does not show pressed (mode " << mode << ")";
        return text.str();
    }
    return "";
}

// The cursors that follow the pointer with a tool, and the modes that hold the tool.
struct ToolCursor {
    Sprite* Application::*cursor;
    const char* tool;
    int mode;
};
constexpr ToolCursor cursorsOfTools[] = {
    {&Application::pigCursor, "pig", modePlacePig},
    {&Application::sheepCursor, "sheep", modePlaceSheep},
    {&Application::fenceHorizontalCursor, "horizontal fence", modeFenceHorizontal},
    {&Application::fenceVerticalCursor, "vertical fence", modeFenceVertical},
    {&Application::slopCursor, "slop", modeSlop},
    {&Application::grassCursor, "grass", modeGrass},
    {&Application::dogCursor, "dog", modePlaceDog},
    {&Application::axeCursor, "cleaver", modeCleaver},
    {&Application::shearsCursor, "shears", modeShears},
    {&Application::ropeCursor, "rope", modeRope},
};

// How far an animal may have walked between the hover step and the end of its pass.
constexpr int hoverMargin = 24;

bool within(const Sprite& sprite, int x, int y, int margin) {
    return x >= sprite.getX() - margin && x < sprite.getX() + sprite.getWidth() + margin &&
           y >= sprite.getY() - margin && y < sprite.getY() + sprite.getHeight() + margin;
}

bool overlaps(const Sprite& a, const Sprite& b, int margin) {
    return a.getX() - margin < b.getX() + b.getWidth() && b.getX() < a.getX() + a.getWidth() + margin &&
           a.getY() - margin < b.getY() + b.getHeight() && b.getY() < a.getY() + a.getHeight() + margin;
}

int count(const std::string& typed, char letter) {
    return static_cast<int>(std::count_if(typed.begin(), typed.end(), [letter](char c) {
        return c == letter || c == letter - 'A' + 'a';
    }));
}

// The number in a price text such as "...$123"; -1 without one.
int priceIn(const std::u16string& text) {
    std::size_t dollar = text.find(u'$');
    if (dollar == std::u16string::npos || dollar + 1 >= text.size())
        return -1;
    int value = 0;
    for (std::size_t i = dollar + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

// A value of a save file as the game writes it (four little-endian bytes); none when the file is
// missing or not four bytes long.
template <typename Value>
std::optional<Value> savedValue(const std::map<std::string, std::string>& files, const std::string& name) {
    static_assert(sizeof(Value) == 4);
    const auto file = files.find(name);
    if (file == files.end() || file->second.size() != 4)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(file->second[i]);
    return std::bit_cast<Value>(bits);
}

// The seconds a clock text such as "Time  2:05" shows; -1 without a time in it.
int shownSeconds(const std::u16string& text) {
    const std::size_t colon = text.rfind(u':');
    if (colon == std::u16string::npos || colon + 3 != text.size())
        return -1;
    std::size_t first = colon;
    while (first > 0 && text[first - 1] >= u'0' && text[first - 1] <= u'9')
        --first;
    if (first == colon)
        return -1;
    int minutes = 0;
    for (std::size_t i = first; i < colon; ++i)
        minutes = minutes * 10 + (text[i] - u'0');
    const char16_t tens = text[colon + 1];
    const char16_t units = text[colon + 2];
    if (tens < u'0' || tens > u'9' || units < u'0' || units > u'9')
        return -1;
    return minutes * 60 + (tens - u'0') * 10 + (units - u'0');
}

template <typename List>
bool listed(const List& list, const Animal* animal) {
    return std::find(list.begin(), list.end(), animal) != list.end();
}

}  // namespace

PlayerContract::PlayerContract(Application& game, std::filesystem::path saveFolder, unsigned int seed)
    : game(game), saveFolder(std::move(saveFolder)), seed(seed) {}

const char* PlayerContract::holder() const {
    const int state = game.tutorial ? game.tutorial->getState() : -1;
    if (game.mode == modeTitle)
        return "the title";
    if (game.mode == modeStore)
        return "the store";
    if (game.noGameInProgress)
        return "game over";
    if (game.scoreCard)
        return "the score card";
    if (state == quitQuestion || state == returnQuestion || state == loadQuestion)
        return "a question";
    if (game.mainMenu)
        return "the pause menu";
    if (game.tipsDialog)
        return "a tips dialog";
    return nullptr;
}

PlayerContract::Snapshot PlayerContract::capture() const {
    Snapshot now;
    now.tick = GetTickCount();
    now.mode = game.mode;
    now.paused = game.paused;
    now.holder = holder() ? holder() : "";
    now.held = !now.holder.empty();
    now.deviceReady = game.engine->isDeviceReady();
    now.levelOnScreen = game.mode != modeTitle && game.mode != modeStore && !game.noGameInProgress;
    now.pressing = game.leftButtonLatch;
    now.noGameInProgress = game.noGameInProgress;
    now.tutorialState = game.tutorial ? game.tutorial->getState() : -1;
    now.tutorialAside = game.pendingTutorial ? game.pendingTutorial->getState() : -1;
    now.scoreCard = game.scoreCard != nullptr;
    now.difficultyMenu = game.difficultyMenu != nullptr;
    now.skipLevel = game.skipLevel;
    now.difficulty = game.difficulty;
    now.cash = game.cash;
    now.goal = game.hud->getGoal();
    now.level = game.hud->getLevel();
    now.secondsLeft = game.hud->getSecondsLeft();
    now.timed = game.hud->isTimed();
    now.requestDone = game.corral->isRequestDone();
    now.onRope = game.carriedAnimal && game.mode == modeCarrying;
    now.meatDouble = game.market->getMeatX2()->isVisible();
    now.woolDouble = game.market->getWoolX2()->isVisible();
    now.woolCharge = game.market->getWoolGauge()->getCount();
    for (Dollar* coin : game.dollars)
        now.coins[coin] = coin->getValue();
    for (Pig* pig : game.pigs)
        now.animalValues[pig] = pig->getValue();
    for (Sheep* sheep : game.sheep) {
        now.animalValues[sheep] = sheep->getValue();
        now.sheepWool[sheep] = sheep->getWool();
    }
    for (int item = 0; item < GeneralStore::itemCount; ++item) {
        now.bought[item] = game.generalStore->isBought(item);
        now.storePrices[item] = priceIn(PanelProbe::priceText(*game.generalStore, item));
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        now.saveFiles[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return now;
}

void PlayerContract::beforePass() {
    if (!broken.empty())
        return;
    before = capture();
    watching = true;
}

bool PlayerContract::gameStartedInPass() const {
    return (before.mode == modeTitle && after.mode != modeTitle) || handedOverInPass();
}

bool PlayerContract::handedOverInPass() const {
    // The game after the tutorial starts at the clock second after the tutorial's end (state 0),
    // which leaving the store at the end of the tutorial's level sets in the same pass. The pause
    // menu puts the tutorial aside, and hands nothing over; the second due when it was opened
    // comes as it closes, and hands over the tutorial it brings back.
    const int state = before.tutorialState != -1 ? before.tutorialState : before.tutorialAside;
    const bool tutorialOver = state == 0 || (state == 1 && before.mode == modeStore);
    return tutorialOver && (after.tutorialState == -1 || after.tutorialState == 2) && after.holder != "the pause menu";
}

int PlayerContract::lessonStep() const {
    Tutorial* tutorial = game.tutorial ? game.tutorial : game.pendingTutorial;
    if (!tutorial)
        return -1;
    const int state = tutorial->getState();
    return state == quitQuestion || state == returnQuestion ? tutorial->getSavedState() : state;
}

std::string PlayerContract::where() const {
    std::ostringstream text;
    text << "seed " << seed << ", pass " << passes << " (mode " << before.mode << " -> " << after.mode
         << ", tutorial state " << before.tutorialState << " -> " << after.tutorialState << ", held by \""
         << before.holder << "\" -> \"" << after.holder << "\", level " << before.level << " -> " << after.level
         << ", seconds left " << before.secondsLeft << " -> " << after.secondsLeft << ", cash " << before.cash << " -> "
         << after.cash << "); replay with PIGS_SOAK_SEED=" << seed;
    return text.str();
}

void PlayerContract::report(const std::string& rule, const std::string& message) {
    broken = rule;
    ADD_FAILURE() << "The " << rule << " rule is broken: " << message << "; " << where();
}

void PlayerContract::afterPass(const std::string& typed) {
    if (!broken.empty() || !watching)
        return;
    watching = false;
    ++passes;
    after = capture();
    const std::pair<const char*, Breach> verdicts[] = {
        {"Rope", checkRope()},
        {"Hover", checkHover()},
        {"Clock", checkClock(typed)},
        {"Clock pace", checkClockPace(typed)},
        {"Money", checkMoney(typed)},
        {"Saved game", checkSavedGame()},
        {"Screen", checkScreen()},
        {"Standing parts", checkStandingParts()},
        {"Pressed buttons", checkPressedButtons()},
        {"Tool cursors", checkToolCursors()},
        {"Corral signs", checkCorralSigns()},
        {"Tutorial", checkTutorial(typed)},
        {"One dialog", checkOneDialog()},
        {"Tutorial bubble", checkTutorialBubble()},
        {"Clock shown", checkClockShown(typed)},
        {"Pasture", checkPasture()},
        {"Lists", checkLists()},
    };
    for (const auto& [rule, breach] : verdicts) {
        ++rules;
        if (breach.message.empty())
            continue;
        const char* known = derailedBy ? derailedBy : breach.fault;
        if (awaitingMend(known)) {
            Awaited& seen = awaited[known];
            if (seen.passes++ == 0)
                seen.first = std::string("the ") + rule + " rule: " + breach.message + "; " + where();
            if (derails(known))
                derailedBy = known;
            continue;
        }
        report(rule, breach.message);
        return;
    }

    // What the next passes judge by: which game is in play, and how it was started.
    if (gameStartedInPass() && before.mode == modeTitle) {
        tutorialGame = false;
        untimedChosen = (before.difficultyMenu || before.tutorialState == loadQuestion) && !after.timed;
    }
    if (gameStartedInPass() && before.mode != modeTitle)
        tutorialGame = false;
    if (after.mode == modeTitle)
        tutorialGame = false;
    // Once the tutorial is over (state 0), leaving saves the game it hands over, before that game
    // begins. A step of the tutorial after it (the developer's key) hands nothing over.
    if (after.tutorialState == 0) {
        tutorialGame = false;
        handOverPending = true;
    }
    if (isLessonStep(after.tutorialState) || after.tutorialState == 1 || handedOverInPass() || after.mode == modeTitle)
        handOverPending = false;
    if (isLessonStep(after.tutorialState) && after.mode != modeTitle)
        tutorialGame = true;
    // Time the developer's key added stays on the clock until a game, a level, the title or the
    // full time of Play Again sets it anew.
    if (count(typed, 'T') > 0)
        timeAddedByKey = true;
    else if (after.level != before.level || gameStartedInPass() || after.mode == modeTitle ||
             after.secondsLeft > before.secondsLeft)
        timeAddedByKey = false;
    // A step the developer's key reached stays so, put aside under the pause menu or under a
    // question, until the tutorial leaves it.
    if (count(typed, 'L') > 0 && toolStepOf(after.tutorialState))
        keyedToolStep = after.tutorialState;
    else if (lessonStep() != keyedToolStep)
        keyedToolStep = -1;
}

PlayerContract::Breach PlayerContract::checkRope() const {
    if (!game.carriedAnimal)
        return "";
    if (game.mode != modeCarrying)
        return {"an animal is carried in mode " + std::to_string(game.mode) + ", not on the rope", fault::ropeKeepsAnimal};
    if (!listed(game.pigs, game.carriedAnimal) && !listed(game.sheep, game.carriedAnimal))
        return "the carried animal is in no list";
    return "";
}

PlayerContract::Breach PlayerContract::checkHover() const {
    Animal* hovered = game.hoveredAnimal;
    if (!hovered)
        return "";
    if (!listed(game.pigs, hovered) && !listed(game.sheep, hovered) && !listed(game.wolves, hovered) &&
        hovered != game.dog)
        return "the hovered animal is in no list";
    // While play is paused the hover waits as it was; on the rope it is the carried animal.
    if (game.paused || game.mode == modeCarrying)
        return "";
    const Sprite& sprite = *hovered->getSprite();
    const int x = static_cast<int>(game.engine->getMouseX());
    const int y = static_cast<int>(game.engine->getMouseY());
    if (within(sprite, x, y, hoverMargin))
        return "";
    // An animal left on the rope keeps the hover whatever the pointer is over.
    const char* known = hovered == game.carriedAnimal ? fault::ropeKeepsAnimal : nullptr;
    const Sprite* tool = game.mode == modeShears   ? game.shearsCursor
                         : game.mode == modeCleaver ? game.axeCursor
                         : game.mode == modeRope    ? game.ropeCursor
                                                    : nullptr;
    if (tool && overlaps(sprite, *tool, hoverMargin))
        return "";
    std::ostringstream text;
    text << "the hovered animal at (" << sprite.getX() << ", " << sprite.getY() << ") is not under the pointer at ("
         << x << ", " << y << ")";
    return {text.str(), known};
}

bool PlayerContract::clockKeysInPass(const std::string& typed) const {
    return count(typed, 'T') > 0 || count(typed, 'Y') > 0 || gameStartedInPass() ||
           (after.mode == modeTitle && before.mode != modeTitle);
}

PlayerContract::Breach PlayerContract::checkClock(const std::string& typed) const {
    // The developer's time keys, a new game and the return to the title set the clock anew.
    const bool clockKeys = clockKeysInPass(typed);
    const bool clockRan = !clockKeys && after.level == before.level && after.secondsLeft == before.secondsLeft - 1;
    // A tips dialog belongs to the level it was shown in.
    if (game.tipsDialog && (after.scoreCard || after.mode == modeStore))
        return {"a tips dialog outlives its level", fault::moneyKeyResumes};
    // Esc, or a press on Play or No, may let play go on within the pass, and the level's first
    // second may then end it: the screens before and after the pass both hold play then.
    const bool levelEndedInPass = (after.scoreCard && !before.scoreCard) ||
                                  (after.noGameInProgress && !before.noGameInProgress);
    const bool playLetGo = typed.find('\x1b') != std::string::npos || before.pressing || after.pressing;
    if (clockRan && clockHeld(before) && clockHeld(after) && !(levelEndedInPass && playLetGo)) {
        auto either = [this](const char* holder) { return before.holder == holder || after.holder == holder; };
        const char* known = either("a tips dialog") ? fault::tipsLetClockRun
                            : either("a question") || isQuestion(before.tutorialState) || isQuestion(after.tutorialState)
                                ? fault::questionComesBack
                                                    : nullptr;
        return {"a clock second went by under " + (after.held ? after.holder : "a device that is not ready"), known};
    }
    if (!clockKeys && !before.timed && !after.timed && after.level == before.level &&
        after.secondsLeft < before.secondsLeft)
        return "the clock went down in untimed play";

    const bool inPlay = after.levelOnScreen && !after.scoreCard;
    // Every game is timed unless Untimed was chosen for it (or for the saved game it resumes).
    const bool untimedExpected = (gameStartedInPass() && before.mode == modeTitle)
                                     ? (before.difficultyMenu || before.tutorialState == loadQuestion) && !after.timed
                                     : untimedChosen;
    if (inPlay && after.timed == untimedExpected)
        return after.timed ? Breach("the game is timed though Untimed was chosen for it")
                           : Breach("the game is untimed though Untimed was not chosen for it", fault::untimedLeaks);
    const bool labelShown = game.hud->getTimeLabel()->isVisible();
    const bool levelEnded = after.scoreCard || (after.mode == modeGameOver && after.noGameInProgress);
    if (labelShown && !(after.timed && (inPlay || levelEnded)))
        return "the time label shows outside a timed level in play";
    if (!labelShown && after.timed && inPlay)
        return "the time label is hidden while a timed level is in play";
    return "";
}

PlayerContract::Breach PlayerContract::checkClockPace(const std::string& typed) {
    constexpr Tick second = 1000;
    // The time since the last pass belongs to the state that pass ended in, which is the state
    // this one began from: play when nothing held it, the device ready.
    const Tick play = lastPassTick && !clockHeld(before) ? before.tick - *lastPassTick : 0;
    lastPassTick = before.tick;
    playSinceSecond += play;

    const bool clockKeys = clockKeysInPass(typed);
    // The clock is set anew: a game, a level, the title, the full time of Play Again, the
    // developer's keys, or the corral's request met, which leaves one second.
    const bool clockSet = clockKeys || after.level != before.level || after.timed != before.timed ||
                          after.secondsLeft > before.secondsLeft || (after.requestDone && !before.requestDone);
    if (clockSet) {
        // A second already due when the clock was set comes at once: the play since the last
        // second, which made it due, stands to its credit.
        secondsSinceClockSet = 0;
        playSinceClockSet = std::min(playSinceSecond, second);
        return "";
    }
    playSinceClockSet += play;
    if (after.secondsLeft != before.secondsLeft - 1)
        return "";
    ++secondsSinceClockSet;
    playSinceSecond = 0;
    if (static_cast<Tick>(secondsSinceClockSet) * second <= playSinceClockSet + second)
        return "";
    std::ostringstream text;
    text << "the level clock ran ahead of play: " << secondsSinceClockSet << " seconds counted in "
         << playSinceClockSet << " ms of play";
    return text.str();
}

PlayerContract::Breach PlayerContract::checkMoney(const std::string& typed) const {
    std::ostringstream text;
    // The question answered with OK is gone, and no pause menu took its place (as Esc over it does).
    const bool left = (before.tutorialState == quitQuestion || before.tutorialState == returnQuestion) &&
                      after.tutorialState == -1 && after.holder != "the pause menu";
    // The game that the tutorial hands over is a new one with the starting cash (a saved game is
    // resumed with no offer), whether it begins or is left before it begins: the tutorial's cash
    // and coins stay with the tutorial.
    if (handedOverInPass() || (left && handOverPending)) {
        if (after.cash == startingCash && after.coins.empty())
            return "";
        text << "the game after the tutorial has $" << after.cash << " and " << after.coins.size()
             << " coins on their way, not the $" << startingCash
             << " of the game the tutorial was offered in alone";
        return text.str();
    }
    // A new game starts its own ledger: the starting cash, or the saved game's.
    if (gameStartedInPass())
        return "";

    // Coins that arrived paid their amount; a coin that came with a sale carries the animal's
    // price, doubled only where the x2 mark showed.
    long paid = 0;
    for (const auto& [coin, value] : before.coins)
        if (!after.coins.count(coin))
            paid += value;
    const bool pressed = !before.pressing && after.pressing;
    // A press that leaves for the title answers a question (or the game-over menu) and sells
    // nothing, whatever tool was in hand: the level's animals go with the level.
    const bool leftForTheTitle = after.mode == modeTitle && before.mode != modeTitle;
    long saleAmount = -1;
    if (pressed && !leftForTheTitle && before.mode == modeCleaver) {
        for (const auto& [animal, value] : before.animalValues)
            if (!after.animalValues.count(animal))
                saleAmount = (before.meatDouble ? 2 : 1) * value;
    }
    // The shears sell a sheep's wool, whatever it has: they spend the wool gauge, go back to the
    // pointer and shear the sheep, whose wool goes down, or which had none and sells for $0.
    const bool shearsSold = pressed && !leftForTheTitle && before.mode == modeShears && after.mode != modeShears &&
                            after.woolCharge < before.woolCharge;
    if (shearsSold) {
        std::optional<int> wool;
        bool woolless = false;
        for (const auto& [sheep, woolBefore] : before.sheepWool) {
            const auto now = after.sheepWool.find(sheep);
            if (now != after.sheepWool.end() && now->second < woolBefore)
                wool = woolBefore;
            woolless = woolless || woolBefore == 0;
        }
        if (!wool && woolless)
            wool = 0;
        if (wool)
            saleAmount = (before.woolDouble ? 2 : 1) * *wool;
    }
    int newCoins = 0;
    for (const auto& [coin, value] : after.coins) {
        if (before.coins.count(coin))
            continue;
        ++newCoins;
        if (saleAmount >= 0 && value != saleAmount) {
            const bool shown = before.mode == modeCleaver ? before.meatDouble : before.woolDouble;
            text << "a sale's coin carries $" << value << ", not $" << saleAmount << " ("
                 << (before.mode == modeCleaver ? "meat" : "wool") << (shown ? ", x2 shown)" : ", no x2 shown)");
            return {text.str(), !shown && value == 2 * saleAmount ? fault::unmarkedDouble : nullptr};
        }
        if (saleAmount < 0 && before.mode != modeCarrying) {
            text << "a coin of $" << value << " came from no sale or delivery";
            return text.str();
        }
    }
    // A coin of this pass that the end of the level collected at once.
    const bool levelEnded = (after.scoreCard && !before.scoreCard) ||
                            (after.noGameInProgress && !before.noGameInProgress);
    if (newCoins == 0 && levelEnded) {
        if (saleAmount >= 0)
            paid += saleAmount;
        else if (pressed && before.mode == modeCarrying)
            return "";  // a delivery's reward, which only the corral knows
    }

    long residual = static_cast<long>(after.cash) - before.cash - paid - 10000L * count(typed, 'M');
    if (residual == 0)
        return "";
    if (pressed && listedPrice(before.mode) > 0 && residual == -listedPrice(before.mode))
        return "";
    if (pressed && before.mode == modeStore) {
        for (int item = 0; item < GeneralStore::itemCount; ++item)
            if (!before.bought[item] && after.bought[item] && residual == -before.storePrices[item])
                return "";
    }
    if (before.scoreCard && !after.scoreCard && residual == (before.skipLevel ? 0 : -before.goal))
        return "";
    text << "the cash went from $" << before.cash << " to $" << after.cash << ", of which $" << residual
         << " by nothing the player did or the game paid (coins paid $" << paid << ")";
    return text.str();
}

PlayerContract::Breach PlayerContract::checkSavedGame() const {
    if (after.saveFiles == before.saveFiles)
        return "";
    // Leaving a game that is not the tutorial, declining the saved game, leaving a finished game.
    const bool leaving = (before.tutorialState == quitQuestion || before.tutorialState == returnQuestion);
    if (leaving && !tutorialGame) {
        if (before.noGameInProgress)
            return "";
        // The game left is saved: its level, its difficulty and its cash, which is the starting
        // cash when the game was the one the tutorial hands over.
        const std::optional<std::int32_t> level = savedValue<std::int32_t>(after.saveFiles, "level.sav");
        const std::optional<float> difficulty = savedValue<float>(after.saveFiles, "diff.sav");
        const std::optional<std::int32_t> cash = savedValue<std::int32_t>(after.saveFiles, "money.sav");
        const int expectedCash = handOverPending ? startingCash : after.cash;
        if (level == (before.timed ? before.level : -1) && difficulty == before.difficulty && cash == expectedCash)
            return "";
        std::ostringstream text;
        text << "the game left was saved as level " << level.value_or(0) << ", difficulty " << difficulty.value_or(0)
             << ", $" << cash.value_or(0) << ", not level " << (before.timed ? before.level : -1) << ", difficulty "
             << before.difficulty << ", $" << expectedCash;
        return text.str();
    }
    if (before.tutorialState == loadQuestion)
        return "";
    if (before.mode == modeGameOver && before.noGameInProgress)
        return "";
    std::ostringstream text;
    text << "the saved game changed (";
    for (const auto& [name, bytes] : after.saveFiles)
        if (!before.saveFiles.count(name) || before.saveFiles.at(name) != bytes)
            text << name << (before.saveFiles.count(name) ? " rewritten " : " written ");
    for (const auto& [name, bytes] : before.saveFiles)
        if (!after.saveFiles.count(name))
            text << name << " deleted ";
    text << ")" << (leaving ? " when the player left the tutorial" : " though the player did not leave a game");
    return {text.str(), leaving ? fault::tutorialSaves : nullptr};
}

PlayerContract::Breach PlayerContract::checkScreen() const {
    if (!after.levelOnScreen || after.held)
        return "";
    if (game.splashPicture && game.splashPicture->isVisible())
        return {"a start-up splash lies over the level in play", fault::splashOverGame};
    if (game.titleSplash && game.titleSplash->isVisible())
        return "the title's splash lies over the level in play";
    return "";
}

PlayerContract::Breach PlayerContract::checkStandingParts() const {
    if (!after.levelOnScreen || after.held)
        return "";
    if (!game.buyToolbar->isVisible())
        return "the buy bar is hidden while a level is in play";
    if (!game.market->isVisible())
        return "the market is hidden while a level is in play";
    if (!game.cashLabel->isVisible())
        return "the cash label is hidden while a level is in play";
    if (!game.tooltipLabel->isVisible())
        return "the hint line is hidden while a level is in play";
    // The time label has the clock's rule.
    const std::pair<const char*, TextSprite*> labels[] = {{"goal", game.hud->getGoalLabel()},
                                                          {"level", game.hud->getLevelLabel()}};
    for (const auto& [name, label] : labels) {
        if (label->isVisible() != after.timed) {
            std::ostringstream text;
            text << "the HUD's " << name << " label is " << (after.timed ? "hidden" : "shown") << " while "
                 << (after.timed ? "a timed" : "an untimed") << " level is in play";
            return text.str();
        }
    }
    return "";
}

PlayerContract::Breach PlayerContract::checkPressedButtons() const {
    for (std::string wrong : {buttonsBelie("bar", *game.buyToolbar, barButtons, game.mode),
                              buttonsBelie("market", *game.market, marketButtons, game.mode),
                              buttonsBelie("corral", *game.corral, corralButtons, game.mode)})
        if (!wrong.empty())
            return wrong;
    return "";
}

PlayerContract::Breach PlayerContract::checkToolCursors() const {
    for (const ToolCursor& tool : cursorsOfTools) {
        const Sprite* cursor = game.*tool.cursor;
        if (!cursor->isVisible() || game.mode == tool.mode)
            continue;
        // The store's refusal stands on the pig's cursor until the button is let go.
        if (cursor == game.pigCursor && game.hideCursorsOnRelease)
            continue;
        std::ostringstream text;
        text << "the " << tool.tool << "'s cursor shows with no " << tool.tool << " in hand (mode " << game.mode
             << ")";
        return text.str();
    }
    return "";
}

PlayerContract::Breach PlayerContract::checkCorralSigns() const {
    Corral& corral = *game.corral;
    PenRequest& request = PanelProbe::request(corral);
    const bool requestShown = PanelProbe::pigPen(request)->isVisible() || PanelProbe::sheepPen(request)->isVisible() ||
                              PanelProbe::isShown(PanelProbe::bubble(request));
    if (requestShown) {
        const std::u16string text = PanelProbe::text(PanelProbe::bubble(request));
        const std::string wanted = "(\"" + std::string(text.begin(), text.end()) + "\")";
        if (!PanelProbe::isOpen(corral))
            return "the closed corral shows a request " + wanted;
        // The level's corral goes with the level, won or lost.
        if (after.scoreCard)
            return "the corral shows a request " + wanted + " under the score card";
        if (after.noGameInProgress && after.mode == modeGameOver)
            return "the corral shows a request " + wanted + " under the game-over menu";
    }
    if (PanelProbe::redArrow(corral)->isVisible() && !after.onRope) {
        std::ostringstream text;
        text << "the red arrow to the corral shows with no animal on the rope (mode " << game.mode << ")";
        return text.str();
    }
    return "";
}

PlayerContract::Breach PlayerContract::checkTutorialBubble() const {
    Tutorial* tutorial = game.tutorial;
    const int state = after.tutorialState;
    if (!tutorial || !(state == tutorialOffer || isLessonStep(state)))
        return "";
    if (!PanelProbe::isShown(PanelProbe::bubble(*tutorial)))
        return "";
    // Over play alone: the tutorial's game opens no tips dialog.
    if (!after.held)
        return "";
    std::ostringstream text;
    text << "the tutorial's bubble shows at step " << state << " beside " << after.holder;
    return text.str();
}

PlayerContract::Breach PlayerContract::checkOneDialog() const {
    Tutorial* tutorial = game.tutorial;
    TipsDialog* tips = game.tipsDialog;
    if (!tips || !tutorial || !tips->getBackground()->isVisible() || game.isTipsDialogCovered())
        return "";
    const bool ok = PanelProbe::okMenu(*tutorial).isVisible();
    const bool no = PanelProbe::noMenu(*tutorial).isVisible();
    if (!PanelProbe::isShown(PanelProbe::bubble(*tutorial)) || !(ok || no))
        return "";
    std::ostringstream text;
    text << "a tips dialog is on screen with the tutorial's bubble at step " << after.tutorialState
         << ", which waits for its " << (ok && no ? "OK or No" : ok ? "OK" : "No");
    return text.str();
}

PlayerContract::Breach PlayerContract::checkClockShown(const std::string& typed) const {
    if (!after.timed || !game.hud->getTimeLabel()->isVisible() || timeAddedByKey || count(typed, 'T') > 0)
        return "";
    const int shown = shownSeconds(game.hud->getTimeText());
    const int levelTime = game.hud->getLevelTime();
    if (shown <= levelTime)
        return "";
    std::ostringstream text;
    text << "the HUD's clock shows " << shown / 60 << ":" << (shown % 60 < 10 ? "0" : "") << shown % 60
         << " in a level of " << levelTime << " seconds (" << after.secondsLeft << " on the count)";
    return text.str();
}

PlayerContract::Breach PlayerContract::checkTutorial(const std::string& typed) const {
    // Put aside under the pause menu, the tutorial shows nothing.
    if (Tutorial* aside = game.pendingTutorial) {
        if (PanelProbe::isShown(PanelProbe::bubble(*aside)) || PanelProbe::okMenu(*aside).isVisible() ||
            PanelProbe::noMenu(*aside).isVisible())
            return "the tutorial put aside under the pause menu shows through it";
    }
    Tutorial* tutorial = game.tutorial;
    if (!tutorial)
        return "";
    const int state = after.tutorialState;
    // A saved game shows that its player has played: it is resumed with no tutorial. (A key typed
    // on the title in developer mode starts a new game over the question instead.)
    if (gameStartedInPass() && before.tutorialState == loadQuestion && typed.empty())
        return "the tutorial comes with the saved game just resumed (state " + std::to_string(state) + ")";
    std::ostringstream text;
    // Only the step shown has its buttons on screen, and only with its bubble: a step hidden
    // (beside the score card, say) shows none.
    if (const char* stepButtons = buttonsOf(state)) {
        const bool bubbleShown = PanelProbe::isShown(PanelProbe::bubble(*tutorial));
        const char* buttons = bubbleShown ? stepButtons : "none";
        const bool ok = PanelProbe::okMenu(*tutorial).isVisible();
        const bool no = PanelProbe::noMenu(*tutorial).isVisible();
        const std::string shown = ok && no ? "OK and No" : ok ? "OK" : no ? "No" : "none";
        if (shown != buttons) {
            text << "the tutorial shows " << (shown == "none" ? "no button" : shown) << " at step " << state
                 << (bubbleShown ? ", whose buttons are " : " with its bubble hidden, where its buttons are ") << buttons;
            return text.str();
        }
    }
    // The tutorial is never stuck: a step that waits for a tool's use has the tool in hand while
    // play runs (a step the developer's key stepped to never had it).
    const ToolStep* step = toolStepOf(state);
    const bool keyed = count(typed, 'L') > 0 || state == keyedToolStep;
    if (step && !after.held && !keyed && game.mode != step->mode && game.mode != step->otherMode) {
        text << "the tutorial waits at step " << state << " for the use of a tool that is not in hand (mode "
             << game.mode << ")";
        return text.str();
    }
    return "";
}

PlayerContract::Breach PlayerContract::checkPasture() const {
    const bool levelOver = after.scoreCard || (after.noGameInProgress && after.mode == modeGameOver);
    if (!levelOver)
        return "";
    // An animal's centre against the pasture's bounds, a pixel or two of rounding allowed (the
    // rope and the tools test the centre of its picture). A pig eating at its trough stands at
    // one of the trough's ends, which may stick out of the pasture by half the trough.
    constexpr float rounding = 2.0f;
    const float troughReach = static_cast<float>(game.trough->getWidth() / 2);
    auto offThePasture = [&](Animal* animal, float reach) {
        const float x = animal->getX();
        const float y = animal->getY();
        return x < Animal::pastureLeft - reach - rounding || x > Animal::pastureRight + reach + rounding ||
               y < Animal::pastureTop - rounding || y > Animal::pastureBottom + rounding;
    };
    auto leftOff = [&](Animal* animal, float reach) {
        const bool onRope = animal == game.carriedAnimal && game.mode == modeCarrying;
        return !onRope && offThePasture(animal, reach);
    };
    auto breach = [&](const char* kind, Animal* animal) {
        std::ostringstream text;
        text << "a " << kind << " is left off the pasture at (" << animal->getX() << ", " << animal->getY() << ") "
             << (after.scoreCard ? "under the score card" : "under the game-over menu");
        return Breach(text.str());
    };
    for (Pig* pig : game.pigs)
        if (leftOff(pig, troughReach))
            return breach("pig", pig);
    for (Sheep* sheep : game.sheep)
        if (leftOff(sheep, 0.0f))
            return breach("sheep", sheep);
    return "";
}

PlayerContract::Breach PlayerContract::checkLists() {
    soak::EngineCounts now = soak::countEngineLists(*game.engine);
    // What the pasture accounts for is left out: a sprite for each animal (sheep also wear a
    // halo), fence piece, puddle and coin, and a text on each coin.
    now.sprites -= game.pigs.size() + 2 * game.sheep.size() + game.wolves.size() + game.fences.size() +
                   game.mudPuddles.size() + game.dollars.size() + (game.dog ? 1 : 0);
    now.textSprites -= game.dollars.size();
    if (!baselineTaken) {
        baseline = now;
        baselineTaken = true;
        return "";
    }
    const long spriteGrowth = static_cast<long>(now.sprites) - static_cast<long>(baseline.sprites);
    const long textGrowth = static_cast<long>(now.textSprites) - static_cast<long>(baseline.textSprites);
    worstSprites = std::max(worstSprites, spriteGrowth);
    worstTexts = std::max(worstTexts, textGrowth);
    if (spriteGrowth > spriteAllowance)
        return "sprites pile up";
    if (textGrowth > textAllowance)
        return "texts pile up";
    if (static_cast<long>(now.cursors) - static_cast<long>(baseline.cursors) > cursorAllowance)
        return "cursors pile up";
    if (static_cast<long>(now.hotSpots) - static_cast<long>(baseline.hotSpots) > menuAllowance)
        return "menus pile up";
    if (static_cast<long>(now.samples) - static_cast<long>(baseline.samples) > sampleAllowance)
        return "sounds pile up";
    if (now.streams != baseline.streams)
        return "music streams come and go";
    if (now.fonts > baseline.fonts + 1)
        return "fonts pile up";
    return "";
}

/*
 * Steers a speech bubble and two one-button menus from a single state number. setState looks the
 * number up in a constant table, gives the callout its text, pointer side, place and height, and
 * then has showButtons place the buttons. The buttons are placed from the callout's own position
 * and height, so the callout must be set first. A press passed to click can come back through the
 * bound callbacks to onOk or onNo, which pick the following state and call setState again. Answers
 * to the prompts are states without a row: they change the number that getState reports and leave
 * the screen alone.
 */
#include "game/panels/Tutorial.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "game/Settings.h"
#include "game/panels/Callout.h"

namespace {

// A row value that the state leaves as it is.
constexpr int unchanged = -1;

// The header cannot name this type, so setState and reshow pass it to showButtons as an int, which
// casts it back.
enum class Buttons { none, ok, okMoved, okAndNo };

// What one state shows: its text (a string-table key or a fixed text), the bubble's pointer
// side, place and height, and its buttons.
struct Step {
    // Matched by value in stepOf, not used as an index, so the rows may leave gaps in the
    // numbering.
    int state;
    // setState tests key first and reads fixedText only when key is null, so a row fills in one of
    // the two.
    const char16_t* key;
    const char16_t* fixedText;
    int side;
    // setState tests x alone, so a row with x unchanged leaves its y unread too; give both or
    // neither.
    int x;
    int y;
    // When this is unchanged, as in states 34 and 35, the bubble keeps the height that the state
    // before it left.
    int height;
    // The height in Korean and in Polish, where their texts need more room.
    int koreanHeight;
    int polishHeight;
    Buttons buttons;
};

constexpr int left = Callout::pointerLeft;
constexpr int none = Callout::pointerNone;
constexpr int right = Callout::pointerRight;

// The steps of the tutorial and the prompts. A state missing here (an answered prompt, or a
// number no step uses) changes nothing on the screen; 0 and 1 hide the bubble.
constexpr Step steps[] = {
    {2, u"tutorial_query", nullptr, none, 392, 243, 134, unchanged, unchanged, Buttons::okAndNo},
    {3, u"tutorial_welcome", nullptr, none, 392, 243, 88, 111, unchanged, Buttons::ok},
    {4, u"tutorial_gameDesc", nullptr, none, 392, 243, 180, unchanged, unchanged, Buttons::ok},
    {5, u"tutorial_afterTime", nullptr, none, 392, 243, 180, unchanged, unchanged, Buttons::ok},
    {6, u"tutorial_purchaseMenu", nullptr, left, 80, 263, 88, unchanged, unchanged, Buttons::okMoved},
    {7, u"tutorial_toolbar", nullptr, right, 637, 499, 88, unchanged, unchanged, Buttons::ok},
    {8, u"tutorial_pickSheep", nullptr, left, 80, 263, 88, unchanged, unchanged, Buttons::none},
    // Placing the sheep always follows choosing it, so the bubble stays where it was.
    {9, u"tutorial_buySheep", nullptr, none, unchanged, unchanged, 88, unchanged, unchanged, Buttons::none},
    {10, u"tutorial_pickGrass", nullptr, left, 80, 363, 65, unchanged, unchanged, Buttons::none},
    {11, u"tutorial_buyGrass", nullptr, none, 80, 363, 65, 88, unchanged, Buttons::none},
    {12, u"tutorial_pickShears", nullptr, right, 637, 589, 88, unchanged, unchanged, Buttons::none},
    {13, u"tutorial_shearing", nullptr, none, 637, 589, 65, unchanged, unchanged, Buttons::none},
    {14, u"tutorial_pumping", nullptr, right, 645, 569, 134, unchanged, unchanged, Buttons::none},
    {15, u"tutorial_shearingAgain", nullptr, none, 645, 569, 65, unchanged, unchanged, Buttons::none},
    {16, u"tutorial_pickPig", nullptr, left, 80, 433, 88, unchanged, 111, Buttons::none},
    {17, u"tutorial_buyPig", nullptr, none, 80, 433, 88, unchanged, unchanged, Buttons::none},
    {18, u"tutorial_pickSlop", nullptr, left, 80, 493, 88, unchanged, unchanged, Buttons::none},
    {19, u"tutorial_buySlop", nullptr, none, 80, 493, 111, unchanged, unchanged, Buttons::none},
    {20, u"tutorial_pickCleaver", nullptr, right, 647, 499, 65, unchanged, unchanged, Buttons::none},
    {21, u"tutorial_useCleaver", nullptr, none, 647, 499, 65, unchanged, unchanged, Buttons::none},
    {22, u"tutorial_roundUp", nullptr, none, 392, 243, 111, unchanged, unchanged, Buttons::ok},
    {23, u"tutorial_pickRope", nullptr, right, 647, 433, 45, unchanged, unchanged, Buttons::none},
    {24, u"tutorial_ropeSheep", nullptr, right, 632, 221, 65, unchanged, unchanged, Buttons::none},
    {25, u"tutorial_dropSheep", nullptr, right, 647, 231, 65, unchanged, unchanged, Buttons::none},
    {26, u"tutorial_congrats", nullptr, none, 392, 243, 111, unchanged, unchanged, Buttons::ok},
    {27, u"prompt_quit", nullptr, none, 392, 243, 88, unchanged, unchanged, Buttons::okAndNo},
    {30, u"prompt_returnToMainMenu", nullptr, none, 392, 243, 111, unchanged, unchanged, Buttons::okAndNo},
    {34, nullptr, u"Click on the fence button to select a fence.", left, 80, 443, unchanged, unchanged, unchanged,
     Buttons::none},
    {35, nullptr,
     u"Use the right mouse button to rotate a fence. Use the left mouse button to build the fence.", none, 80, 443,
     unchanged, unchanged, unchanged, Buttons::none},
    {38, u"prompt_loadGame", nullptr, none, 392, 243, 88, unchanged, unchanged, Buttons::okAndNo},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// state without a row. Callers must test for null: 0, 1 and the answers to the prompts have no
// row.
const Step* stepOf(int state) {
    for (const Step& step : steps)
        if (step.state == state)
            return &step;
    return nullptr;
}

// The buttons sit on the bubble's bottom edge: a lone OK at the right, or OK beside No.
constexpr int loneOkOffset = 195;
// For state 6, with the bubble at x 80, this puts OK at 330 where loneOkOffset would give 275.
constexpr int movedOkOffset = 250;
// Beside No, OK moves left to 146 and No takes the place of a lone OK at 195, so the two stand 49
// apart.
constexpr int pairedOkOffset = 146;
constexpr int noOffset = 195;
constexpr int buttonsAboveBottom = 30;

constexpr DWORD opaqueBlack = 0xFF000000;

// A one-button menu of the dialog, hidden until a state shows it.
Menu* makeButton(Engine* engine, const char* name, const char* image, const char* hoverImage, Sample* clickSound,
                 MenuCallback* callback) {
    const Settings& settings = Settings::instance();
    const std::string picture = settings.localisePath(image);
    const std::string hover = settings.localisePath(hoverImage);
    // The destructor deletes the menu by this name, so the names given in the constructor and
    // there must match.
    Menu* menu = engine->addMenu(name, picture.c_str(), picture.c_str(), clickSound);
    menu->addOption(u"", callback, picture.c_str(), hover.c_str(), picture.c_str(), picture.c_str(), nullptr,
                    opaqueBlack);
    menu->setOptionEnabled(0, true);
    menu->hide();
    return menu;
}

}  // namespace

// Begins in state 1 without calling setState, so no row is applied yet. The callbacks are created
// in the initialiser list because makeButton hands their raw pointers to the menus.
Tutorial::Tutorial(Engine* engine, BitmapFont* font, Sample* clickSound)
    : state(1),
      savedState(1),
      callout(nullptr),
      engine(engine),
      okMenu(nullptr),
      noMenu(nullptr),
      okCallback(new BoundMenuCallback<Tutorial>(this, &Tutorial::onOk)),
      noCallback(new BoundMenuCallback<Tutorial>(this, &Tutorial::onNo)) {
    // The bubble stays visible: whoever makes the dialog sets its first state at once.
    callout = new Callout(engine, font, u"Click Here", false);
    okMenu = makeButton(engine, "Tutorial OK", "images\\LANGUAGE\\OKButtonTutorial.png",
                        "images\\LANGUAGE\\OKButtonTutorialHover.png", clickSound, okCallback.get());
    noMenu = makeButton(engine, "Tutorial No", "images\\LANGUAGE\\NoButtonTutorial.png",
                        "images\\LANGUAGE\\NoButtonTutorialHover.png", clickSound, noCallback.get());
    savedState = state;
}

// The callout is owned through a raw pointer and is told to destroy itself before it is deleted.
// The menus go in this body, which runs before the members are destroyed, so their callbacks still
// exist at that point.
Tutorial::~Tutorial() {
    callout->destroy();
    delete callout;
    engine->deleteMenu("Tutorial OK");
    engine->deleteMenu("Tutorial No");
}

int Tutorial::getState() { return state; }

int Tutorial::getSavedState() { return savedState; }

// The load question, state 38, is not counted here although it also waits for an answer.
bool Tutorial::asksOverPauseMenu() { return state == quitPrompt || state == returnPrompt; }

void Tutorial::setState(int newState) {
    // Checked before anything is changed, so a refused number leaves the state, the tool note and
    // the screen as they were.
    if (newState < 0 || newState > lastState)
        throw std::runtime_error("Invalid tutorial status requested!");
    state = newState;
    // Cleared even when the new state equals the current one, so restoreState forgets the tool as
    // well.
    toolInHand = false;

    // Over (0) or idle between levels (1): nothing of the dialog shows.
    if (state == 0 || state == 1) {
        callout->setText(u"");
        hide();
        return;
    }
    const Step* step = stepOf(state);
    // An answer such as 29 ends here: the number is kept, while the bubble and buttons stay as the
    // question left them.
    if (!step)
        return;

    if (step->key)
        callout->setText(Settings::instance().getString(step->key).c_str());
    else
        callout->setText(step->fixedText);
    callout->setPointerSide(step->side);
    if (step->x != unchanged)
        callout->setPosition(step->x, step->y);
    const std::string language = Settings::instance().getLanguage();
    // A language height replaces the common one only where the row gives it: state 3 takes 111
    // instead of 88 in Korean, and state 16 takes 111 instead of 88 in Polish.
    int height = step->height;
    if (language == "ko" && step->koreanHeight != unchanged)
        height = step->koreanHeight;
    else if (language == "pl" && step->polishHeight != unchanged)
        height = step->polishHeight;
    if (height != unchanged)
        callout->setHeight(height);
    callout->show();
    showButtons(static_cast<int>(step->buttons));
}

// Counts numbers, not rows, so it can land on a state that shows nothing new. At 40 setState
// throws and the state stays 40.
void Tutorial::next() { setState(state + 1); }

void Tutorial::saveState() { savedState = state; }

// The saved number is not used up and can be restored again. Before the first saveState it is 1,
// which hides everything.
void Tutorial::restoreState() {
    // If the saved state has no row, setState returns before it reaches the buttons, so the No of
    // a question is hidden here.
    noMenu->hide();
    setState(savedState);
}

// Leaves the state alone, which is what lets reshow find the same step again.
void Tutorial::hide() {
    callout->hide();
    okMenu->hide();
    noMenu->hide();
}

// Unlike setState with the same number, this does not set the text, place or height again and
// keeps the note of the tool in hand.
void Tutorial::reshow() {
    // Between levels, over, or answered: nothing of the dialog shows.
    const Step* step = stepOf(state);
    if (!step)
        return;
    callout->show();
    showButtons(static_cast<int>(step->buttons));
}

void Tutorial::showButtons(int buttons) {
    switch (static_cast<Buttons>(buttons)) {
    case Buttons::none:
        // A step the player takes on the pasture has no button, whatever the state before it had.
        okMenu->hide();
        noMenu->hide();
        break;
    case Buttons::ok:
        showOkButton();
        break;
    case Buttons::okMoved:
        showOkButton();
        // showOkButton has already placed the button at the usual offset and hidden No; only the x
        // differs here.
        okMenu->setPosition(callout->getX() + movedOkOffset,
                            callout->getY() + callout->getHeight() - buttonsAboveBottom);
        break;
    case Buttons::okAndNo:
        showOkAndNoButtons();
        break;
    }
}

void Tutorial::noteToolInHand() { toolInHand = true; }

bool Tutorial::hadToolInHand() { return toolInHand; }

bool Tutorial::click(int x, int y, bool* activated) {
    // Returning at once keeps a press taken by OK from also reaching No.
    if (okMenu->click(x, y, activated, -1, -1))
        return true;
    return noMenu->click(x, y, activated, -1, -1);
}

// The y follows the bubble's height: for state 3 it is 243 + 88 - 30 = 301, or 324 with the Korean
// height of 111.
void Tutorial::showOkButton() {
    const int buttonsY = callout->getY() + callout->getHeight() - buttonsAboveBottom;
    okMenu->setPosition(callout->getX() + loneOkOffset, buttonsY);
    okMenu->show();
    noMenu->hide();
}

void Tutorial::showOkAndNoButtons() {
    const int buttonsY = callout->getY() + callout->getHeight() - buttonsAboveBottom;
    okMenu->setPosition(callout->getX() + pairedOkOffset, buttonsY);
    noMenu->setPosition(callout->getX() + noOffset, buttonsY);
    okMenu->show();
    noMenu->show();
}

// The cases match the rows that show an OK button. A new row with OK needs a case here, or
// pressing its button will not move the state on.
void Tutorial::onOk(int /*option*/) {
    okMenu->deselect();
    switch (state) {
    case 2:
        setState(3);
        noMenu->hide();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        // From 7 this leads to 8, the first step without a button, where the tutorial waits for
        // something other than OK.
        setState(state + 1);
        break;
    case 22:
        setState(23);
        break;
    case 26:
        setState(0);
        break;
    case 27:
        setState(29);  // quit confirmed
        break;
    case 30:
        setState(32);  // return to the title confirmed
        break;
    case 38:
        setState(40);  // load the saved game
        break;
    default:
        break;
    }
}

// Covers the four rows that show No. Each prompt is followed by its two answers, No one above it
// and OK two above: 27 gives 28 or 29, 30 gives 31 or 32, 38 gives 39 or 40.
void Tutorial::onNo(int /*option*/) {
    noMenu->deselect();
    switch (state) {
    case 2:
        setState(0);  // tutorial declined
        break;
    case 27:
        setState(28);
        break;
    case 30:
        setState(31);
        break;
    case 38:
        setState(39);
        break;
    default:
        break;
    }
}

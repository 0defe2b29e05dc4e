#include "tests/window/GamePlayer.h"

#include <chrono>
#include <thread>

#include "tests/window/Desktop.h"

namespace {

void sleepFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// How long a screen may take to come after the click that asks for it: long enough for a machine
// busy with other work (the tests run side by side).
constexpr int screenWait = 20000;
// How long a dialog that must not come is looked for after the click that could bring it: the
// clock seconds it waits for, with room for a busy machine.
constexpr int secondTipWatch = 3000;
// How long the offer is watched for a tips dialog beside it: the two came up together.
constexpr int tipBesideOfferWatch = 1500;

// Where the pointer rests between clicks: over nothing that reacts on any screen.
constexpr int restX = 1010;
constexpr int restY = 12;

// A question's bubble stands at (392, 243); its OK and No buttons 30 pixels above its bottom.
constexpr int promptX = 392;
constexpr int promptY = 243;
constexpr int offerHeight = 134;
constexpr int quitHeight = 88;
const char* const promptOk = "images\\en\\OKButtonTutorial.png";
const char* const promptNo = "images\\en\\NoButtonTutorial.png";
// The tips dialog's OK button.
constexpr int tipsOkX = 636;
constexpr int tipsOkY = 503;
const char* const tipsOk = "images\\OKButtonTutorial.png";
const char* const pauseTitle = "images\\titles\\en\\pause.png";

// The game's menus: each option's picture right below the one before it.
struct Menu {
    int x;
    int y;
    std::vector<std::string> options;  // the normal pictures, in order
};

const Menu titleMenu{376, 506,
                     {"images\\mainMenu\\en\\mainMenuPlay.png", "images\\mainMenu\\en\\mainMenuInstructions.png",
                      "images\\mainMenu\\en\\mainMenuQuit.png"}};
const Menu difficultyMenu{371, 457,
                          {"images\\mainMenu\\en\\difficultyHard.png", "images\\mainMenu\\en\\difficultyNormal.png",
                           "images\\mainMenu\\en\\difficultyEasy.png", "images\\mainMenu\\en\\difficultyUntimed.png"}};
const Menu pauseMenu{376, 236,
                     {"images\\mainMenu\\en\\mainMenuPlay.png", "images\\mainMenu\\en\\mainMenuMainMenu.png",
                      "images\\mainMenu\\en\\mainMenuQuit.png"}};

// The menu's pictures, none under the pointer; the centre of each option.
std::vector<std::pair<int, int>> placeMenu(ExpectedScreen& expected, const Menu& menu) {
    std::vector<std::pair<int, int>> centres;
    int y = menu.y;
    for (const std::string& option : menu.options) {
        ExpectedScreen::Size size = expected.place(option, menu.x, y);
        centres.emplace_back(menu.x + size.width / 2, y + size.height / 2);
        y += size.height;
    }
    return centres;
}

}  // namespace

GamePlayer::GamePlayer(GameProcess& game, const std::filesystem::path& folder, GameView view)
    : game(game),
      folder(folder),
      view(view),
      toolOutput((folder / "tools.log").string()),
      watch(
          folder, [this](const std::string& file) { return desktop::takeScreenshot(file, toolOutput); },
          [&game] { return game.running(); }, view) {
    pointAt({restX, restY});
}

void GamePlayer::placeTitlePictures(ExpectedScreen& expected) const {
    expected.place("images\\titleBackground.jpg", 0, 0);
    expected.place("images\\en\\splash.png", 0, 0);
    expected.ignore(0, 0, 200, 24);       // the version text
    expected.ignore(280, 410, 340, 434);  // the wolf's blinking eyes
}

std::pair<int, int> GamePlayer::centreOf(const std::string& picture, int x, int y) const {
    ExpectedScreen::Size size = screen().sizeOf(picture);
    return {x + size.width / 2, y + size.height / 2};
}

void GamePlayer::pointAt(std::pair<int, int> point) {
    auto [x, y] = view.toScreen(point.first, point.second);
    desktop::movePointer(x, y, toolOutput);
}

void GamePlayer::click(std::pair<int, int> point) {
    pointAt(point);
    sleepFor(150);
    desktop::pressLeftButton(toolOutput);
    sleepFor(300);
    desktop::releaseLeftButton(toolOutput);
    sleepFor(150);
    pointAt({restX, restY});
    sleepFor(100);
}

ExpectedScreen GamePlayer::titleScreen() const {
    ExpectedScreen title = screen();
    placeTitlePictures(title);
    placeMenu(title, titleMenu);
    return title;
}

bool GamePlayer::waitForTitle(int milliseconds) { return watch.waitFor("title", titleScreen(), milliseconds); }

bool GamePlayer::startNormalGame() {
    // Play: the difficulty menu over the title's pictures.
    ExpectedScreen title = screen();
    click(placeMenu(title, titleMenu)[0]);
    ExpectedScreen difficulty = screen();
    placeTitlePictures(difficulty);
    std::vector<std::pair<int, int>> levels = placeMenu(difficulty, difficultyMenu);
    if (!watch.waitFor("difficulty", difficulty, screenWait))
        return false;

    // Normal: a new game for a new player comes with the offer of the tutorial, alone: the
    // tutorial's game opens no tips dialog.
    click(levels[1]);
    const int pauseTitleX = 512 - screen().sizeOf(pauseTitle).width / 2;
    ExpectedScreen offer = screen();
    offer.place(promptOk, promptX + 146, promptY + offerHeight - 30);
    offer.place(promptNo, promptX + 195, promptY + offerHeight - 30);
    if (!watch.waitFor("offer", offer, screenWait))
        return false;
    ExpectedScreen tip = screen();
    tip.place(pauseTitle, pauseTitleX, 150);
    tip.place(tipsOk, tipsOkX, tipsOkY);
    if (!watch.staysAway("tip-with-offer", tip, tipBesideOfferWatch))
        return false;
    click(centreOf(promptNo, promptX + 195, promptY + offerHeight - 30));

    // Declined: at the next clock second the player's own game starts, under the one tips dialog
    // of this start of play.
    if (!watch.waitFor("tip", tip, screenWait))
        return false;
    click(centreOf(tipsOk, tipsOkX, tipsOkY));

    // In play: the tree-tops over the sky, the buy bar's menu button and the panel under the bar.
    ExpectedScreen playing = screen();
    playing.place("images\\backgroundTop.png", 0, 0);
    playing.place("images\\treetops.png", 1, 0);
    playing.place("images\\menuBottom.png", 1, 418);
    playing.place("images\\toolbar\\toolbarMenu.png", 0, 193);
    playing.ignore(0, 40, 1024, 102);  // animals may walk under the sky's lower edge
    if (!watch.waitFor("playing", playing, screenWait))
        return false;

    // The tip closed was this start's: no second one follows. Watched until well past the next
    // clock second.
    return watch.staysAway("second-tip", tip, secondTipWatch);
}

bool GamePlayer::quitThroughPauseMenu() {
    // Esc: the pause menu over the dimmed pasture.
    desktop::pressKey("Escape", toolOutput);
    ExpectedScreen paused = screen();
    std::vector<std::pair<int, int>> options = placeMenu(paused, pauseMenu);
    if (!watch.waitFor("pause-menu", paused, screenWait))
        return false;

    // Quit asks first; OK saves the game and ends the program.
    click(options[2]);
    ExpectedScreen question = screen();
    question.place(promptOk, promptX + 146, promptY + quitHeight - 30);
    question.place(promptNo, promptX + 195, promptY + quitHeight - 30);
    if (!watch.waitFor("quit-question", question, screenWait))
        return false;
    click(centreOf(promptOk, promptX + 146, promptY + quitHeight - 30));
    return true;
}

bool GamePlayer::pointAtPlay() {
    ExpectedScreen hover = screen();
    placeTitlePictures(hover);
    std::vector<std::pair<int, int>> options = placeMenu(hover, titleMenu);
    hover.place("images\\mainMenu\\en\\mainMenuPlaySelected.png", titleMenu.x, titleMenu.y);
    pointAt(options[0]);
    bool lit = watch.waitFor("play-hover", hover, screenWait);
    pointAt({restX, restY});
    return lit;
}

void GamePlayer::quitFromTitle() {
    ExpectedScreen title = screen();
    click(placeMenu(title, titleMenu)[2]);
}

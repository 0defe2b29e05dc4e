// A player at the real game's window: looks at the screen through screenshots, compared with the
// game's own pictures (tests/window/ExpectedScreen.h), and uses the real pointer and keyboard
// (tests/window/Desktop.h). Each step waits until its screen is seen (tests/window/ScreenWatch.h);
// a screen that does not come is noted as a failure, with its last screenshot kept in the folder.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/window/ExpectedScreen.h"
#include "tests/window/GameProcess.h"
#include "tests/window/GameView.h"
#include "tests/window/ScreenWatch.h"

class GamePlayer {
public:
    // Screenshots and the tools' output go to `folder`. `view` is the screen the game fills:
    // the player looks and points where the game's picture is drawn on it.
    GamePlayer(GameProcess& game, const std::filesystem::path& folder, GameView view = GameView());

    // The title screen with its pictures, once the splash pictures have gone; its last screenshot
    // is kept in the folder as "title.ppm".
    bool waitForTitle(int milliseconds);
    // What the title screen shows, none of its options under the pointer.
    ExpectedScreen titleScreen() const;
    // From the title: Play, Normal; the tutorial's offer alone, declined; the tips dialog of the
    // game that follows, closed; until the level is seen in play, with no second tips dialog. As a
    // new player's first game goes.
    bool startNormalGame();
    // Esc, the pause menu's Quit, and OK to its question.
    bool quitThroughPauseMenu();
    // On the title: the pointer over Play lights it with its hover picture.
    bool pointAtPlay();
    // On the title: a click on Quit, which ends the program.
    void quitFromTitle();

    const std::vector<std::string>& failures() const { return watch.failures(); }

private:
    ExpectedScreen screen() const { return ExpectedScreen(game.assetsFolder()); }
    // The title's background and splash, without the version text and the blinking eyes.
    void placeTitlePictures(ExpectedScreen& expected) const;
    std::pair<int, int> centreOf(const std::string& picture, int x, int y) const;
    // The real pointer moved over the game's pixel (x, y).
    void pointAt(std::pair<int, int> point);
    // A real click as a hand makes it: the button held for a moment; then the pointer rests.
    void click(std::pair<int, int> point);

    GameProcess& game;
    std::filesystem::path folder;
    GameView view;
    std::string toolOutput;
    ScreenWatch watch;
};

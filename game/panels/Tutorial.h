// The first level's step-by-step tutorial and the game's yes/no prompts: a speech bubble
// with an OK and a No button, driven by a state number that the buttons and the game move on.
#pragma once

#include <memory>

class BitmapFont;
class Callout;
class Engine;
class Menu;
class MenuCallback;
class Sample;

class Tutorial {
public:
    // The highest state number; anything above it (or below 0) is refused.
    static constexpr int lastState = 40;
    // The questions that hold play until they are answered: quit, back to the title, load the
    // saved game.
    static constexpr int quitPrompt = 27;
    static constexpr int returnPrompt = 30;
    static constexpr int loadPrompt = 38;

    Tutorial(Engine* engine, BitmapFont* font, Sample* clickSound);
    ~Tutorial();

    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    int getState();
    // Shows the bubble, text and buttons of the state; throws std::runtime_error for a number
    // outside 0..40.
    void setState(int state);
    void next();
    void saveState();
    // The state remembered by saveState: the step a question is asked over.
    int getSavedState();
    // The quit or the return question is up: the questions asked from the pause menu.
    bool asksOverPauseMenu();
    // Hides the No button and goes back to the state remembered by saveState.
    void restoreState();
    void hide();
    // Brings the bubble back after a dialog or a pause hid it, with the buttons of its state alone.
    void reshow();
    // Offers a pointer press to the OK button, then to the No button; true when either took it.
    bool click(int x, int y, bool* activated);
    void showOkButton();
    void showOkAndNoButtons();
    void onOk(int option);
    void onNo(int option);
    // A step that waits for the use of a tool remembers that the player had the tool in hand, so
    // that the game can tell a tool put away unused from a step never begun; any new state forgets it.
    void noteToolInHand();
    bool hadToolInHand();

private:
    // The tests look at what the panel shows.
    friend struct PanelProbe;

    // Shows the buttons of a kind of step and hides the others.
    void showButtons(int buttons);

    int state;
    int savedState;
    bool toolInHand = false;
    Callout* callout;
    Engine* engine;
    Menu* okMenu;
    Menu* noMenu;
    // The buttons' bindings, kept until after the menus that call them are deleted.
    std::unique_ptr<MenuCallback> okCallback;
    std::unique_ptr<MenuCallback> noCallback;
};

// The small movable dialog that shows one random tip, with an OK button that closes it and a
// "Show Tips" checkbox that shows whether the configuration file has the tips on and switches
// them there for the next start of the game.
#pragma once

#include <memory>
#include <string>

class BitmapFont;
class Engine;
class Menu;
class MenuCallback;
class Sample;
class Sprite;
class TextSprite;

class TipsDialog {
public:
    // Builds and shows the dialog with a freshly picked tip; the box is ticked when the
    // configuration file has the tips on.
    TipsDialog(Engine* engine, BitmapFont* font, Sample* clickSound);
    // Destroys the dialog first when that was not done yet.
    ~TipsDialog();

    TipsDialog(const TipsDialog&) = delete;
    TipsDialog& operator=(const TipsDialog&) = delete;

    // Closes the dialog still open, if any, and opens a new one in its place. Two dialogs must
    // never be up at once: their menus share names, so closing one would take the other's.
    static TipsDialog* replace(TipsDialog* open, Engine* engine, BitmapFont* font, Sample* clickSound);

    // The panel; a press on it starts a drag.
    Sprite* getBackground();
    void startDrag(int x, int y);
    // Moves the whole dialog by the pointer's movement since the last drag step.
    void drag(int x, int y);
    // Offers a press to the checkbox, then to OK; true when OK was clicked.
    bool click(int x, int y, bool* activated);
    // Takes the whole dialog out of sight, where its buttons take no press, or brings it back as
    // it was: where it was dragged, with its tip and its box as the player left them.
    void setShown(bool shown);
    // Removes the dialog's menus, panel and text from the engine; the owner then deletes it.
    // A second call does nothing.
    void destroy();
    void onOk(int option);
    // Stores in the configuration file what the box shows after the click. The running game
    // keeps its own setting; a file that cannot be read or written stays as it was, the game
    // goes on and the box shows what the file was last known to hold.
    void onShowTips(int option);
    // Writes a random line of the language's tips file into out.
    void pickTip(std::u16string* out);

private:
    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Sprite* background;
    Engine* engine;
    TextSprite* tipLabel;
    int dragX;
    int dragY;
    Menu* okMenu;
    Menu* showTipsMenu;
    // The label shows this buffer.
    std::u16string tipText;
    // The menus' bindings, kept until after the menus that call them are deleted.
    std::unique_ptr<MenuCallback> okCallback;
    std::unique_ptr<MenuCallback> showTipsCallback;
};

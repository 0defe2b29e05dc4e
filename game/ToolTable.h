// What the player can hold: the items of the buy bar with their prices, and for every mode that
// puts a tool in hand the button that shows it taken, the cursor that follows the pointer and
// the hint under the bar. Everything that shows which tool is in hand, or what it costs, reads
// it from here.
#pragma once

#include <string>
#include <vector>

class Application;
class Sprite;

// The buy bar's options.
enum ToolbarOption : int {
    optionMenu = 0,
    optionSheep = 1,
    optionGrass = 2,
    optionPig = 3,
    optionSlop = 4,
    optionFence = 5,
    optionDog = 6,
};

// What an item of the bar costs, the width of its caption (the price right-aligned in it), the
// mode that places it, and the tutorial step that waits for it to be picked up (the step moves on
// to the next one).
struct ToolbarItem {
    int price;
    int captionWidth;
    int mode;
    int tutorialStep;
};

const ToolbarItem& toolbarItem(int option);

// The caption under an option of the bar: its price, "$" first, after as many blanks as fill
// its width; none for the pause menu's button, which sells nothing.
std::u16string toolbarCaption(int option);

// The panel whose button takes a tool.
enum class ToolPanel { none, buyBar, market, corral };

struct Tool {
    int mode;
    ToolPanel panel;
    // The option of the panel that shows pressed while the tool is in hand.
    int option;
    // The cursor that follows the pointer; null where the thing in hand is its own picture (the
    // bone, the animal on the rope).
    Sprite* Application::*cursor;
    // The string-table key of the hint line.
    const char16_t* hintKey;
};

// The tool that the mode holds, or null for a mode with the hand empty (the pointer, the title,
// the store, game over, a drag of the tips dialog).
const Tool* toolOf(int mode);

// The cursors of the tools, each once.
const std::vector<Sprite* Application::*>& toolCursors();

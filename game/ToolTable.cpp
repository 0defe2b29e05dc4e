/*
 * Answers what each tool and each buy-bar item looks like and costs, from two constant tables.
 * toolOf finds a row by the mode in hand, toolbarItem by the bar's option; toolbarCaption formats
 * the price it gets from toolbarItem, and toolCursors gathers the cursors out of the tool rows.
 * Nothing here changes after it is built, so the returned references and pointers stay valid while
 * the program runs.
 */
#include "game/ToolTable.h"

#include <algorithm>

#include "game/Application.h"
#include "game/DecimalText.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"

namespace {

// Cursors are pointers to members, not sprites, so the table needs no Application to exist; a
// caller applies one to its Application to reach the sprite.
const Tool tools[] = {
    {modePlacePig, ToolPanel::buyBar, optionPig, &Application::pigCursor, u"tooltip_animal"},
    {modePlaceSheep, ToolPanel::buyBar, optionSheep, &Application::sheepCursor, u"tooltip_animal"},
    // The fence piece is one item either way round.
    {modeFenceHorizontal, ToolPanel::buyBar, optionFence, &Application::fenceHorizontalCursor, u"tooltip_fence"},
    {modeFenceVertical, ToolPanel::buyBar, optionFence, &Application::fenceVerticalCursor, u"tooltip_fence"},
    {modeGrass, ToolPanel::buyBar, optionGrass, &Application::grassCursor, u"tooltip_grass"},
    {modeSlop, ToolPanel::buyBar, optionSlop, &Application::slopCursor, u"tooltip_slop"},
    {modePlaceDog, ToolPanel::buyBar, optionDog, &Application::dogCursor, u"tooltip_animal"},
    {modeShears, ToolPanel::market, Market::shearsOption, &Application::shearsCursor, u"tooltip_shears"},
    {modeCleaver, ToolPanel::market, Market::cleaverOption, &Application::axeCursor, u"tooltip_cleaver"},
    {modeRope, ToolPanel::corral, Corral::ropeOption, &Application::ropeCursor, u"tooltip_rope"},
    // The bone follows the pointer itself and no button holds it.
    {modeDragBone, ToolPanel::none, -1, nullptr, u"tooltip_draggingBone"},
    // The rope stays taken with an animal on it, which follows the pointer in its place.
    {modeCarrying, ToolPanel::corral, Corral::ropeOption, nullptr, u"tooltip_carryingAnimal"},
};

}  // namespace

const ToolbarItem& toolbarItem(int option) {
    // Indexed directly by ToolbarOption, so the rows must keep the enum's order and the option
    // must lie in 0 to 6: optionPig is 3 and finds the row with price 100.
    static const ToolbarItem items[] = {
        {0, 0, modePointer, -1},  // the pause menu
        {50, 4, modePlaceSheep, 8},  // sheep
        {2, 4, modeGrass, 10},  // grass
        {100, 4, modePlacePig, 16},  // pig
        {50, 4, modeSlop, 18},  // slop
        {10, 4, modeFenceHorizontal, 34},  // fence, the horizontal piece first
        {30, 3, modePlaceDog, -1},  // the dog
    };
    return items[option];
}

std::u16string toolbarCaption(int option) {
    const ToolbarItem& item = toolbarItem(option);
    if (item.price == 0)
        return u"";
    std::u16string caption = decimal(u"$", item.price);
    // "$50" in a width of 4 gets one blank and "$2" gets two, while "$100" already fits. The test
    // also keeps the subtraction from wrapping below zero; a longer caption would stay whole.
    if (caption.size() < static_cast<std::size_t>(item.captionWidth))
        caption.insert(0, item.captionWidth - caption.size(), u' ');
    return caption;
}

const Tool* toolOf(int mode) {
    for (const Tool& tool : tools)
        if (tool.mode == mode)
            return &tool;
    return nullptr;
}

const std::vector<Sprite* Application::*>& toolCursors() {
    static const std::vector<Sprite* Application::*> cursors = [] {
        std::vector<Sprite* Application::*> found;
        // Rows without a cursor are skipped, and a cursor shared by several rows would be listed
        // once, at its first row.
        for (const Tool& tool : tools)
            if (tool.cursor && std::find(found.begin(), found.end(), tool.cursor) == found.end())
                found.push_back(tool.cursor);
        return found;
    }();
    return cursors;
}

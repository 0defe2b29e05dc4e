#include "game/ToolTable.h"

#include "game/Application.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"

const ToolbarItem& toolbarItem(int option) {
    static const ToolbarItem items[] = {
        {0, modePointer, -1},  // the pause menu
        {50, modePlaceSheep, 8},  // sheep
        {2, modeGrass, 10},  // grass
        {100, modePlacePig, 16},  // pig
        {50, modeSlop, 18},  // slop
        {10, modeFenceHorizontal, 34},  // fence, the horizontal piece first
        {30, modePlaceDog, -1},  // the dog
    };
    return items[option];
}

const Tool* toolOf(int mode) {
    static const Tool tools[] = {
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
    for (const Tool& tool : tools)
        if (tool.mode == mode)
            return &tool;
    return nullptr;
}

Sprite* Application::* const toolCursors[toolCursorCount] = {
    &Application::axeCursor,   &Application::dogCursor,    &Application::fenceHorizontalCursor,
    &Application::fenceVerticalCursor, &Application::grassCursor, &Application::pigCursor,
    &Application::shearsCursor, &Application::sheepCursor, &Application::slopCursor,
    &Application::ropeCursor,
};

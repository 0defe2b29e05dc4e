/*
 * Chooses the metal or wooden horizontal picture and leaves the rest to Fence.
 */
#include "game/animals/HorizontalFence.h"

HorizontalFence::HorizontalFence(Engine* engine, int x, int y, bool metal)
    : Fence(engine, x, y, metal ? metalImage : woodImage, metal)
{
}

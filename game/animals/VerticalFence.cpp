/*
 * Chooses the metal or wooden vertical picture and leaves the rest to Fence.
 */
#include "game/animals/VerticalFence.h"

VerticalFence::VerticalFence(Engine* engine, int x, int y, bool metal)
    : Fence(engine, x, y, metal ? metalImage : woodImage, metal)
{
}

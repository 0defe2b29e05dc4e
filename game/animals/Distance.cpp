#include "game/animals/Distance.h"

int distance(int x1, int y1, int x2, int y2)
{
    // stub
    return 0;
}

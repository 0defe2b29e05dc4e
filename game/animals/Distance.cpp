/*
 * Both overloads square in double, where large coordinates cannot overflow an int, and cut the
 * root: (0, 0) to (5, 5) gives 7.
 */
#include "game/animals/Distance.h"

#include <cmath>

int distance(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int distance(float x1, float y1, float x2, float y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// The whole-pixel distance between two points, shared by the animals.
#pragma once

// The integer part of the straight-line distance between (x1, y1) and (x2, y2).
int distance(int x1, int y1, int x2, int y2);

// The whole-pixel distance between two points, shared by the animals.
#pragma once

// The integer part of the straight-line distance between (x1, y1) and (x2, y2).
int distance(int x1, int y1, int x2, int y2);
// The same between two animals' centres, measured before the fraction is dropped.
int distance(float x1, float y1, float x2, float y2);

/*
 * Pictures of equal size are compared pixel by pixel, growing a rectangle with inclusive corners
 * around the mismatches.
 */
#include "tests/support/PictureDifference.h"

#include <algorithm>

std::string pictureDifference(const platform::testing::Picture& a, const platform::testing::Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    // The rectangle starts inside out, so the first mismatch sets all four sides: in a 4 by 3
    // picture, one at (2, 1) turns (4, 3)-(-1, -1) into (2, 1)-(2, 1).
    int count = 0, left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels within (" + std::to_string(left) + ", " + std::to_string(top) + ")-(" +
           std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

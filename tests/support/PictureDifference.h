// Where two frames differ, said in a line a failing test can print.
#pragma once

#include <string>

#include "platform/testing.h"

// "" when the two pictures are the same, else the count of differing pixels and the rectangle
// around them ("sizes differ" for pictures of different sizes).
std::string pictureDifference(const platform::testing::Picture& a, const platform::testing::Picture& b);

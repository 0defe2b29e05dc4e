// Whole numbers as the game writes them on screen: decimal digits in UTF-16.
#pragma once

#include <string>

// The number's digits, after a minus sign when it is below zero.
std::u16string decimal(int value);
// The prefix, then the number's digits: "$120", "-$500", "...$35".
std::u16string decimal(const char16_t* prefix, int value);

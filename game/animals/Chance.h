// The game's chances: a random number from 0 to 32767 as a share of 32768, so that a chance p
// comes true when the drawn value lies below p.
#pragma once

// Draws one random number; 0 <= result < 1.
double drawChance();

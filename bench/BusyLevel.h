// A busy level in the whole game: the Application brought from its title screen into a game at
// normal difficulty, as a returning player starts one (no tutorial, no tips), with the HUD, the
// buy bar and the market up, and the pasture filled to a bench::LevelSize (bench/PastureScene.h)
// through the game's own lists: sheep, pigs, wolves, fences, mud, the dog and its bone, slop in
// the trough and coins in flight. The level clock is set far out, so that it never ends.
#pragma once

#include "bench/PastureScene.h"

class Application;

namespace bench {

// Prepares the working directory for the game: the sample assets copied in, tips off, and the
// tutorial marked as offered in a registry of this run (XDG_CONFIG_HOME and XDG_DATA_HOME are
// set to folders of the working directory). Throws on failure.
void prepareGameFolder(const std::string& assetsFolder);

// From the title screen of a started Application into play at normal difficulty.
void startNormalGame(Application& game);

// Clears the pasture and fills it to the size, from the seed; the coins already flying are paid.
void layBusyLevel(Application& game, const LevelSize& size, unsigned int seed);

}  // namespace bench

// Opening the game's files: paths written with backslashes and matched without regard to case.
#pragma once

#include <string>

// The host path of a game path: '\' and '/' both separate components, empty components are
// skipped, and each component is matched case-insensitively against the folder it is in
// (an exact match first). A component that does not exist is kept as written, so a file
// can be created. Relative paths stay relative to the working directory.
std::string resolvePath(const std::string& path);

// One check of the real `pigs` program, run by a test program of its own: in a scratch folder
// that holds the copied assets, the player's folders, the screenshots and the tools' output.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Runs the check in a new scratch folder named after `name`; the check returns its failures (an
// exception it throws is one). When it passed, the folder goes (PIGS_KEEP_SCREENSHOTS=1 keeps it)
// and "<name> test passed" is printed with `passedNote`; otherwise each failure, the tools' output
// and the program's errors are printed and the folder is kept. The test program's exit status.
int runGameCheck(const std::string& name, const std::string& passedNote,
                 const std::function<std::vector<std::string>(const std::filesystem::path& folder)>& check);

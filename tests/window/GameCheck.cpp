/*
 * Wraps one check in a scratch folder made before it runs, and turns its result into printed lines
 * and an exit status. Failures returned and exceptions caught end up in one list, and whether that
 * list is empty decides both the status and the folder's fate.
 */
#include "tests/window/GameCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

int runGameCheck(const std::string& name, const std::string& passedNote,
                 const std::function<std::vector<std::string>(const std::filesystem::path& folder)>& check) {
    // mkdtemp needs the six X at the very end and writes the real name over them in place. A name
    // such as "tall window" gives "pigs-tall-window-XXXXXX".
    std::string folderName = "pigs-" + name + "-XXXXXX";
    std::replace(folderName.begin(), folderName.end(), ' ', '-');
    std::string pattern = (std::filesystem::temp_directory_path() / folderName).string();
    if (!mkdtemp(pattern.data())) {
        std::printf("FAILED: cannot make a scratch folder\n");
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = pattern;

    std::vector<std::string> failures;
    try {
        failures = check(folder);
    } catch (const std::exception& error) {
        failures.push_back(error.what());
    }

    const char* keep = std::getenv("PIGS_KEEP_SCREENSHOTS");
    // A passed check whose folder is to be kept skips this branch, so the status is worked out
    // again at the end.
    if (failures.empty() && !(keep && *keep)) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::printf("%s test passed%s\n", name.c_str(), passedNote.c_str());
        return EXIT_SUCCESS;
    }
    for (const std::string& failure : failures)
        std::printf("FAILED: %s\n", failure.c_str());
    for (const char* log : {"tools.log", "errors.txt"}) {
        std::ifstream in(folder / log);
        std::string line;
        while (std::getline(in, line))
            std::printf("  %s: %s\n", log, line.c_str());
    }
    std::printf("screenshots kept in %s\n", folder.c_str());
    return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/*
 * Runs a benchmark body from a fresh temporary folder, with SDL and OpenAL set up through
 * environment variables, and hands back its status. The variables are set before run is called
 * because SDL reads them as it initialises. The display choice stays in a file-wide flag, so
 * framesShown answers false until runHeadless has made it.
 */
#include "bench/HeadlessRun.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool shown = false;

}  // namespace

bool framesShown() { return shown; }

int runHeadless(const char* scratchName, int (*run)(int argc, char** argv), int argc, char** argv, Frames frames) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as no display.
    shown = frames == Frames::shownOnADisplay && display && *display;
    if (!shown)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_RENDER_SCALE_QUALITY", "nearest", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);

    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(scratchName) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::printf("cannot make a scratch folder\n");
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    int status = EXIT_FAILURE;
    try {
        status = run(argc, argv);
    } catch (const std::exception& error) {
        std::printf("FAILED: %s\n", error.what());
    }
    // Leaves the folder before deleting it; with the error_code, a failed removal neither throws
    // nor changes the status.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

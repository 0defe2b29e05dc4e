/*
 * Drives an X desktop by starting command-line programs and waiting for each to finish.
 * Screenshots, pointer moves, clicks, keys and window queries go through runOrThrow, which turns a
 * failed run into an exception naming the program. Results come back through files: a screenshot
 * is written as a PPM and then parsed into pixels, and a window's geometry is parsed from the
 * program's captured text. Nothing is kept between calls except what those files hold, and output
 * files grow by appending.
 */
#include "tests/window/Desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment, DISPLAY included.
extern char** environ;

namespace desktop {

// The list must not be empty: its first entry is the program to look up.
int run(const std::vector<std::string>& arguments, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The pointers borrow from `arguments`, and the null marks the end of the array.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the opening of descriptor 1, so that errors land in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by a signal has no exit status and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// The next number of a PPM header, past blanks and comments.
int headerNumber(std::istream& in) {
    int character = in.peek();
    while (character == '#' || std::isspace(static_cast<unsigned char>(character))) {
        if (character == '#')
            in.ignore(1 << 20, '\n');
        else
            in.get();
        character = in.peek();
    }
    // A missing number leaves the stream failed, which readScreenshot tests once after the whole
    // header.
    int value = -1;
    in >> value;
    return value;
}

// Needs at least two arguments, as the failure message quotes the second.
void runOrThrow(const std::vector<std::string>& arguments, const std::string& outputFile) {
    int status = run(arguments, outputFile);
    if (status < 0)
        throw std::runtime_error("`" + arguments[0] + "` could not be run: scripts/install-packages installs it");
    if (status != 0)
        throw std::runtime_error("`" + arguments[0] + " " + arguments[1] + "` failed (status " +
                                 std::to_string(status) + "); its output is in " + outputFile);
}

}  // namespace

Screenshot takeScreenshot(const std::string& file, const std::string& outputFile) {
    runOrThrow({"import", "-silent", "-window", "root", "-depth", "8", "ppm:" + file}, outputFile);
    return readScreenshot(file);
}

Screenshot readScreenshot(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    in >> magic;
    Screenshot shot;
    shot.width = headerNumber(in);
    shot.height = headerNumber(in);
    int maximum = headerNumber(in);
    // Exactly one blank ends the header; skipping more could swallow pixel bytes that look like
    // blanks.
    in.get();
    if (!in || magic != "P6" || shot.width <= 0 || shot.height <= 0 || maximum != 255)
        throw std::runtime_error("the screenshot " + file + " is not an 8-bit binary PPM");
    // Widening before multiplying keeps the product out of int range limits.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw std::runtime_error("the screenshot " + file + " is cut short");
    shot.pixels.resize(bytes.size() / 3);
    // Bytes 12 34 56 (hex) become 0x123456, with the top byte zero.
    for (std::size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    return shot;
}

void movePointer(int x, int y, const std::string& outputFile) {
    runOrThrow({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, outputFile);
}

// The button stays down until releaseLeftButton, so pointer moves in between drag.
void pressLeftButton(const std::string& outputFile) { runOrThrow({"xdotool", "mousedown", "1"}, outputFile); }

void releaseLeftButton(const std::string& outputFile) { runOrThrow({"xdotool", "mouseup", "1"}, outputFile); }

void pressKey(const std::string& key, const std::string& outputFile) {
    runOrThrow({"xdotool", "key", key}, outputFile);
}

WindowGeometry windowGeometry(const std::string& title, const std::string& answerFile) {
    // Emptied first because run appends: an earlier answer would otherwise be read as this one.
    std::ofstream(answerFile, std::ios::trunc);
    runOrThrow({"xdotool", "search", "--name", "^" + title + "$", "getwindowgeometry", "--shell"}, answerFile);
    // Lines of NAME=value; the first window found is the one.
    std::ifstream in(answerFile);
    WindowGeometry geometry;
    std::string line;
    // Counts fields rather than testing values, since 0 is a valid position.
    int found = 0;
    while (found < 4 && std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals);
        int* field = name == "X" ? &geometry.x : name == "Y" ? &geometry.y : name == "WIDTH" ? &geometry.width
                     : name == "HEIGHT" ? &geometry.height : nullptr;
        if (field) {
            *field = std::stoi(line.substr(equals + 1));
            ++found;
        }
    }
    if (found < 4)
        throw std::runtime_error("no window \"" + title + "\" on the screen; `xdotool` said so in " + answerFile);
    return geometry;
}

}  // namespace desktop

// The `pigs` program run as a player runs it: in a copy of the asset tree, with a player of its
// own (home, saved games and registry in fresh folders), watched from outside.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // Copies the asset tree into `folder`/assets and makes the player's folders beside it.
    GameProcess(const std::string& program, const std::filesystem::path& assets, const std::filesystem::path& folder);
    // Ends the program if it still runs.
    ~GameProcess();

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program in the copied assets; its output goes to output.txt and errors.txt of the
    // folder. `extraEnvironment` entries ("NAME=value") are added to the player's environment; an
    // entry of a name alone ("NAME") takes that variable out of it.
    void start(const std::vector<std::string>& extraEnvironment = {});
    bool running();
    // Waits until the program ends; its exit status, or nothing when it did not end in time or
    // was ended by a signal.
    std::optional<int> waitForExit(int milliseconds);
    // Asks the program to end (SIGTERM, then SIGKILL) and waits for it.
    void kill();
    pid_t pid() const { return child; }

    // The largest resident set the program has had so far, in kilobytes (VmHWM); 0 when unknown.
    long peakResidentKilobytes() const { return statusKilobytes("VmHWM"); }
    // Of the resident set now: the program's own memory, and the pages of the files it maps (the
    // code of the program and of its libraries).
    long anonymousResidentKilobytes() const { return statusKilobytes("RssAnon"); }
    long fileResidentKilobytes() const { return statusKilobytes("RssFile"); }

    // Where the copied assets are, where the player's saved games are, and what the program
    // wrote to its standard output and error.
    const std::filesystem::path& assetsFolder() const { return assets; }
    std::filesystem::path savedGameFolder() const { return data / "Tillowen"; }
    std::string output() const;
    std::string errorOutput() const;

private:
    // A line of /proc/<pid>/status in kilobytes; 0 when unknown.
    long statusKilobytes(const std::string& field) const;

    std::string program;
    std::filesystem::path folder;
    std::filesystem::path assets;
    std::filesystem::path home;
    std::filesystem::path data;
    std::filesystem::path config;
    pid_t child = -1;
    bool ended = false;
    int status = 0;
};

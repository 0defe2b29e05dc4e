/*
 * Runs the program as a child process and keeps track of its life through three shared fields: the
 * pid, whether it has been reaped, and its wait status. The constructor lays out the folders,
 * start() builds an environment and spawns the child there, and running() is the poll on which
 * waiting and killing are built. Output is read back from files, so it can be looked at during the
 * run or after it.
 */
#include "tests/window/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::filesystem::path& assetsTree,
                         const std::filesystem::path& folder)
    : program(program),
      folder(folder),
      assets(folder / "assets"),
      home(folder / "home"),
      data(folder / "data"),
      config(folder / "config") {
    std::filesystem::create_directories(folder);
    // Without an overwrite option this throws if a file is already there, so each run needs a
    // folder without earlier assets.
    std::filesystem::copy(assetsTree, assets, std::filesystem::copy_options::recursive);
    for (const auto& made : {home, data, config})
        std::filesystem::create_directories(made);
    std::filesystem::create_directories(folder / "runtime");
    // A runtime folder is expected to be open to its owner alone, whatever the umask gave it.
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

GameProcess::~GameProcess() {
    if (child > 0 && !ended)
        kill();
}

void GameProcess::start(const std::vector<std::string>& extraEnvironment) {
    // The caller's environment (its display above all), with the player's folders of this run and
    // a silent, quiet audio and graphics set-up.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["HOME"] = home.string();
    variables["XDG_DATA_HOME"] = data.string();
    variables["XDG_CONFIG_HOME"] = config.string();
    variables["XDG_RUNTIME_DIR"] = (folder / "runtime").string();
    variables["ALSOFT_DRIVERS"] = "null";
    variables["ALSOFT_LOGLEVEL"] = "0";
    variables["MESA_SHADER_CACHE_DISABLE"] = "true";
    // Applied last, so an extra entry wins over both the caller's value and the ones set above.
    // The split is at the first equals sign: "A=b=c" sets A to "b=c".
    for (const std::string& extra : extraEnvironment) {
        std::size_t equals = extra.find('=');
        if (equals != std::string::npos)
            variables[extra.substr(0, equals)] = extra.substr(equals + 1);
        else
            variables.erase(extra);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    // These pointers lead into the strings of entries, which must stay unchanged until the spawn.
    // The null pointer ends the list.
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);

    // Made absolute because the child changes its working directory before the program is
    // executed; a relative path would then be looked up in the assets folder.
    std::string programPath = std::filesystem::absolute(program).string();
    char* argv[] = {programPath.data(), nullptr};
    const std::string output = (folder / "output.txt").string();
    const std::string errors = (folder / "errors.txt").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The game finds its pictures, sounds and data relative to its working directory.
    posix_spawn_file_actions_addchdir_np(&actions, assets.c_str());
    // The error number is the return value; errno is not used.
    int spawned = posix_spawn(&child, programPath.c_str(), &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // After a failed spawn the pid is unspecified; -1 keeps the other methods from signalling
        // or waiting for a stranger.
        child = -1;
        throw std::runtime_error("cannot start " + programPath + ": " + std::strerror(spawned));
    }
    ended = false;
}

// Also reaps the child: the first call after its end stores the wait status and sets ended. Later
// calls return early, as a reaped pid may be given to another process.
bool GameProcess::running() {
    if (child <= 0 || ended)
        return false;
    pid_t result = waitpid(child, &status, WNOHANG);
    if (result == child)
        ended = true;
    return !ended;
}

std::optional<int> GameProcess::waitForExit(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The child is polled before the clock, so one that has already ended yields its status even
    // with a wait of 0.
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child that was never started leaves the loop at once, with ended still false.
    if (!ended || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

void GameProcess::kill() {
    if (!running())
        return;
    ::kill(child, SIGTERM);
    // An empty result can mean a time-out or a death by the SIGTERM just sent; running() tells
    // them apart, so SIGKILL goes only to a child that held out.
    if (!waitForExit(3000) && running()) {
        ::kill(child, SIGKILL);
        // SIGKILL cannot be caught, so this wait may block; it also leaves no zombie behind.
        waitpid(child, &status, 0);
        ended = true;
    }
}

long GameProcess::statusKilobytes(const std::string& field) const {
    if (child <= 0)
        return 0;
    std::ifstream in("/proc/" + std::to_string(child) + "/status");
    std::string line;
    const std::string prefix = field + ":";
    while (std::getline(in, line)) {
        // For "VmHWM:   5120 kB" the number is read after the colon: strtol skips the blanks and
        // stops before the unit, giving 5120.
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return 0;
}

std::string GameProcess::output() const { return readFile(folder / "output.txt"); }

std::string GameProcess::errorOutput() const { return readFile(folder / "errors.txt"); }

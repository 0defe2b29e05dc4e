#include "tests/support/PlainUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// Exit codes of a child that did not return from its body.
constexpr int threw = 126;
constexpr int notBecomePlainUser = 127;

// Drops every group and the administrator's user for good (the saved ids too).
bool becomePlainUser() {
    if (!testsRunAsAdministrator())
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nogroup, nogroup, nogroup) == 0 &&
           ::setresuid(nobody, nobody, nobody) == 0;
}

}  // namespace

bool testsRunAsAdministrator() { return ::geteuid() == 0; }

void handToPlainUser(const std::filesystem::path& path) {
    if (testsRunAsAdministrator() && ::chown(path.c_str(), nobody, nogroup) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " to the plain user");
}

void letEveryonePass(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::owner_exec | perms::group_exec | perms::others_exec,
                                 std::filesystem::perm_options::add);
}

int runAsPlainUser(const std::function<int()>& body) {
    // Nothing buffered is written twice, by the child as well.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        int result = notBecomePlainUser;
        if (becomePlainUser()) {
            try {
                result = body();
            } catch (...) {
                result = threw;
            }
        }
        // Straight out: the test process's own ending (its exit handlers, its scratch folders)
        // is the parent's.
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for the child process");
    if (!WIFEXITED(status) || WEXITSTATUS(status) >= threw)
        return -1;
    return WEXITSTATUS(status);
}

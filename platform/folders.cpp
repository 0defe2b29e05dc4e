/*
 * Finds the application-data folder from the environment and creates folders with mode 0755. The
 * first function works on host paths and can build a whole chain; the second resolves a game path
 * and makes a single folder.
 */
#include "platform/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

// Creates every missing folder of a host path.
bool makeFolders(const std::string& path) {
    // Starts at 1 to skip a leading '/': "/a/b" makes "/a", then "/a/b".
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string prefix = path.substr(0, i);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    // EEXIST also arises for a plain file, so the end result must be checked as a folder.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

BOOL SHGetSpecialFolderPathA(HWND, char* path, int folder, BOOL create) {
    if (folder != CSIDL_APPDATA || platform::testing::takeFailure("SHGetSpecialFolderPathA"))
        return FALSE;
    std::string result;
    // A relative value is passed over, and HOME is tried instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        result = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        result = std::string(home) + "/.local/share";
    else
        return FALSE;
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    // The terminator needs a byte too, so the longest path that fits has 259 characters.
    if (result.size() + 1 > MAX_PATH)
        return FALSE;
    if (create && !makeFolders(result))
        return FALSE;
    std::memcpy(path, result.c_str(), result.size() + 1);
    return TRUE;
}

BOOL CreateDirectoryA(const char* path, void*) {
    if (platform::testing::takeFailure("CreateDirectoryA"))
        return FALSE;
    return ::mkdir(resolvePath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

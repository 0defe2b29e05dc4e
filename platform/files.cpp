/*
 * Turns a game path into a host path by splitting it into components, then rebuilding it from the
 * left while checking each one against the disk. A folder is listed only when the exact name is
 * absent from it. The path is also passed to recordOpenedFile before any lookup.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/internal.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Folds ASCII letters only; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    // Both must end together, or "save" would match "save.dat".
    return i == a.size() && b[i] == '\0';
}

// The entry of `folder` whose name matches `name` without regard to case; when several do,
// the first in byte order, so the choice never depends on the order the folder lists them in.
std::string findIgnoringCase(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    std::string best;
    if (!dir)
        return best;
    while (const dirent* entry = ::readdir(dir.get()))
        if (equalIgnoringCase(name, entry->d_name) && (best.empty() || best > entry->d_name))
            best = entry->d_name;
    return best;
}

}  // namespace

std::string resolvePath(const std::string& path) {
    platform::internal::recordOpenedFile(path);
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!current.empty())
                components.push_back(std::move(current));
            // A moved-from string has unspecified content, so it must be cleared before reuse.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        components.push_back(std::move(current));

    std::string resolved = (!path.empty() && isSeparator(path[0])) ? "/" : "";
    // After the first missing component nothing below can exist, so later ones skip the disk.
    bool folderExists = true;
    for (const std::string& component : components) {
        std::string next = component;
        if (folderExists && component != "." && component != "..") {
            std::string candidate = resolved + component;
            if (!exists(candidate)) {
                std::string match = findIgnoringCase(resolved, component);
                if (match.empty())
                    folderExists = false;
                else
                    next = match;
            }
        }
        // The result stays empty or ends in '/', so names can be appended directly: "Data\a.txt"
        // beside a folder "data" gives "data/", then "data/a.txt/".
        resolved += next;
        resolved += '/';
    }
    // Drops the last '/', but leaves a bare root "/" intact.
    if (!components.empty())
        resolved.pop_back();
    return resolved;
}

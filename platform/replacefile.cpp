#include "platform/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform::internal {

bool writeAll(int descriptor, const char* data, std::size_t size, std::size_t& done) {
    done = 0;
    while (done < size) {
        ssize_t n = ::write(descriptor, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

bool isWriteProtected(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

bool replaceHostFile(const std::string& path, std::string_view contents) {
    // What a link names is what the player sees: its mode is the one judged and kept.
    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && (S_ISDIR(old.st_mode) || (old.st_mode & S_IWUSR) == 0))
        return false;
    const std::string temporary = path + ".new";
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    std::size_t done = 0;
    bool written;
    if (platform::testing::takeFailure("replaceFile")) {
        // As a full disk would: half the bytes go in, then the write fails.
        writeAll(descriptor, contents.data(), contents.size() / 2, done);
        written = false;
    } else {
        written = writeAll(descriptor, contents.data(), contents.size(), done);
    }
    written = written && (!replacing || ::fchmod(descriptor, old.st_mode & 0777) == 0) && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place whether or not the folder can be synced (not every file system
    // syncs a folder).
    syncFolderOf(path);
    return true;
}

}  // namespace platform::internal

bool replaceFile(const std::string& path, std::string_view contents) {
    return platform::internal::replaceHostFile(resolvePath(path), contents);
}

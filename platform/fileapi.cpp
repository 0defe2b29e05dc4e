#include "platform/fileapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

struct OpenFile {
    int descriptor;
};

OpenFile* fileOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? nullptr : static_cast<OpenFile*>(handle);
}

// Writes all of it, going on after short writes and interruptions.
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

// Makes a rename in the folder of `path` durable.
bool syncFolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

}  // namespace

HANDLE CreateFileA(const char* path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (access != GENERIC_WRITE || disposition != CREATE_ALWAYS)
        throw std::logic_error("CreateFileA: only GENERIC_WRITE with CREATE_ALWAYS is available");
    if (!path || platform::testing::takeFailure("CreateFileA"))
        return INVALID_HANDLE_VALUE;
    int descriptor = ::open(resolvePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return INVALID_HANDLE_VALUE;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    return new OpenFile{descriptor};
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*) {
    OpenFile* open = fileOf(file);
    if (written)
        *written = 0;
    if (!open || (!buffer && size > 0))
        return FALSE;
    const char* data = static_cast<const char*>(buffer);
    std::size_t done = 0;
    bool complete;
    if (platform::testing::takeFailure("WriteFile")) {
        writeAll(open->descriptor, data, size / 2, done);
        complete = false;
    } else {
        complete = writeAll(open->descriptor, data, size, done);
    }
    if (written)
        *written = static_cast<DWORD>(done);
    return complete ? TRUE : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
    OpenFile* open = fileOf(file);
    if (!open || platform::testing::takeFailure("FlushFileBuffers"))
        return FALSE;
    return ::fsync(open->descriptor) == 0 ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE object) {
    OpenFile* open = fileOf(object);
    if (!open)
        return FALSE;
    bool closed = ::close(open->descriptor) == 0;
    delete open;
    if (platform::testing::takeFailure("CloseHandle"))
        return FALSE;
    return closed ? TRUE : FALSE;
}

BOOL MoveFileExA(const char* existingPath, const char* newPath, DWORD flags) {
    if (!existingPath || !newPath || platform::testing::takeFailure("MoveFileExA"))
        return FALSE;
    std::string from = resolvePath(existingPath);
    std::string to = resolvePath(newPath);
    struct stat info;
    if (::lstat(from.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return FALSE;
    if (flags & MOVEFILE_REPLACE_EXISTING) {
        if (::lstat(to.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return FALSE;
        if (std::rename(from.c_str(), to.c_str()) != 0)
            return FALSE;
    } else {
        // A hard link fails when the target exists, so nothing is ever replaced.
        if (::link(from.c_str(), to.c_str()) != 0)
            return FALSE;
        ::unlink(from.c_str());
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) && !syncFolderOf(to))
        return FALSE;
    return TRUE;
}

BOOL DeleteFileA(const char* path) {
    if (!path || platform::testing::takeFailure("DeleteFileA"))
        return FALSE;
    std::string host = resolvePath(path);
    struct stat info;
    if (::lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return FALSE;
    return ::unlink(host.c_str()) == 0 ? TRUE : FALSE;
}

#include "platform/fileapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace {

using platform::internal::isWriteProtected;

struct OpenFile {
    int descriptor;
    // Opened for its attributes only: a template for a new file.
    bool attributesOnly;
};

OpenFile* fileOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? nullptr : static_cast<OpenFile*>(handle);
}

// Whether the descriptor opened a plain file; when not, it is closed.
bool keepPlainFile(int descriptor) {
    struct stat info;
    if (descriptor >= 0 && ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        return true;
    if (descriptor >= 0)
        ::close(descriptor);
    return false;
}

}  // namespace

HANDLE CreateFileA(const char* path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE templateFile) {
    const bool attributesOnly = access == 0 && disposition == OPEN_EXISTING;
    if (!attributesOnly && !(access == GENERIC_WRITE && disposition == CREATE_ALWAYS))
        throw std::logic_error("CreateFileA: only GENERIC_WRITE with CREATE_ALWAYS or an access of 0 with OPEN_EXISTING");
    const OpenFile* model = templateFile ? fileOf(templateFile) : nullptr;
    if (templateFile && (attributesOnly || !model || !model->attributesOnly))
        throw std::logic_error("CreateFileA: a template is a file opened with an access of 0, for a file made with "
                               "CREATE_ALWAYS");
    if (!path || platform::testing::takeFailure("CreateFileA"))
        return INVALID_HANDLE_VALUE;
    std::string host = resolvePath(path);
    if (attributesOnly) {
        // A path descriptor: the file itself is not opened, so its read permission is not asked
        // (nor is a pipe's writer awaited), and its status can still be had.
        int descriptor = ::open(host.c_str(), O_PATH | O_CLOEXEC);
        return keepPlainFile(descriptor) ? new OpenFile{descriptor, true} : INVALID_HANDLE_VALUE;
    }
    // A file marked read-only is not emptied, and no file copies that mark from its template.
    struct stat modelInfo;
    if (model && (::fstat(model->descriptor, &modelInfo) != 0 || (modelInfo.st_mode & S_IWUSR) == 0))
        return INVALID_HANDLE_VALUE;
    if (isWriteProtected(host))
        return INVALID_HANDLE_VALUE;
    int descriptor = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!keepPlainFile(descriptor))
        return INVALID_HANDLE_VALUE;
    // The template's bits as they are, not as the umask would cut them.
    if (model && ::fchmod(descriptor, modelInfo.st_mode & 0777) != 0) {
        ::close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    return new OpenFile{descriptor, false};
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*) {
    OpenFile* open = fileOf(file);
    if (open && open->attributesOnly)
        throw std::logic_error("WriteFile: the file was opened for its attributes only");
    if (written)
        *written = 0;
    if (!open || (!buffer && size > 0))
        return FALSE;
    const char* data = static_cast<const char*>(buffer);
    std::size_t done = 0;
    bool complete;
    if (platform::testing::takeFailure("WriteFile")) {
        platform::internal::writeAll(open->descriptor, data, size / 2, done);
        complete = false;
    } else {
        complete = platform::internal::writeAll(open->descriptor, data, size, done);
    }
    if (written)
        *written = static_cast<DWORD>(done);
    return complete ? TRUE : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
    OpenFile* open = fileOf(file);
    if (open && open->attributesOnly)
        throw std::logic_error("FlushFileBuffers: the file was opened for its attributes only");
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
        // A file marked read-only is not replaced; one that is replaced keeps its permissions.
        if (::lstat(to.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return FALSE;
        if (::stat(to.c_str(), &info) == 0 &&
            ((info.st_mode & S_IWUSR) == 0 || ::chmod(from.c_str(), info.st_mode & 0777) != 0))
            return FALSE;
        if (std::rename(from.c_str(), to.c_str()) != 0)
            return FALSE;
    } else {
        // A hard link fails when the target exists, so nothing is ever replaced.
        if (::link(from.c_str(), to.c_str()) != 0)
            return FALSE;
        ::unlink(from.c_str());
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) && !platform::internal::syncFolderOf(to))
        return FALSE;
    return TRUE;
}

BOOL DeleteFileA(const char* path) {
    if (!path || platform::testing::takeFailure("DeleteFileA"))
        return FALSE;
    std::string host = resolvePath(path);
    struct stat info;
    if (::lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || isWriteProtected(host))
        return FALSE;
    return ::unlink(host.c_str()) == 0 ? TRUE : FALSE;
}

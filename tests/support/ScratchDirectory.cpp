/*
 * Construction remembers the current directory, makes a uniquely named folder and moves the
 * process into it; destruction moves back and deletes the folder. A shared set lists the folders
 * still in use, and an exit handler deletes those whose destructor never ran. The working
 * directory belongs to the whole process, so nested objects must be destroyed in reverse order.
 */
#include "tests/support/ScratchDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/testing.h"

namespace {

// Directories still in use; a test that ends its process with exit() has them removed then.
std::set<std::filesystem::path>& liveDirectories() {
    static std::set<std::filesystem::path> directories;
    return directories;
}

void removeDirectory(const std::filesystem::path& root) {
    std::error_code ignored;
    // A test may have taken permissions from the root; without the owner's write and search bits
    // an ordinary user could not delete its entries.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
}

void removeLiveDirectories() {
    for (const auto& root : liveDirectories())
        removeDirectory(root);
}

}  // namespace

ScratchDirectory::ScratchDirectory() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigs-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern then holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    root = pattern;
    // The set is built before the handler is registered, so it is still there when the handler runs.
    liveDirectories().insert(root);
    static const bool cleanupRegistered = std::atexit(removeLiveDirectories) == 0;
    (void)cleanupRegistered;
    std::filesystem::current_path(root);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    removeDirectory(root);
    liveDirectories().erase(root);
}

void ScratchDirectory::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ScratchDirectory::read(const std::string& relative) const {
    std::ifstream in(root / relative, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The scratch member is built before this body runs, so the platform is reset with the scratch
// directory already current.
ScratchTest::ScratchTest() { platform::testing::reset(); }

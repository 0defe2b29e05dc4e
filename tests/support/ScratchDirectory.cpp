#include "tests/support/ScratchDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/testing.h"

ScratchDirectory::ScratchDirectory() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigs-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    root = pattern;
    std::filesystem::current_path(root);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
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

ScratchTest::ScratchTest() { platform::testing::reset(); }

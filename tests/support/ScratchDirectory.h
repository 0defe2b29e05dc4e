// A fresh, empty working directory for one test, removed afterwards; the platform under test control.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Writes a file (relative to the directory, '/' separated), creating its folders.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path previous;
    std::filesystem::path root;
};

// A test whose working directory is a scratch directory and whose platform is reset.
class ScratchTest : public ::testing::Test {
protected:
    ScratchTest();
    ScratchDirectory scratch;
};

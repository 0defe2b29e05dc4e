/*
 * Exercises the Windows registry calls on top of a plain file, pigs/registry, kept under the
 * scratch directory. The fixture points the configuration directory there and wraps the calls in a
 * write and a read, each opening and closing its own key, so a value has to survive between
 * handles. The tests then damage, lock or inspect the file between those calls and check which
 * values remain.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

class RegistryTest : public ScratchTest {
protected:
    // The base class is built first, so the scratch directory exists by now. The last argument
    // replaces a value set earlier, so each test gets its own directory.
    RegistryTest() { ::setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1); }

    static LONG write(const char* key, const char* name, const char* text) {
        HKEY handle = nullptr;
        LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                      nullptr, &handle, nullptr);
        if (result != ERROR_SUCCESS)
            return result;
        // The size includes the terminating NUL, which read depends on to find the end of the
        // text.
        result = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(std::strlen(text) + 1));
        // The handle is closed before the result is returned, so a failed write does not leave it
        // open.
        RegCloseKey(handle);
        return result;
    }

    static std::string read(const char* key, const char* name) {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
            return "<no key>";
        BYTE buffer[1024];
        // On the way in this is the room in the buffer; the call replaces it with the size of the
        // value.
        DWORD size = sizeof buffer;
        LONG result = RegQueryValueExA(handle, name, nullptr, nullptr, buffer, &size);
        RegCloseKey(handle);
        if (result != ERROR_SUCCESS)
            return "<no value>";
        // Works for values stored with their NUL, as write does; an empty value stored with size 0
        // has to be queried directly.
        return reinterpret_cast<const char*>(buffer);
    }
};

TEST_F(RegistryTest, ValuesComeBackWhateverTheCaseOfTheirNames) {
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    EXPECT_EQ(read("software\\microsoft\\TEST", "playedtutorial"), "yes");
    ASSERT_EQ(write("Software\\Microsoft\\Test", "PLAYEDTUTORIAL", "again"), ERROR_SUCCESS);
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "again");
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "Other"), "<no value>");
    EXPECT_EQ(read("SOFTWARE\\Other", "PlayedTutorial"), "<no key>");
}

TEST_F(RegistryTest, MissingOrDamagedFileHoldsNoValues) {
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "<no key>");
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    // Keeps the first 40 bytes and puts garbage after them, so the only entry is cut in the
    // middle. Its key is then gone too, not just the value.
    scratch.write("pigs/registry", scratch.read("pigs/registry").substr(0, 40) + "\x01\x02 garbage");
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "<no key>");
    // A damaged file does not stop the next write.
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "yes");
}

TEST_F(RegistryTest, AnEmptyValueAndADamagedLineCostNothingElse) {
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Test", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // No data and size 0, so not even a NUL is stored, and the query below must succeed with size
    // 0.
    ASSERT_EQ(RegSetValueExA(handle, "Empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    BYTE buffer[8];
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(handle, "Empty", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    RegCloseKey(handle);
    ASSERT_EQ(write("SOFTWARE\\Other", "Name", "kept"), ERROR_SUCCESS);
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "yes");
    EXPECT_EQ(read("SOFTWARE\\Other", "Name"), "kept");

    // One line damaged by hand: only its value is gone, and the next write keeps the others.
    std::string file = scratch.read("pigs/registry");
    // The file keeps names in small letters between tabs, which is how the line is found.
    std::size_t line = file.find("\tplayedtutorial\t");
    ASSERT_NE(line, std::string::npos);
    // Overwrites the last two characters before the line's end. The length stays the same, so the
    // neighbouring lines are untouched.
    file.replace(file.find('\n', line) - 2, 2, "zz");
    scratch.write("pigs/registry", file);
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "<no value>");
    EXPECT_EQ(read("SOFTWARE\\Other", "Name"), "kept");
    ASSERT_EQ(write("SOFTWARE\\Third", "Name", "new"), ERROR_SUCCESS);
    EXPECT_EQ(read("SOFTWARE\\Other", "Name"), "kept");
    EXPECT_EQ(read("SOFTWARE\\Third", "Name"), "new");
}

TEST_F(RegistryTest, AFailedWriteLeavesTheOldValue) {
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    // Names only the call that sets the value, so opening the key still succeeds and write returns
    // the failure of the second step.
    platform::testing::failCall("RegSetValueExA");
    EXPECT_NE(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "no"), ERROR_SUCCESS);
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "yes");
}

TEST_F(RegistryTest, AFileMarkedReadOnlyKeepsItsValues) {
    ASSERT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "yes"), ERROR_SUCCESS);
    const std::string before = scratch.read("pigs/registry");
    std::filesystem::permissions("pigs/registry", std::filesystem::perms(0444));
    EXPECT_EQ(write("SOFTWARE\\Microsoft\\Test", "PlayedTutorial", "no"), ERROR_ACCESS_DENIED);
    // A key that does not exist yet must be refused as well, not just a change to an existing
    // value.
    EXPECT_EQ(write("SOFTWARE\\Other", "Name", "new"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(scratch.read("pigs/registry"), before);
    // Replacing the file with a new one could lose its mode even with the same content, so the
    // mode is compared too, and no temporary file may remain.
    EXPECT_EQ(std::filesystem::status("pigs/registry").permissions(), std::filesystem::perms(0444));
    EXPECT_FALSE(std::filesystem::exists("pigs/registry.new"));
    EXPECT_EQ(read("SOFTWARE\\Microsoft\\Test", "PlayedTutorial"), "yes");
}

TEST_F(RegistryTest, ShortBufferIsToldTheSizeNeeded) {
    ASSERT_EQ(write("K", "V", "twelve chars"), ERROR_SUCCESS);
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "K", 0, KEY_ALL_ACCESS, &handle), ERROR_SUCCESS);
    BYTE buffer[4];
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(handle, "V", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    // 12 characters and the NUL make 13, against a buffer of 4. A caller can use this size to
    // allocate enough and ask again.
    EXPECT_EQ(size, 13u);
    RegCloseKey(handle);
}

}  // namespace

/*
 * Checks the platform layer's clock, random numbers, DirectX version and user folder through the
 * calls a game makes. Each test scripts the layer through platform::testing where it needs a fixed
 * result, then reads that result back by the ordinary call. The scratch fixture supplies the
 * directory that the folder test builds in.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dxversion.h"
#include "platform/folders.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using ClockAndRandomTest = ScratchTest;

TEST_F(ClockAndRandomTest, TestClockMovesOnlyWhenTold) {
    // Six short of 2^32 (4294967296), so the ten-millisecond sleep crosses it; a 32-bit count
    // would wrap to 4.
    platform::testing::useFakeClock(4294967290ull);
    EXPECT_EQ(GetTickCount(), 4294967290ull);
    Sleep(10);  // past 32 bits: the count keeps growing
    EXPECT_EQ(GetTickCount(), 4294967300ull);
    platform::testing::advanceClock(5);
    EXPECT_EQ(GetTickCount(), 4294967305ull);
}

TEST_F(ClockAndRandomTest, RealClockNeverGoesBack) {
    Tick before = GetTickCount();
    Sleep(2);
    EXPECT_GE(GetTickCount(), before + 2);
}

TEST_F(ClockAndRandomTest, GeneratorGivesFifteenBitValuesFromItsSeed) {
    platform::srand(1);
    // The sequence Microsoft's C runtime gives from seed 1; code that relies on seeded results
    // depends on it.
    int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(platform::rand(), value);
    for (int i = 0; i < 1000; ++i) {
        int value = platform::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::RANDOM_MAX);
    }
}

TEST_F(ClockAndRandomTest, ScriptedValuesComeInOrderAndMayNotRunOut) {
    platform::testing::scriptRandom({0, 32767, 10922});
    EXPECT_EQ(platform::rand(), 0);
    EXPECT_EQ(platform::rand(), 32767);
    EXPECT_EQ(platform::testing::scriptedRandomLeft(), 1u);
    EXPECT_EQ(platform::rand(), 10922);
    // A script that runs out throws instead of falling back on the generator.
    EXPECT_THROW(platform::rand(), std::logic_error);
}

TEST_F(ClockAndRandomTest, VersionQueryAndUserFolder) {
    EXPECT_EQ(GetDXVersion(), 0x801u);
    platform::testing::setDirectXVersion(0x7FF);
    EXPECT_EQ(GetDXVersion(), 0x7FFu);

    // Nothing has made this directory yet: the TRUE passed below asks the call to create it.
    std::string data = (scratch.path() / "user data").string();
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    char folder[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE));
    EXPECT_EQ(std::string(folder), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    platform::testing::failCall("SHGetSpecialFolderPathA");
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE));

    EXPECT_TRUE(CreateDirectoryA("Saved", nullptr));
    EXPECT_FALSE(CreateDirectoryA("saved", nullptr));  // already there, whatever the case
}

}  // namespace

/*
 * Checks that a device identifier is stored on first use and returned unchanged afterwards, and
 * that unusable stored or offered text is replaced by a fresh one.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "host/DeviceIdentifier.h"

namespace {
// Named after the running test so that tests do not share a folder. The constructor only removes
// it, which leaves LoadOrCreate to make it.
struct DataDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("device-id-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    DataDir() { std::filesystem::remove_all(path); }
    ~DataDir() { std::filesystem::remove_all(path); }
};
}  // namespace

TEST(DeviceIdentifier, MadeOnceKeptInItsOwnFileAndAnOlderIdentifierIsAdopted) {
    DataDir dir;
    const std::string first = host::DeviceIdentifier::LoadOrCreate(dir.path, "older-id-7");
    EXPECT_EQ(first, "older-id-7") << "an account made by an older build is kept";
    EXPECT_EQ(host::DeviceIdentifier::LoadOrCreate(dir.path), first);
    EXPECT_EQ(host::DeviceIdentifier::LoadOrCreate(dir.path, "another"), first)
        << "the kept identifier wins";
    EXPECT_TRUE(std::filesystem::exists(dir.path / host::DeviceIdentifier::kFileName));
}

TEST(DeviceIdentifier, ADamagedFileOrAnUnusableAdoptionGetsAFreshIdentifier) {
    DataDir dir;
    std::filesystem::create_directories(dir.path);
    std::ofstream(dir.path / host::DeviceIdentifier::kFileName) << "\x01\x02 not an id";
    // Neither the stored text nor the offered one is usable, so a new 32-character identifier is
    // made.
    const std::string id = host::DeviceIdentifier::LoadOrCreate(dir.path, "bad id with spaces");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(host::DeviceIdentifier::IsUsable(id));
    // Getting the same value back shows that the damaged file was replaced.
    EXPECT_EQ(host::DeviceIdentifier::LoadOrCreate(dir.path), id);
    // With no folder to store in, the offered identifier is still used: "run-only" has 8
    // characters, a fresh one 32.
    EXPECT_EQ(host::DeviceIdentifier::LoadOrCreate({}, "run-only").size(), 8u);
}

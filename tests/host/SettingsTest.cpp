/*
 * Tests how Settings merges a defaults file with a config file and answers lookups by dotted key.
 * Most cases write small JSON files into a temporary folder owned by the Files helper, load them,
 * and compare values. The last one loads the shipped defaults instead.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "host/AssetPaths.h"
#include "host/Settings.h"

namespace {

// Must be created inside a running test, since the folder name uses current_test_info, which is
// null outside one. The test name keeps the folders of different tests apart.
struct Files {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Files() { std::filesystem::create_directories(dir); }
    ~Files() { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

}  // namespace

TEST(Settings, TheConfigOverridesDefaultsKeyByKeyAndLeavesTheRest) {
    Files f;
    const auto defaults = f.Write("d.json", R"({"url":"a","ads":{"id":"1","unit":"2"},"n":3})");
    // Names just one key inside ads. The merge goes into nested objects: ads.unit becomes 9 while
    // ads.id keeps its 1, which replacing the whole ads object would lose.
    const auto config = f.Write("c.json", R"({"ads":{"unit":"9"}})");
    const host::Settings s = host::Settings::Load(defaults, config);
    EXPECT_EQ(s.String("url"), "a");
    EXPECT_EQ(s.String("ads.id"), "1");
    EXPECT_EQ(s.String("ads.unit"), "9");
    EXPECT_EQ(s.Number("n", 0), 3);
    // A missing key or a value of another kind gives the fallback.
    EXPECT_EQ(s.String("ads.none", "x"), "x");
    EXPECT_EQ(s.String("n", "x"), "x");
    EXPECT_TRUE(s.Bool("ads", true));
}

TEST(Settings, AMissingOrBrokenConfigKeepsTheDefaults) {
    Files f;
    const auto defaults = f.Write("d.json", R"({"url":"a"})");
    // Four ways to have no usable config: no file, JSON cut short, valid JSON that is a list and
    // not an object, and a folder in place of a file.
    for (const auto& config : {f.dir / "absent.json", f.Write("bad.json", "{\"url\":"),
                               f.Write("list.json", "[1,2]"), f.dir}) {
        EXPECT_EQ(host::Settings::Load(defaults, config).String("url"), "a") << config;
    }
}

TEST(Settings, TheShippedDefaultsNameEveryServiceAddress) {
    const host::Settings s = host::Settings::LoadDefault({});
    // The dotted keys reach into nested objects, and the failure message names the key that came
    // back empty.
    for (const char* key : {"leaderboardUrl", "web.privacyPolicyUrl", "web.termsOfServiceUrl",
                            "web.supportAddress", "ads.videoGameId"})
        EXPECT_FALSE(s.String(key).empty()) << key;
}

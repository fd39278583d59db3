/*
 * Runs argument lists through the launch option parser, first ones it must refuse with an exact
 * message, then one it must accept with the values landing in their fields.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/LaunchOptions.h"

using host::LaunchOptions;

TEST(LaunchOptions, AnEmptyOrWrongKindOfPathIsAnErrorNotTheDefault) {
    const auto file = std::filesystem::temp_directory_path() / "umbra-launch-options-a-file";
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty value and a missing one are told apart: a bare --headless asks for a script, while
    // an empty --script is refused as an empty name. The --now value has the right shape but names
    // a day that February does not have.
    const std::vector<Case> cases = {
        {{"--data-dir", ""}, "--data-dir needs a directory, not an empty name"},
        {{"--data-dir", file.string()}, "--data-dir " + file.string() + " is not a directory"},
        {{"--config", ""}, "--config needs a file, not an empty name"},
        {{"--headless", "--script", ""}, "--script needs a file or -, not an empty name"},
        {{"--headless"}, "--headless needs --script FILE|-"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--seed", "-1"}, "bad --seed: -1"},
        {{"--now", "2026-02-30T00:00:00"},
         "bad --now (want YYYY-MM-DDTHH:MM:SS): 2026-02-30T00:00:00"},
        {{"--frobnicate"}, "unknown option: --frobnicate"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an error left by the case before cannot pass for this one.
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove(file);
}

TEST(LaunchOptions, AGoodCommandLineFillsEveryOption) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse({"--headless", "--script", "-", "--data-dir", "/tmp/d",
                                      "--seed", "7", "--locale", "de_DE", "--start-scene", "Game"},
                                     options, error))
        << error;
    EXPECT_TRUE(options.headless);
    // A lone dash is taken as the script's value, not as an unknown option.
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.locale, "de_DE");
    EXPECT_EQ(options.startScene, "Game");
}

/*
 * Runs argument lists through LaunchOptions::Parse and checks both outcomes: false with an exact
 * message, or true with the fields filled in. The folder defaults are checked together with
 * Settings::DefaultConfigFile under one environment. The tests work on the real temp folder and
 * the real process environment, so the helper file and the variables must be in place before the
 * calls that depend on them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/Settings.h"
#include "host/session/LaunchOptions.h"

using host::LaunchOptions;

TEST(LaunchOptions, AnEmptyOrWrongKindOfPathIsAnErrorNotTheDefault) {
    // A path that exists but is a plain file, so the refusals cover the wrong kind of path as well
    // as a missing one (/nonexistent/umbra).
    const auto file = std::filesystem::temp_directory_path() / "umbra-launch-options-a-file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // first parse.
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Messages are compared whole, so rewording one in Parse means changing it here too. The dates
    // each break a different rule: February 30 has the right shape but is no day, year 0000 lies
    // just below the range, and -001 fills the four places of a year with a sign among them. Seed
    // -1 must be refused, not wrapped round to a huge unsigned number.
    const std::vector<Case> cases = {
        {{"--data-dir", ""}, "--data-dir needs a directory, not an empty name"},
        {{"--data-dir", file.string()}, "--data-dir " + file.string() + " is not a directory"},
        {{"--config", ""}, "--config needs a file, not an empty name"},
        {{"--headless", "--script", ""}, "--script needs a file or -, not an empty name"},
        {{"--headless"}, "--headless needs --script FILE|-"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--seed", "-1"}, "bad --seed: -1"},
        {{"--now", "2026-02-30T00:00:00"},
         "bad --now (want YYYY-MM-DDTHH:MM:SS, years 0001 to 9999): 2026-02-30T00:00:00"},
        {{"--now", "0000-01-01T00:00:00"},
         "bad --now (want YYYY-MM-DDTHH:MM:SS, years 0001 to 9999): 0000-01-01T00:00:00"},
        {{"--now", "-001-01-01T00:00:00"},
         "bad --now (want YYYY-MM-DDTHH:MM:SS, years 0001 to 9999): -001-01-01T00:00:00"},
        {{"--locale", "../../../etc/passwd"},
         "bad --locale (want a locale name such as de_DE.UTF-8): ../../../etc/passwd"},
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"--cache-dir", file.string()}, "--cache-dir " + file.string() + " is not a directory"},
        {{"--assets-dir", file.string()}, "--assets-dir " + file.string() + " is not a directory"},
        {{"--assets-dir", "/nonexistent/umbra"},
         "--assets-dir /nonexistent/umbra is not a directory"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy this one.
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // Three cases name this file, so it goes only after the loop.
    std::filesystem::remove(file);
}

TEST(LaunchOptions, AGoodCommandLineFillsEveryOption) {
    LaunchOptions options;
    std::string error;
    // Asserted, since the fields below mean nothing after a failed parse.
    ASSERT_TRUE(LaunchOptions::Parse({"--headless", "--script", "-", "--data-dir", "/tmp/d",
                                      "--seed", "7", "--locale", "de_DE", "--start-scene", "Game"},
                                     options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.locale, "de_DE");
    EXPECT_EQ(options.startScene, "Game");
}

TEST(LaunchOptions, FoldersFollowTheXdgBaseDirectoriesAndOnlyAWindowKeepsACache) {
    // setenv must not be given a null value, so null stands for removing the variable. That keeps
    // unset and empty apart as two separate cases.
    const auto setEnv = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // The fallback for a missing HOME avoids building a string from a null pointer, which is
    // undefined.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    struct Case {
        const char* xdg;  // $XDG_DATA_HOME, $XDG_CACHE_HOME and $XDG_CONFIG_HOME
        std::filesystem::path data;
        std::filesystem::path cache;
        std::filesystem::path config;
    };
    // An absolute value gets the program's folder appended: /x/y becomes /x/y/umbra. Unset, empty
    // and relative values all fall back to the folders under HOME, so relative/dir is ignored and
    // not resolved against the working directory.
    const std::vector<Case> cases = {
        {"/x/y", "/x/y/umbra", "/x/y/umbra", "/x/y/umbra/config.json"},
        {nullptr, home + "/.local/share/umbra", home + "/.cache/umbra",
         home + "/.config/umbra/config.json"},
        {"", home + "/.local/share/umbra", home + "/.cache/umbra",
         home + "/.config/umbra/config.json"},
        {"relative/dir", home + "/.local/share/umbra", home + "/.cache/umbra",
         home + "/.config/umbra/config.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // All three variables change before anything is read, so no expectation sees a value from
        // the previous case.
        setEnv("XDG_DATA_HOME", c.xdg);
        setEnv("XDG_CACHE_HOME", c.xdg);
        setEnv("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(host::Settings::DefaultConfigFile(), c.config);
        LaunchOptions windowed, headless, scriptInAWindow;
        std::string error;
        ASSERT_TRUE(LaunchOptions::Parse({}, windowed, error)) << error;
        ASSERT_TRUE(LaunchOptions::Parse({"--headless", "--script", "-"}, headless, error));
        ASSERT_TRUE(LaunchOptions::Parse({"--script", "-"}, scriptInAWindow, error));
        EXPECT_EQ(windowed.dataDir, c.data);
        EXPECT_EQ(windowed.cacheDir, c.cache);
        EXPECT_EQ(headless.dataDir, c.data);
        EXPECT_EQ(headless.cacheDir, "") << "a script never reads what an earlier run cached";
        EXPECT_EQ(scriptInAWindow.cacheDir, "") << "nor does one played in a window";
    }
    setEnv("XDG_DATA_HOME", nullptr);
    setEnv("XDG_CACHE_HOME", nullptr);
    setEnv("XDG_CONFIG_HOME", nullptr);
    // A cache folder given by name holds even for a headless script, which gets none by default.
    // The root serves as an assets folder because it is a directory that exists.
    LaunchOptions given;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(
        {"--headless", "--script", "-", "--cache-dir", "/tmp/c", "--assets-dir", "/", "--version"},
        given, error))
        << error;
    EXPECT_EQ(given.cacheDir, "/tmp/c");
    EXPECT_EQ(given.assetsDir, "/");
    EXPECT_TRUE(given.version);
}

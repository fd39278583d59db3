#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/testing/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using Ran = host::testing::ChildProcess::Result;

// The game as a user starts it: `args` on the command line, `script` on standard input.
Ran RunUmbra(const fs::path& work, const std::vector<std::string>& args,
             const std::string& script) {
    std::vector<std::string> argv{std::string(UMBRA_BINARY_DIR) + "/umbra"};
    argv.insert(argv.end(), args.begin(), args.end());
    return host::testing::ChildProcess::Run(work, argv, script);
}

// The program's own complaint among the log lines on standard error.
std::string Complaint(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("umbra: "))
            return line;
    }
    return {};
}

std::string LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        last = line;
    return last;
}

}  // namespace

TEST(Umbra, BadFlagsAndBadScriptLinesEndWithOneClearErrorAndStatusTwo) {
    const fs::path work = fs::temp_directory_path() / ("umbra-app-" + std::to_string(getpid()));
    fs::create_directories(work / "data");
    fs::create_directories(work / "cold-cache");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
        int status;
        std::string complaint;   // the start of the line on standard error, for a bad flag
        nlohmann::json printed;  // the last line on standard output, for a bad script line
    };
    const std::string dir = work.string();
    const std::vector<Case> cases = {
        {"a script that reads to its end", {}, "frames 2\n", 0, "", nullptr},
        {"a folder as the script",
         {"--script", dir},
         "",
         2,
         "umbra: --script " + dir + " is a directory, not a script",
         nullptr},
        {"a script that is not there",
         {"--script", dir + "/none"},
         "",
         2,
         "umbra: cannot read script " + dir + "/none",
         nullptr},
        {"an empty data dir",
         {"--data-dir", ""},
         "",
         2,
         "umbra: --data-dir needs a directory, not an empty name",
         nullptr},
        {"a start scene nobody registered",
         {"--start-scene", "Nope"},
         "dump\n",
         2,
         "umbra: unknown --start-scene Nope",
         nullptr},
        {"a locale with no texts",
         {"--locale", "xx_YY"},
         "dump\n",
         2,
         "umbra: unknown --locale xx_YY",
         nullptr},
        {"a locale with texts", {"--locale", "de_DE.UTF-8"}, "frames 1\n", 0, "", nullptr},
        {"a locale that is a path",
         {"--locale", "../../../etc/passwd"},
         "frames 1\n",
         2,
         "umbra: bad --locale (want a locale name such as de_DE.UTF-8): ../../../etc/passwd",
         nullptr},
        {"a date before the calendar the clock keeps",
         {"--now", "0000-01-01T00:00:00"},
         "clock 0\n",
         2,
         "umbra: bad --now (want YYYY-MM-DDTHH:MM:SS, years 0001 to 9999)",
         nullptr},
        {"the last day the clock keeps",
         {"--now", "9999-12-31T23:59:59"},
         "clock 0\n",
         0,
         "",
         nullptr},
        {"a recording onto a device",
         {"--record", "/dev/full"},
         "frames 1\n",
         2,
         "umbra: cannot write --record /dev/full: not a regular file",
         nullptr},
        {"a recording in a folder that cannot be made",
         {"--record", "/proc/umbra/session.txt"},
         "frames 1\n",
         2,
         "umbra: cannot write --record /proc/umbra/session.txt",
         nullptr},
        {"a byte that is not UTF-8",
         {},
         "frames 1\ntap \xff\n",
         2,
         "",
         {{"error", "tap: no active object named \xEF\xBF\xBD"}, {"line", 2}}},
        {"more frames than a command may run",
         {},
         "frames 1e19\n",
         2,
         "",
         {{"error", "bad frame count: \"1e19\" (from 0 to 2147483647)"}, {"line", 1}}},
        // Nothing cached yet: the warm-up thread is still making pictures when the run ends.
        {"a run that ends while the warm-up still works",
         {"--cache-dir", dir + "/cold-cache"},
         "frames 1e19\n",
         2,
         "",
         {{"error", "bad frame count: \"1e19\" (from 0 to 2147483647)"}, {"line", 1}}},
        {"a clock move past the calendar",
         {},
         "# far\nclock 1e300\n",
         2,
         "",
         {{"error", "bad seconds: \"1e300\" (from -63902827800 to 251603578296)"}, {"line", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--data-dir", (work / "data").string(),
                                         "--script", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran ran = RunUmbra(work, args, c.script);
        EXPECT_EQ(ran.status, c.status) << ran.err;
        if (!c.complaint.empty()) {
            EXPECT_TRUE(Complaint(ran.err).starts_with(c.complaint)) << ran.err;
            EXPECT_EQ(ran.out, "") << "a bad flag runs nothing";
        }
        if (!c.printed.is_null()) {
            EXPECT_EQ(nlohmann::json::parse(LastLine(ran.out)), c.printed) << ran.out;
        }
    }
    fs::remove_all(work);
}

// GNU style: --help names every option on a line of its own on standard output, and a bad
// option points to it instead of burying the message under the usage.
TEST(Umbra, HelpSaysWhatEveryOptionDoesAndABadOptionPointsToIt) {
    const fs::path work = fs::temp_directory_path() / ("umbra-help-" + std::to_string(getpid()));
    fs::create_directories(work);
    const Ran help = RunUmbra(work, {"--help"}, "");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--headless", "--script", "--data-dir", "--config", "--seed", "--now", "--locale",
          "--start-scene", "--leaderboard-url", "--assets-dir", "--cache-dir", "--record",
          "--crash-for-test", "--help", "--version"}) {
        const std::regex line(std::string("\n  (-h, )?") + option + " [^\n]*[a-z]");
        EXPECT_TRUE(std::regex_search(help.out, line)) << option << " in\n" << help.out;
    }
    const Ran bad = RunUmbra(work, {"--headless"}, "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(
        bad.err,
        "umbra: --headless needs --script FILE|-\nTry 'umbra --help' for more information.\n");
    fs::remove_all(work);
}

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
    // Without a matching line the result is empty, which fails the comparison with an expected
    // complaint.
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("umbra: "))
            return line;
    }
    return {};
}

std::string LastLine(const std::string& out) {
    // The final newline yields no extra empty line, so this is the last line actually written.
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        last = line;
    return last;
}

// The kinds of place a file can fail to be written to.
enum class Disk { Device, ReadOnly, Full, FillsUp };

// Bytes left on the disk of a FillsUp case: the recording outgrows them in a few hundred inputs.
constexpr int kFillsUpBytes = 8192;

bool MountNamespacesWork(const fs::path& work) {
    fs::create_directories(work / "probe");
    const Ran ran = host::testing::ChildProcess::Run(
        work,
        {"unshare", "-rm", "sh", "-c", "mount -t tmpfs tmpfs \"$0\"", (work / "probe").string()});
    fs::remove(work / "probe");
    return ran.status == 0;
}

// The shell lines that turn `place` into the disk asked for before the game starts in it. With
// mount namespaces (root, or a user namespace) `place` gets a small tmpfs of its own that goes
// with the child; without them a file size limit (RLIMIT_FSIZE, SIGXFSZ ignored so that a write
// fails with EFBIG as on a full disk) stands for a disk that is full or fills up, and the game's
// output passes through pipes that the limit does not reach.
std::string Prelude(Disk disk, bool mounts) {
    if (!mounts) {
        const std::string blocks = disk == Disk::Full ? "0" : std::to_string(kFillsUpBytes / 1024);
        return disk == Disk::ReadOnly ? "chmod 0555 \"$place\"; "
               : disk == Disk::Device ? ""
                                      : "trap '' XFSZ; ulimit -f " + blocks + "; ";
    }
    switch (disk) {
        case Disk::ReadOnly:
            return "mount -t tmpfs -o ro,size=64k tmpfs \"$place\" && ";
        case Disk::Full:
            return "mount -t tmpfs -o size=64k tmpfs \"$place\" && "
                   "{ cat /dev/zero > \"$place/filler\" 2>/dev/null; true; } && ";
        case Disk::FillsUp:
            return "mount -t tmpfs -o size=64k tmpfs \"$place\" && "
                   "dd if=/dev/zero of=\"$place/filler\" bs=4096 count=" +
                   std::to_string((65536 - kFillsUpBytes) / 4096) + " 2>/dev/null && ";
        case Disk::Device:
            break;
    }
    return "";
}

// The game, with `place` made into `disk` first (in a mount namespace of its own when it can).
// What it recorded at PLACE/session.txt is copied to PLACE.kept, out of a mount that ends with it.
Ran RunOnDisk(const fs::path& work, Disk disk, bool mounts, const fs::path& place,
              const std::vector<std::string>& args, const std::string& script) {
    std::vector<std::string> argv;
    if (disk != Disk::Device && mounts)
        argv = {"unshare", "-rm"};
    const std::string mount = mounts ? Prelude(disk, true) : "";
    const std::string limit = mounts ? "" : Prelude(disk, false);
    const std::string line = "set -o pipefail; place=$0; " + mount + "{ { ( " + limit +
                             "exec \"$@\" ) 2>&1 1>&3 3>&- | cat >&2; } 3>&1 | cat; }; status=$?; "
                             "cp \"$place/session.txt\" \"$place.kept\" 2>/dev/null; exit $status";
    argv.insert(argv.end(),
                {"bash", "-c", line, place.string(), std::string(UMBRA_BINARY_DIR) + "/umbra"});
    argv.insert(argv.end(), args.begin(), args.end());
    return host::testing::ChildProcess::Run(work, argv, script);
}

// Files of the folder (itself gone with its mount) that are temporary copies left behind.
std::vector<std::string> TemporaryFilesIn(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            left.push_back(entry.path().string());
    }
    return left;
}

std::string PressesAndReleases(int count) {
    std::string script = "frames 1\n";
    for (int i = 0; i < count; ++i)
        script += "press 540 1700\nframes 1\nrelease 540 1700\nframes 1\n";
    return script;
}

}  // namespace

// A file the game cannot write is an error it says (console: status 2; a recording: status 1;
// the game's own files: a log line each), never a success, and never a cut or temporary file.
TEST(Umbra, AFileThatCannotBeWrittenIsAnErrorOnADeviceAReadOnlyFolderAndAFullDisk) {
    const fs::path work = fs::temp_directory_path() / ("umbra-disk-" + std::to_string(getpid()));
    fs::create_directories(work);
    const bool mounts = MountNamespacesWork(work);
    if (!mounts && geteuid() == 0)
        GTEST_SKIP() << "no mount namespace here, and as root no folder is read-only to us";
    if (!mounts)
        std::cerr << "no mount namespaces: a file size limit stands for a full disk\n";
    struct Case {
        const char* what;
        Disk disk;
        std::vector<std::string> args;  // "PLACE" is the folder on that disk
        std::string script;
        int status;
        std::vector<std::string> logged;  // lines on standard error that must be there
        std::string printed;              // the last line on standard output, when not empty
    };
    const std::string shot = "{\"error\":\"cannot write screenshot PLACE/shot.png\",\"line\":2}";
    const std::vector<Case> cases = {
        {"a screenshot onto /dev/full",
         Disk::Device,
         {},
         "frames 1\nscreenshot /dev/full\n",
         2,
         {"cannot write the picture /dev/full: not a regular file"},
         "{\"error\":\"cannot write screenshot /dev/full\",\"line\":2}"},
        {"a screenshot into a read-only folder",
         Disk::ReadOnly,
         {},
         "frames 1\nscreenshot PLACE/shot.png\n",
         2,
         {"cannot write the picture PLACE/shot.png: "},
         shot},
        {"a screenshot onto a full disk",
         Disk::Full,
         {},
         "frames 1\nscreenshot PLACE/shot.png\n",
         2,
         {"cannot write the picture PLACE/shot.png: "},
         shot},
        {"the game's own files on a full disk",
         Disk::Full,
         {"--data-dir", "PLACE/data"},
         "frames 5\n",
         0,
         {"device: cannot keep the identifier in PLACE/data/device-id: ",
          "analytics: cannot write PLACE/data/events.jsonl: ",
          "notifications: cannot write PLACE/data/notifications.json: "},
         ""},
        {"a recording on a disk that fills up",
         Disk::FillsUp,
         {"--record", "PLACE/session.txt"},
         PressesAndReleases(400),
         1,
         {"record: cannot write the session PLACE/session.txt: "},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path place = work / "place";
        fs::create_directories(place);
        auto placed = [&](std::string text) {
            for (std::size_t at; (at = text.find("PLACE")) != std::string::npos;)
                text.replace(at, 5, place.string());
            return text;
        };
        std::vector<std::string> args = {"--headless", "--data-dir", (work / "data").string(),
                                         "--script", "-"};
        for (const std::string& arg : c.args)
            args.push_back(placed(arg));
        const Ran ran = RunOnDisk(work, c.disk, mounts, place, args, placed(c.script));
        EXPECT_EQ(ran.status, c.status) << ran.err;
        for (const std::string& line : c.logged) {
            EXPECT_NE(ran.err.find(placed(line)), std::string::npos) << placed(line) << "\n"
                                                                     << ran.err;
        }
        if (!c.printed.empty()) {
            EXPECT_EQ(LastLine(ran.out), placed(c.printed));
        }
        EXPECT_EQ(TemporaryFilesIn(work), std::vector<std::string>{});
        if (c.disk == Disk::FillsUp) {
            // The cut recording is a script to its last whole line: it replays to its end.
            const fs::path keptFile = work / "place.kept";
            const std::string kept = host::testing::ChildProcess::ReadAll(keptFile);
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(kept.back(), '\n') << "a recording ends with a whole line";
            fs::remove_all(work / "replay");
            const Ran replay = RunUmbra(work,
                                        {"--headless", "--data-dir", (work / "replay").string(),
                                         "--script", keptFile.string()},
                                        "");
            EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
        }
        fs::permissions(place, fs::perms::owner_all);
        fs::remove_all(place);
        fs::remove_all(work / "data");
    }
    fs::remove_all(work);
}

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

// The release packages as `make package` makes them (package_Build makes them first, in a
// Release tree of their own), taken apart and run as a player and an operator would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/testing/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using Ran = host::testing::ChildProcess::Result;
using host::testing::ChildProcess;

const std::string version = UMBRA_VERSION;
const std::string appId = UMBRA_APP_ID;

// getline drops the newline and also takes a last line that has none, so two lines come out as two
// with or without a final newline. Empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The one file in the packages folder whose name starts with `prefix` and ends with `suffix`.
fs::path PackageFile(const std::string& prefix, const std::string& suffix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(UMBRA_PACKAGES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix))
            found.push_back(entry.path());
    }
    // An EXPECT lets the caller go on: with no match it gets an empty path, with several the first
    // one listed, and the wrong count is reported either way.
    EXPECT_EQ(found.size(), 1u) << prefix << "*" << suffix << " in " << UMBRA_PACKAGES_DIR;
    return found.empty() ? fs::path() : found.front();
}

fs::path GameDeb() {
    // The underscore keeps out the server's package, whose name goes on with a hyphen. What stands
    // between the version and .deb is left open, as it names the architecture.
    return PackageFile("umbra_" + version + "_", ".deb");
}
fs::path ServerDeb() {
    return PackageFile("umbra-leaderboard-server_" + version + "_", ".deb");
}

// Paths as `dpkg-deb --contents` names them ("./usr/games/umbra", folders with a trailing slash).
std::vector<std::string> DebContents(const fs::path& work, const fs::path& deb) {
    const Ran listed = ChildProcess::Run(work, {"dpkg-deb", "--contents", deb.string()});
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> paths;
    for (const std::string& line : Lines(listed.out)) {
        const auto words = Words(line);
        // The columns are mode, owner, size, date, time and path, so the path is word 5 counted
        // from 0. Shorter lines are passed over; a link's target comes after the path and is left
        // off.
        if (words.size() >= 6)
            paths.push_back(words[5]);
    }
    return paths;
}

std::string LastLine(const std::string& text) {
    const auto lines = Lines(text);
    return lines.empty() ? "" : lines.back();
}

class Packages : public testing::Test {
  protected:
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left; tests run in one
        // process share the name as well.
        fs::remove_all(scratch_);
        fs::create_directories(work_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    Ran Run(const std::vector<std::string>& argv, const std::string& input = "") {
        return ChildProcess::Run(work_, argv, input, {work_, {"UMBRA_ASSETS_DIR"}});
    }

    fs::path Unpack(const fs::path& deb) {
        const fs::path root = scratch_ / "root";
        // --extract lays out the files without running the package's scripts, so nothing is
        // installed on the machine and the test gets a tree it may change.
        const Ran unpacked = Run({"dpkg-deb", "--extract", deb.string(), root.string()});
        EXPECT_EQ(unpacked.status, 0) << unpacked.err;
        return root;
    }

    // The unpacked game answers, plays a night's first second and reads the data beside it:
    // without its German table it no longer knows German.
    void ExpectRunsOnItsOwnData(const fs::path& program, const fs::path& data) {
        const Ran answered = Run({program.string(), "--version"});
        EXPECT_EQ(answered.status, 0) << answered.err;
        EXPECT_EQ(answered.out, "umbra " + version + "\n");

        const std::vector<std::string> headless = {program.string(), "--headless",
                                                   "--data-dir",     (scratch_ / "player").string(),
                                                   "--script",       "-"};
        const Ran night = Run(headless, "frames 60\ndump\n");
        ASSERT_EQ(night.status, 0) << night.err;
        const auto dump = nlohmann::json::parse(LastLine(night.out));
        EXPECT_EQ(dump["frame"], 60);
        EXPECT_EQ(dump["activeScene"], "Game") << dump.dump();

        auto german = headless;
        german.insert(german.end(), {"--locale", "de_DE"});
        EXPECT_EQ(Run(german, "frames 1\n").status, 0);
        // remove gives false when there was no such file, so this also shows that the package
        // holds the table.
        ASSERT_TRUE(fs::remove(data / "i18n/de.csv"));
        // The same call ended with 0 a moment ago, so status 2 shows that the program reads the
        // unpacked table and not a copy elsewhere. The tree is spoilt after this, which is why the
        // check comes last.
        EXPECT_EQ(Run(german, "frames 1\n").status, 2);
    }

    // Must stay declared ahead of work_, which is initialised from it.
    const fs::path scratch_ =
        fs::temp_directory_path() / ("umbra-package-" + std::to_string(getpid()));
    const fs::path work_ = scratch_ / "work";
};

struct Expected {
    std::string name;
    fs::path deb;
    std::string section;
    std::vector<std::string> dependsOn;  // among others
    std::vector<std::string> files;      // every one of them
    std::vector<std::string> folders;    // where anything else may be
};

// A function rather than a constant, because GameDeb and ServerDeb search the folder with an
// EXPECT that belongs inside a running test. The server's list of folders is empty, so its package
// may hold the named files and the folders leading to them, nothing else.
std::vector<Expected> ExpectedPackages() {
    const std::string share = "./usr/share/";
    return {
        {"umbra",
         GameDeb(),
         "games",
         {"fonts-dejavu-core", "libsdl2-2.0-0", "libcairo2"},
         {"./usr/games/umbra", share + "umbra/settings.json", share + "umbra/i18n/en.csv",
          share + "applications/" + appId + ".desktop",
          share + "metainfo/" + appId + ".metainfo.xml",
          share + "icons/hicolor/256x256/apps/" + appId + ".png", share + "doc/umbra/copyright",
          share + "doc/umbra/changelog.gz"},
         {"./usr/games/", share + "umbra/", share + "applications/", share + "metainfo/",
          share + "icons/hicolor/", share + "doc/umbra/"}},
        {"umbra-leaderboard-server",
         ServerDeb(),
         "net",
         {"adduser", "libsqlite3-0", "libpq5"},
         {"./usr/bin/umbra-leaderboard-server",
          "./lib/systemd/system/umbra-leaderboard-server.service",
          "./etc/umbra-leaderboard/server.conf", share + "doc/umbra-leaderboard-server/copyright",
          share + "doc/umbra-leaderboard-server/changelog.gz"},
         {}},
    };
}

// Takes single files as well as folders. With ./etc/umbra-leaderboard/server.conf allowed, ./etc/
// passes as a folder on the way, while ./etc/other.conf neither begins with the allowed path nor
// ends in a slash and is refused.
bool IsUnder(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        // A folder on the way to an allowed one is allowed too.
        return path.starts_with(folder) || (path.ends_with("/") && folder.starts_with(path));
    });
}

}  // namespace

TEST_F(Packages, LintianFindsNoErrorInEitherPackage) {
    // lintian leaves its caches in TMPDIR: here they go with the test's own folder.
    const fs::path lintianTemp = work_ / "lintian-tmp";
    fs::create_directories(lintianTemp);
    for (const fs::path& deb : {GameDeb(), ServerDeb()}) {
        const Ran checked = Run({"env", "TMPDIR=" + lintianTemp.string(), "lintian", "--fail-on",
                                 "error", deb.string()});
        EXPECT_EQ(checked.status, 0) << deb << " (lintian: scripts/install-deps installs it)\n"
                                     << checked.out << checked.err;
        // lintian marks errors with E: at the start of a line, so the text is searched besides
        // checking the status.
        EXPECT_EQ(checked.out.find("E: "), std::string::npos) << checked.out;
    }
}

TEST_F(Packages, EachDebHoldsItsFilesAndNothingFromTheBuildTree) {
    for (const Expected& expected : ExpectedPackages()) {
        SCOPED_TRACE(expected.name);
        const auto paths = DebContents(work_, expected.deb);
        for (const std::string& file : expected.files)
            EXPECT_NE(std::find(paths.begin(), paths.end(), file), paths.end()) << file;
        // The files join the allowed folders for the second half of the check: the loop above
        // finds what is missing, the one below what is extra.
        auto allowed = expected.folders;
        allowed.insert(allowed.end(), expected.files.begin(), expected.files.end());
        for (const std::string& path : paths) {
            EXPECT_TRUE(IsUnder(path, allowed)) << path;
            // A build folder inside an allowed one, such as ./usr/share/umbra/CMakeFiles/, would
            // pass IsUnder, so these names are looked for separately.
            EXPECT_EQ(path.find("CMakeFiles"), std::string::npos) << path;
            EXPECT_EQ(path.find("_CPack"), std::string::npos) << path;
        }
        auto field = [&](const std::string& name) {
            return Run({"dpkg-deb", "--field", expected.deb.string(), name}).out;
        };
        EXPECT_EQ(field("Package"), expected.name + "\n");
        EXPECT_EQ(field("Version"), version + "\n");
        EXPECT_EQ(field("Section"), expected.section + "\n");
        const std::string depends = field("Depends");
        for (const std::string& dependency : expected.dependsOn)
            EXPECT_NE(depends.find(dependency), std::string::npos) << depends;
    }
}

TEST_F(Packages, TheGameDebCarriesExactlyTheGamesData) {
    std::set<std::string> packaged;
    // Ends in a slash, so cutting its length off ./usr/share/umbra/i18n/en.csv leaves i18n/en.csv,
    // the same form that fs::relative gives the source paths.
    const std::string data = "./usr/share/umbra/";
    for (const std::string& path : DebContents(work_, GameDeb()))
        if (path.starts_with(data) && !path.ends_with("/"))
            packaged.insert(path.substr(data.size()));
    std::set<std::string> source;
    const fs::path assets = fs::path(UMBRA_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        if (entry.is_regular_file())
            source.insert(fs::relative(entry.path(), assets).string());
    // Sets make the order of listing irrelevant. A missing file and a stray one both fail here,
    // while the previous test lets extra files in this folder pass.
    EXPECT_EQ(packaged, source);
}

TEST_F(Packages, TheGameDebRunsWhereItIsUnpacked) {
    // The root is a scratch folder, so the program has to find its data from where it lies and not
    // from a fixed installed path.
    const fs::path root = Unpack(GameDeb());
    ExpectRunsOnItsOwnData(root / "usr/games/umbra", root / "usr/share/umbra");
}

TEST_F(Packages, TheTarballRunsFromAFolderWithASpaceInItsName) {
    const fs::path tarball = PackageFile("umbra-" + version + "-linux-", ".tar.gz");
    const fs::path place = scratch_ / "my games";
    fs::create_directories(place);
    const Ran unpacked = Run({"tar", "-xzf", tarball.string(), "-C", place.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // Everything in one folder named like the tarball, so that unpacking spills nothing.
    const std::string top = tarball.filename().string().substr(
        0, tarball.filename().string().size() - std::string(".tar.gz").size());
    std::vector<fs::path> spilled;
    for (const auto& entry : fs::directory_iterator(place))
        spilled.push_back(entry.path().filename());
    // The whole list is compared, so a second entry beside the folder fails just as a wrong name
    // does. The ending was cut off by its length, since stem() would remove .gz alone.
    EXPECT_EQ(spilled, std::vector<fs::path>{top});
    EXPECT_TRUE(fs::is_regular_file(place / top / "share/doc/umbra/copyright"));
    ExpectRunsOnItsOwnData(place / top / "bin/umbra", place / top / "share/umbra");
}

TEST_F(Packages, TheServerUnitPassesSystemdsCheckAndItsSettingsStartTheServer) {
    const fs::path root = Unpack(ServerDeb());
    // The verifier resolves the unit's dependencies (sysinit.target and on) inside the root.
    for (const auto& entry : fs::directory_iterator("/lib/systemd/system"))
        if (entry.path().extension() == ".target")
            fs::copy_file(entry.path(), root / "lib/systemd/system" / entry.path().filename());
    const Ran verified = Run({"systemd-analyze", "verify", "--root=" + root.string(),
                              "/lib/systemd/system/umbra-leaderboard-server.service"});
    EXPECT_EQ(verified.status, 0) << "systemd-analyze (scripts/install-deps installs systemd)\n"
                                  << verified.out << verified.err;
    // The verifier can print warnings and still return 0, so silence is required too.
    EXPECT_EQ(verified.out + verified.err, "");

    // The shipped settings, with another port, run the server until it is asked to stop.
    std::vector<std::string> argv{"timeout", "--preserve-status", "2",
                                  (root / "usr/bin/umbra-leaderboard-server").string()};
    // The opening quote is part of the prefix, 24 characters in all. For a value of 5 characters
    // the closing quote stands at index 29, and 29 - 24 gives back its length. A later line with
    // the same start replaces an earlier one.
    const std::string variable = "UMBRA_LEADERBOARD_ARGS=\"";
    std::string settings;
    for (const std::string& line :
         Lines(ChildProcess::ReadAll(root / "etc/umbra-leaderboard/server.conf")))
        if (line.starts_with(variable))
            settings = line.substr(variable.size(), line.rfind('"') - variable.size());
    // Without settings the server would be started with none of the shipped arguments and the file
    // would go untested, so the test stops.
    ASSERT_NE(settings, "") << "no " << variable << " line";
    EXPECT_NE(settings.find("--listen 127.0.0.1:"), std::string::npos) << settings;
    for (const std::string& word : Words(settings))
        argv.push_back(word);
    // The shipped --listen is still in front, so this relies on the later one winning. Port 0 has
    // the system pick a free port, so one already in use cannot fail the test.
    argv.insert(argv.end(), {"--listen", "127.0.0.1:0"});
    const Ran served = Run(argv);
    // timeout asks the server to end after 2 seconds, and --preserve-status passes on the server's
    // own status in place of 124. A server that gave up earlier with an error shows that error's
    // status here.
    EXPECT_EQ(served.status, 0) << served.err;
    EXPECT_NE(served.err.find("leaderboard server on http://127.0.0.1:"), std::string::npos)
        << served.err;
}

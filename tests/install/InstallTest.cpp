/*
 * Installs the built program into a temporary folder, moves it, and tests the result from outside
 * by starting processes and reading files. One test looks at the desktop integration: icons,
 * desktop entry and store metadata. The other runs the installed program without a display and
 * proves that it uses the data installed beside it. The fixture installs afresh for each test, so
 * a test may damage its copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/testing/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using Ran = host::testing::ChildProcess::Result;
using host::testing::ChildProcess;

// `argv` run from `work` (its own folder, so nothing is found by accident in the current one),
// `input` on standard input; the program is looked up on PATH.
Ran RunIn(const fs::path& work, const std::vector<std::string>& argv,
          const std::string& input = "") {
    return ChildProcess::Run(work, argv, input, {work, {"UMBRA_ASSETS_DIR"}});
}

std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string last;
    // Since getline ends a line at its newline, a final newline adds no empty last line. Empty
    // text gives an empty result.
    for (std::string line; std::getline(lines, line);)
        last = line;
    return last;
}

// Width and height from a PNG's header chunk; zeros when the file is not a PNG.
std::array<int, 2> PngSize(const fs::path& file) {
    const std::string bytes = ChildProcess::ReadAll(file);
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
    // height (4 each). Checking the size first keeps the reads below within the data.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers are big-endian: 00 00 01 00 is 256. The cast matters for a width of 128, whose
    // last byte 80 would count as -128 where char is signed.
    auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

class Installed : public testing::Test {
  protected:
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left behind. Creating the
        // work folder also creates the scratch folder around it.
        fs::remove_all(scratch_);
        fs::create_directories(work_);
        const Ran install = RunIn(work_, {UMBRA_CMAKE_COMMAND, "--install", UMBRA_BINARY_DIR,
                                          "--prefix", (scratch_ / "staged").string()});
        // A fatal failure here keeps the test body from running against a half-installed copy.
        // TearDown still runs.
        ASSERT_EQ(install.status, 0) << install.out << install.err;
        // Moved after installing: the program finds its data relative to itself, wherever the
        // prefix ends up.
        fs::rename(scratch_ / "staged", prefix_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    Ran Umbra(const std::vector<std::string>& args, const std::string& script = "") {
        // The full path makes sure that the moved copy is started and not some other umbra found
        // on PATH.
        std::vector<std::string> argv{(prefix_ / "bin/umbra").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunIn(work_, argv, script);
    }

    // The process id keeps test processes running side by side apart. The two paths below are
    // built from this one, so it must be declared first.
    const fs::path scratch_ =
        fs::temp_directory_path() / ("umbra-install-" + std::to_string(getpid()));
    const fs::path work_ = scratch_ / "work";
    const fs::path prefix_ = scratch_ / "prefix";
};

}  // namespace

TEST_F(Installed, TheDesktopFilesAreWhereTheDesktopLooksAndPassItsValidators) {
    const std::string id = UMBRA_APP_ID;
    for (const char* file : {"bin/umbra", "share/umbra/settings.json", "share/umbra/i18n/en.csv"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
    EXPECT_FALSE(fs::is_empty(prefix_ / "share/umbra/rooms"));
    for (int size : {64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const auto icon = prefix_ / "share/icons/hicolor" / dim / "apps" / (id + ".png");
        // The size is read from the image itself, so an icon put into the wrong size folder is
        // caught.
        EXPECT_EQ(PngSize(icon), (std::array<int, 2>{size, size})) << icon;
    }
    const auto desktop = prefix_ / "share/applications" / (id + ".desktop");
    const auto metainfo = prefix_ / "share/metainfo" / (id + ".metainfo.xml");
    const Ran entry = RunIn(work_, {"desktop-file-validate", desktop.string()});
    EXPECT_EQ(entry.status, 0) << "desktop-file-validate (scripts/install-deps installs it): "
                               << entry.out << entry.err;
    // The validator can print warnings and still exit with 0, so silence is demanded as well.
    EXPECT_EQ(entry.out + entry.err, "");
    const Ran store = RunIn(work_, {"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(store.status, 0) << "appstreamcli (scripts/install-deps installs it): " << store.out
                               << store.err;
    // The newlines on both sides make this match the whole line, so a longer icon name would not
    // pass.
    EXPECT_NE(ChildProcess::ReadAll(desktop).find("\nIcon=" + id + "\n"), std::string::npos);
    EXPECT_NE(
        ChildProcess::ReadAll(metainfo).find("<launchable type=\"desktop-id\">" + id + ".desktop<"),
        std::string::npos);
}

TEST_F(Installed, TheInstalledGameRunsOnItsOwnDataAndAnswersHelpAndVersion) {
    const Ran version = Umbra({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is joined to the text by the compiler, so the macro has to be a string literal.
    EXPECT_EQ(version.out, "umbra " UMBRA_VERSION "\n");
    const Ran help = Umbra({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: umbra")) << help.out;
    const Ran unknown = Umbra({"--frobnicate"});
    // A usage error exits with 2 and writes to the error stream alone.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("umbra: unknown option: --frobnicate")) << unknown.err;
    EXPECT_EQ(unknown.out, "");

    // The script is read from standard input. The data folder lies in the scratch folder and does
    // not exist beforehand, which is what makes this a first start.
    const std::vector<std::string> headless = {"--headless", "--data-dir",
                                               (scratch_ / "data").string(), "--script", "-"};
    const Ran night = Umbra(headless, "frames 60\ndump\n");
    ASSERT_EQ(night.status, 0) << night.err;
    // The dump is the last command, so its JSON is the last line of output, whatever was printed
    // before it.
    const auto dump = nlohmann::json::parse(LastLine(night.out));
    EXPECT_EQ(dump["frame"], 60);
    // A first start opens the tutorial night.
    EXPECT_EQ(dump["activeScene"], "Game") << dump.dump();
    EXPECT_EQ(dump["controller"]["states"], "Tutorial") << dump.dump();

    // Proof that the texts come from the installed copy and not from the source tree: without
    // its German table the installed game no longer knows German.
    auto german = headless;
    german.insert(german.end(), {"--locale", "de_DE"});
    // This has to succeed first, otherwise the failure after the removal would prove nothing.
    EXPECT_EQ(Umbra(german, "frames 1\n").status, 0);
    fs::remove(prefix_ / "share/umbra/i18n/de.csv");
    const Ran without = Umbra(german, "frames 1\n");
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("umbra: unknown --locale de_DE"), std::string::npos) << without.err;
}

// umbra-bot: plays nights of the headless game as a careful player would, reporting each night
// and watching the game for faults; `make soak` runs it for a thousand nights.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "BotOptions.h"
#include "BotSession.h"

namespace fs = std::filesystem;

namespace {

// The game is built into the folder above the bot's.
fs::path GameBesideBot(const char* argv0) {
    // The link gives the running binary's real path whatever the working directory; argv0 serves
    // only when it can't be read. Two parents up, /a/player-bot/bot leads to /a/umbra.
    std::error_code ignored;
    fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    if (self.empty())
        self = fs::absolute(argv0);
    return self.parent_path().parent_path() / "umbra";
}

fs::path FreshDataDir() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string of
    // our own.
    std::string pattern = (fs::temp_directory_path() / "umbra-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    BotOptions options;
    std::string error;
    if (!BotOptions::Parse({argv + 1, argv + argc}, options, error)) {
        std::cerr << "umbra-bot: " << error << '\n' << BotOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << BotOptions::Usage();
        return 0;
    }
    if (options.umbra.empty())
        options.umbra = GameBesideBot(argv[0]);
    // Noted before dataDir is filled in, because afterwards a folder made here looks the same as
    // one the caller named, and only the former may be deleted at the end.
    const bool ownDataDir = options.dataDir.empty();
    if (ownDataDir)
        options.dataDir = FreshDataDir();
    std::error_code ignored;
    fs::create_directories(options.dataDir, ignored);

    std::ofstream reportFile;
    if (!options.report.empty())
        reportFile.open(options.report);
    std::ostream& nights = options.report.empty() ? std::cout : reportFile;
    bool clean = false;
    nlohmann::json summary;
    try {
        // The session lives only inside the try block, so it is destroyed before the data folder
        // is removed below; the summary is copied out for use afterwards.
        BotSession session(options, nights);
        clean = session.Play();
        summary = session.Summary();
    } catch (const std::exception& e) {
        std::cerr << "umbra-bot: " << e.what() << '\n';
        return 1;
    }
    summary["log"] = (options.dataDir / "umbra.log").string();
    std::cout << summary.dump() << '\n';
    // A folder given by the caller is kept even after a clean run.
    if (clean && ownDataDir)
        fs::remove_all(options.dataDir, ignored);
    else
        std::cerr << "umbra-bot: the game's folder and log are kept in " << options.dataDir << '\n';
    // Exit status 1 covers both a run that wasn't clean and an exception; bad options give 2.
    return clean ? 0 : 1;
}

/*
 * Turns the argument list into checked options and holds the usage and help texts. Parse works on
 * a local copy: one pass over the arguments, then the checks that need the whole command line,
 * then the default folders. The result is copied out only at the end, so a failed parse leaves the
 * caller's options as they were. SessionStart reads the launch line of a recorded script through
 * the same Parse, so a change to these rules also changes which recordings can be replayed.
 */
#include "host/session/LaunchOptions.h"

#include <charconv>
#include <regex>
#include <utility>

#include "host/XdgFolder.h"

namespace host {

// Kept by hand beside Parse: a new option needs its branch there, a place here and a line in Help.
std::string LaunchOptions::Usage() {
    return "usage: umbra [[--headless] --script FILE|-] [--data-dir DIR] [--config FILE] [--seed "
           "N]\n"
           "             [--now YYYY-MM-DDTHH:MM:SS] [--locale L] [--start-scene NAME]\n"
           "             [--leaderboard-url URL] [--assets-dir DIR] [--cache-dir DIR]\n"
           "             [--record FILE] [--crash-for-test]\n"
           "       umbra --help | --version\n";
}

std::string LaunchOptions::Help() {
    return Usage() +
           "\n"
           "Umbra, a one-finger night walk: the game in a window, or under the automation "
           "console.\n"
           "\n"
           "  --headless               run with no window, reading console commands from --script\n"
           "  --script FILE|-          the console script to run (- reads standard input); "
           "without\n"
           "                           --headless it plays the game in its window\n"
           "  --data-dir DIR           where the store, analytics and crash reports are kept\n"
           "  --config FILE            the settings file (default: config.json in the XDG config\n"
           "                           folder; a script reads one only when given)\n"
           "  --seed N                 the seed of the random source (0 to 2^64-1)\n"
           "  --now YYYY-MM-DDTHH:MM:SS  the local time the game starts at (years 0001 to 9999)\n"
           "  --locale L               the language and culture, a locale name such as "
           "de_DE.UTF-8\n"
           "  --start-scene NAME       the scene the game opens with\n"
           "  --leaderboard-url URL    the leaderboard server (wins over the setting)\n"
           "  --assets-dir DIR         the folder of rooms and texts (default: found beside the "
           "game)\n"
           "  --cache-dir DIR          where generated pictures and sounds are kept between runs\n"
           "  --record FILE            write the session as a console script that replays it\n"
           "  --crash-for-test         crash on purpose to show a crash report\n"
           "  -h, --help               show this help and exit\n"
           "  --version                show the version and exit\n"
           "\n"
           "A bad option is a message on standard error and exit status 2.\n";
}

namespace {

// What setlocale(3) and ICU take: ll or lll, region and script parts, a .charset and an
// @modifier, or C / POSIX; never a path. Empty leaves the system's culture.
bool IsLocaleName(const std::string& name) {
    // Built once, on the first call. The whole name must match, so a slash or a space anywhere
    // refuses it: "zh_Hans_CN" passes as a language and two parts, "../de" does not. "C.UTF-8" has
    // its own alternative because a language needs at least two letters.
    static const std::regex kName(
        "C|POSIX|C\\.UTF-8|[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8}){0,3}"
        "(\\.[A-Za-z0-9_-]{1,20})?(@[A-Za-z0-9=_-]{1,40})?");
    return name.empty() || std::regex_match(name, kName);
}

// True only for something that exists and is not a folder. A missing folder passes, and so does an
// empty path, which is what an option not given holds. The error_code forms report trouble without
// throwing.
bool IsNonFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored) && !std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::filesystem::path LaunchOptions::DefaultDataDir() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path LaunchOptions::DefaultCacheDir() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

// A repeated option takes its last value: "--seed 1 --seed 2" gives 2. --help and --version only
// set a flag and the pass goes on, so a bad option after them is still an error.
bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string& error) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with a dash, and moves `i`
        // onto it so that the loop does not read it as an option. `a` refers to the element, not
        // to `i`, so it still names the option in messages.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // An empty name must not fall back to the player's own files.
        auto path = [&](std::string& into, const char* what) {
            // False both for a missing value and for an empty one, each with its own message. "-"
            // is not empty, so "--script -" passes.
            if (!value(into))
                return false;
            if (into.empty())
                error = a + " needs " + what + ", not an empty name";
            return !into.empty();
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--crash-for-test") {
            o.crashForTest = true;
        } else if (a == "--script") {
            if (!path(o.script, "a file or -"))
                return false;
        } else if (a == "--data-dir") {
            if (!path(v, "a directory"))
                return false;
            o.dataDir = v;
        } else if (a == "--config") {
            if (!path(v, "a file"))
                return false;
            o.configPath = v;
        } else if (a == "--record") {
            if (!path(v, "a file"))
                return false;
            o.record = v;
        } else if (a == "--assets-dir") {
            if (!path(v, "a directory"))
                return false;
            o.assetsDir = v;
        } else if (a == "--cache-dir") {
            if (!path(v, "a directory"))
                return false;
            o.cacheDir = v;
        } else if (a == "--locale") {
            // Read with value() and not path(): an empty name is what the field holds when the
            // option is absent, so it counts as not given.
            if (!value(o.locale))
                return false;
            if (!IsLocaleName(o.locale)) {
                error = "bad --locale (want a locale name such as de_DE.UTF-8): " + o.locale;
                return false;
            }
        } else if (a == "--start-scene") {
            if (!value(o.startScene))
                return false;
        } else if (a == "--leaderboard-url") {
            if (!value(o.leaderboardUrl))
                return false;
        } else if (a == "--seed") {
            if (!value(v))
                return false;
            std::uint64_t seed = 0;
            // from_chars takes neither a sign nor leading blanks, and reports 2^64 or more as out
            // of range. It stops quietly at the first character that is no digit, so the test of
            // `ptr` is what refuses "12x".
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc{} || ptr != v.data() + v.size()) {
                error = "bad --seed: " + v;
                return false;
            }
            o.seed = seed;
        } else if (a == "--now") {
            if (!value(v))
                return false;
            LocalDateTime now;
            if (!LocalDateTime::Parse(v, now)) {
                error = "bad --now (want YYYY-MM-DDTHH:MM:SS, years 0001 to 9999): " + v;
                return false;
            }
            o.now = now;
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    // Waits for the end of the pass, so --script may stand before or after --headless.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE|-";
        return false;
    }
    // Comes before the defaults are filled in, so the message names an option the user really
    // gave.
    for (const auto& [flag, dir] :
         {std::pair{"--data-dir", &o.dataDir}, std::pair{"--cache-dir", &o.cacheDir}}) {
        if (IsNonFolder(*dir)) {
            error = std::string(flag) + " " + dir->string() + " is not a directory";
            return false;
        }
    }
    std::error_code ignored;
    // Unlike the two folders above, this one must already exist when it is given.
    if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir, ignored)) {
        error = "--assets-dir " + o.assetsDir.string() + " is not a directory";
        return false;
    }
    if (o.dataDir.empty())
        o.dataDir = DefaultDataDir();
    // "umbra" alone gets the default cache folder; "umbra --script walk.txt" keeps it empty unless
    // --cache-dir is given. Headless runs always have a script, so they are covered as well.
    if (o.cacheDir.empty() && o.script.empty())
        o.cacheDir = DefaultCacheDir();
    out = o;
    return true;
}

}  // namespace host

/*
 * Turns the command line into a ServerOptions, starting from the defaults that the struct's
 * members already hold. Parse walks the arguments as pairs of flag and value, and the helpers
 * above it check numbers and the listen address. The first pair that is unknown or out of range
 * ends the parse with false, and options set by earlier pairs stay changed. Usage holds the help
 * text, written by hand apart from the values it describes.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <thread>

#include "LeaderboardService.h"

namespace {

// hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
int Cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Takes the text only if all of it is one decimal number from low to high, both included. For
// example, "12x", "+5", " 5" and an empty text all give nothing, as does a number too big for
// long.
std::optional<long> Number(const std::string& text, long low, long high) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool ParseListen(const std::string& text, ServerOptions& options) {
    // The last colon splits host from port, so the colons inside an IPv6 address stay with the
    // host: "[::1]:9000" gives "[::1]" and "9000". An empty host, as in ":9000", is refused.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    auto port = Number(text.substr(colon + 1), 0, 65535);
    if (!port) {
        return false;
    }
    // Options are written only from here on, once the port has proved valid, so a refused address
    // leaves host and port as they were.
    options.host = text.substr(0, colon);
    // An IPv6 address is written in brackets, as in a URL: [::1]:9000.
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = static_cast<int>(*port);
    return true;
}

}  // namespace

// Used as the initializer of the rules member, so the limit on writes holds even when no flag is
// given. The other rules keep the defaults of LeaderboardRules.
LeaderboardRules ServerOptions::DefaultRules() {
    LeaderboardRules rules;
    rules.writesPerMinute = kDefaultWritesPerMinute;
    return rules;
}

// The defaults and flags named here are plain text: a change to a default in the header or to a
// flag in Parse has to be repeated here.
const char* ServerOptions::Usage() {
    return "usage: umbra-leaderboard-server [--listen HOST:PORT] [--db PATH|postgresql://...]\n"
           "                                [--threads N] [--max-connections N] [--sync "
           "full|normal]\n"
           "                                [--game NAME ...] [--max-score N] [--secret-file "
           "PATH]\n"
           "                                [--max-connections-per-address N] "
           "[--writes-per-minute N]\n"
           "                                [--web-root DIR]\n"
           "  --listen           address to serve on (default 127.0.0.1:9000)\n"
           "  --db               SQLite file for players and boards (default "
           "leaderboard.sqlite3),\n"
           "                     or a PostgreSQL address that several servers may share\n"
           "  --threads          threads serving connections (default: one per core)\n"
           "  --max-connections  open connections at once; more are turned away (default 1000)\n"
           "  --sync             SQLite: full (default) puts every commit on the disk before it "
           "is\n"
           "                     answered; normal keeps answered writes when the server is "
           "killed,\n"
           "                     not when the machine goes down\n"
           "  --game             a game the server keeps boards for; repeat for more (default "
           "Umbra)\n"
           "  --max-score        the highest score taken (default 100000000)\n"
           "  --secret-file      the key that board rows' account tokens are made with; made on "
           "the\n"
           "                     first start, readable by its owner only (default: the SQLite "
           "file's\n"
           "                     path with .secret added, or leaderboard.secret for "
           "PostgreSQL);\n"
           "                     servers on one database must share it\n"
           "  --max-connections-per-address\n"
           "                     open connections of one client address (default 32)\n"
           "  --writes-per-minute\n"
           "                     names and scores one client address may send a minute, in "
           "bursts\n"
           "                     up to as many (default 120; 0: no limit)\n"
           "  --web-root         a folder (the browser build's page) served at every path but\n"
           "                     the leaderboard's own, from the same origin\n";
}

// The arguments must come without the program's name, which would be read as the first flag. An
// empty list is valid and gives the defaults. When a flag is repeated the last value wins, except
// for --game, which adds to a list.
bool ServerOptions::Parse(const std::vector<std::string>& arguments, ServerOptions& options) {
    // Set before the loop so that --threads can override it.
    options.threads = Cores();
    bool gamesGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Every flag needs a value, so a flag standing last on its own is refused.
        if (i + 1 >= arguments.size()) {
            return false;
        }
        const std::string& value = arguments[++i];
        std::optional<long> number;
        if (flag == "--listen") {
            if (!ParseListen(value, options)) {
                return false;
            }
        } else if (flag == "--db") {
            options.database = value;
        } else if (flag == "--web-root") {
            // An empty value is accepted here and means that no folder is served.
            options.webRoot = value;
        } else if (flag == "--threads" && (number = Number(value, 1, 1024))) {
            // The number is parsed inside the condition, so a bad value fails this branch, matches
            // no later one and ends in the final else. "--threads 0" is refused that way, just
            // like an unknown flag. The numeric branches below work alike.
            options.threads = static_cast<int>(*number);
        } else if (flag == "--sync" && (value == "full" || value == "normal")) {
            options.syncEveryCommit = value == "full";
        } else if (flag == "--max-connections" && (number = Number(value, 1, 1'000'000))) {
            options.limits.maxConnections = static_cast<std::size_t>(*number);
        } else if (flag == "--max-connections-per-address" &&
                   (number = Number(value, 1, 1'000'000))) {
            options.limits.maxConnectionsPerAddress = static_cast<std::size_t>(*number);
        } else if (flag == "--writes-per-minute" && (number = Number(value, 0, 1'000'000'000))) {
            // The upper bound of 1,000,000,000 keeps the cast within a 32-bit int. Zero is let
            // through because it means no limit.
            options.rules.writesPerMinute = static_cast<int>(*number);
        } else if (flag == "--max-score" && (number = Number(value, 0, INT64_MAX))) {
            options.rules.maxScore = *number;
        } else if (flag == "--game" && !value.empty() &&
                   value.size() <= LeaderboardService::kMaxIdentifierBytes) {
            // The first --game drops the default list and later ones add to it, so "--game A
            // --game B" leaves just A and B. The size limit in the condition counts bytes, not
            // characters.
            if (!gamesGiven) {
                options.rules.games.clear();
                gamesGiven = true;
            }
            // An empty value is refused because an empty secretFile already stands for the default
            // path.
            options.rules.games.push_back(value);
        } else if (flag == "--secret-file" && !value.empty()) {
            options.secretFile = value;
        } else {
            return false;
        }
    }
    return true;
}

#include "ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <thread>

#include "LeaderboardStore.h"

namespace {

int Cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::optional<long> Number(const std::string& text, long low, long high) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool ParseListen(const std::string& text, ServerOptions& options) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    auto port = Number(text.substr(colon + 1), 0, 65535);
    if (!port) {
        return false;
    }
    options.host = text.substr(0, colon);
    options.port = static_cast<int>(*port);
    return true;
}

}  // namespace

int ServerOptions::Readers() const {
    if (LeaderboardStore::IsPostgresAddress(database)) {
        return std::min(threads.workers, Cores());
    }
    return threads.workers;
}

const char* ServerOptions::Usage() {
    return "usage: umbra-leaderboard-server [--listen HOST:PORT] [--db PATH|postgresql://...]\n"
           "                                [--workers N] [--io-threads N] [--max-connections N]\n"
           "  --listen           address to serve on (default 127.0.0.1:9000)\n"
           "  --db               SQLite file for players and boards (default "
           "leaderboard.sqlite3),\n"
           "                     or a PostgreSQL address that several servers may share\n"
           "  --workers          requests handled at once (default 64)\n"
           "  --io-threads       threads reading and writing connections (default cores / 4)\n"
           "  --max-connections  open connections at once; more are turned away (default 1000)\n";
}

bool ServerOptions::Parse(const std::vector<std::string>& arguments, ServerOptions& options) {
    options.threads.io = std::max(2, Cores() / 4);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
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
        } else if (flag == "--workers" && (number = Number(value, 1, 4096))) {
            options.threads.workers = static_cast<int>(*number);
        } else if (flag == "--io-threads" && (number = Number(value, 1, 256))) {
            options.threads.io = static_cast<int>(*number);
        } else if (flag == "--max-connections" && (number = Number(value, 1, 1'000'000))) {
            options.limits.maxConnections = static_cast<std::size_t>(*number);
        } else {
            return false;
        }
    }
    return true;
}

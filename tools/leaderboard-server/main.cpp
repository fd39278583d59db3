// umbra-leaderboard-server: answers the leaderboard protocol at /zelleaderboard over HTTP,
// storing players and daily boards in one SQLite file.
#include <httplib.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "LeaderboardService.h"
#include "LeaderboardStore.h"

namespace {

constexpr std::size_t maxRequestBytes = 64 * 1024;

struct Options {
    std::string host = "127.0.0.1";
    int port = 9000;
    std::string dbPath = "leaderboard.sqlite3";
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: umbra-leaderboard-server [--listen HOST:PORT] [--db PATH]\n"
                 "  --listen  address to serve on (default 127.0.0.1:9000)\n"
                 "  --db      SQLite file for players and boards (default leaderboard.sqlite3)\n");
}

bool ParseListen(const std::string& text, Options& options) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    try {
        std::size_t used = 0;
        int port = std::stoi(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1 || port < 0 || port > 65535) {
            return false;
        }
        options.host = text.substr(0, colon);
        options.port = port;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        bool hasValue = i + 1 < argc;
        if (flag == "--listen" && hasValue) {
            if (!ParseListen(argv[++i], options)) {
                return false;
            }
        } else if (flag == "--db" && hasValue) {
            options.dbPath = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Stops the server on SIGINT or SIGTERM, handled on a thread of its own rather than in a
// signal handler.
std::thread StopOnSignal(httplib::Server& server, sigset_t signals) {
    return std::thread([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        spdlog::info("signal {}: stopping", received);
        server.stop();
    });
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("leaderboard"));
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        LeaderboardStore store(options.dbPath);
        LeaderboardService service(store);
        httplib::Server server;
        server.set_payload_max_length(maxRequestBytes);
        // Headers and body go out in separate writes; without this, Nagle's algorithm holds
        // the body back for the client's delayed ACK (about 40 ms per answer).
        server.set_tcp_nodelay(true);
        server.Post("/zelleaderboard", [&service](const httplib::Request& request,
                                                  httplib::Response& response) {
            response.set_content(service.Answer(request.body), "text/plain; charset=utf-8");
        });
        if (!server.bind_to_port(options.host, options.port)) {
            spdlog::error("cannot listen on {}:{}", options.host, options.port);
            return 1;
        }
        std::thread stopper = StopOnSignal(server, signals);
        spdlog::info("leaderboard server on http://{}:{}/zelleaderboard, database {}", options.host,
                     options.port, options.dbPath);
        bool served = server.listen_after_bind();
        pthread_kill(stopper.native_handle(), SIGTERM);  // lets the waiter go if no signal came
        stopper.join();
        if (!served) {
            spdlog::error("the server stopped on an error");
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return 1;
    }
}

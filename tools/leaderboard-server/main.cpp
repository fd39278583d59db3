// umbra-leaderboard-server: answers the leaderboard protocol at /zelleaderboard over HTTP,
// storing players and daily boards in one SQLite file or in a PostgreSQL database.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HttpServer.h"
#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "ServerOptions.h"
#include "ServerSecret.h"
#include "StaticFiles.h"

namespace {

constexpr const char* kPath = "/zelleaderboard";

// Without a password in the log: the address may carry one.
std::string DatabaseForLog(const std::string& database) {
    return LeaderboardStore::IsPostgresAddress(database) ? "PostgreSQL" : database;
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("leaderboard"));
    ServerOptions options;
    if (!ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fputs(ServerOptions::Usage(), stderr);
        return 2;
    }
    // Signals are taken by sigwait below, not by a handler, so every thread started from here
    // on must have them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // SQLite's memory statistics take a process-wide lock on every allocation; nothing here
    // reads them.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    try {
        auto store =
            LeaderboardStore::Open(options.database, {options.threads, options.syncEveryCommit});
        auto rules = options.rules;
        rules.secret = ServerSecret::LoadOrCreate(options.secretFile.empty()
                                                      ? ServerSecret::DefaultPath(options.database)
                                                      : std::filesystem::path(options.secretFile));
        HttpServer server(kPath, options.limits, options.threads);
        if (!options.webRoot.empty())
            server.ServeFiles(std::make_shared<const StaticFiles>(options.webRoot));
        LeaderboardService service(*store, std::move(rules), std::chrono::system_clock::now,
                                   [&server] { return server.PostHere(); });
        int port = server.Start(options.host, options.port,
                                [&service](std::string_view body, const std::string& client,
                                           HttpServer::Respond respond) {
                                    service.Answer(body, client, std::move(respond));
                                });
        const bool v6 = options.host.find(':') != std::string::npos;
        spdlog::info("leaderboard server on http://{}{}{}:{}{}, database {}", v6 ? "[" : "",
                     options.host, v6 ? "]" : "", port, kPath, DatabaseForLog(options.database));
        int received = 0;
        sigwait(&signals, &received);
        spdlog::info("signal {}: stopping", received);
        server.Stop();
        store.reset();  // commits what is queued; those answers go nowhere
        return 0;
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return 1;
    }
}

#pragma once

#include <string>
#include <vector>

#include "HttpLimits.h"
#include "HttpServer.h"

// The command line of umbra-leaderboard-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 9000;
    std::string database = "leaderboard.sqlite3";
    HttpServer::Threads threads;
    HttpLimits limits;

    // Read connections the store may keep open: one per worker for SQLite, where they are
    // cheap; for PostgreSQL about one per core, since every process takes its share of the
    // database's connections.
    int Readers() const;

    static const char* Usage();
    // Nothing when the arguments are not understood.
    static bool Parse(const std::vector<std::string>& arguments, ServerOptions& options);
};

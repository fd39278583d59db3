/*
 * Starts a private PostgreSQL cluster through a shell script, hands out numbered databases on it
 * and stops it at the end. The constructor makes a folder and keeps the address the script prints;
 * later connections derive from that address. A failed start becomes an exception carrying the
 * script's error output.
 */
#include "TemporaryPostgres.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "PostgresConnection.h"

namespace {

// Initialised at program start, so the cluster must not be requested from another file's static
// initialisers, which may run earlier.
const std::string script =
    std::string(UMBRA_SOURCE_DIR) + "/tools/leaderboard-server/temporary-postgres";

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a command; its standard output, or an exception holding its standard error.
std::string Run(const std::string& command, const std::string& errors) {
    // popen captures standard output only, so errors go to a file that can be quoted if the
    // command fails.
    FILE* pipe = ::popen((command + " 2>" + errors).c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char chunk[512];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, read);
    }
    int status = ::pclose(pipe);
    if (status != 0) {
        throw std::runtime_error("PostgreSQL for the tests: " + ReadFile(errors));
    }
    // The script's output is used as an address, which a trailing newline would spoil.
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

}  // namespace

TemporaryPostgres& TemporaryPostgres::Shared() {
    // Built on the first call; if the constructor throws, the next call tries again.
    static TemporaryPostgres cluster;
    return cluster;
}

TemporaryPostgres::TemporaryPostgres() {
    std::string pattern = (std::filesystem::temp_directory_path() / "umbra-pg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for PostgreSQL");
    }
    folder_ = pattern;
    // The cluster outlives no test, so it need not survive a crash of its own machine.
    address_ =
        Run(script + " start " + folder_ + " --owner " + std::to_string(::getpid()) + " fsync=off",
            folder_ + ".errors");
    // The error file lies beside the folder, not in it, and goes only after a successful start.
    std::filesystem::remove(folder_ + ".errors");
}

TemporaryPostgres::~TemporaryPostgres() {
    std::system((script + " stop " + folder_ + " >/dev/null 2>&1").c_str());
}

std::string TemporaryPostgres::CreateDatabase() {
    std::string name = "test" + std::to_string(++databases_);
    PostgresConnection(address_).Execute(("CREATE DATABASE " + name).c_str());
    std::string database = address_;
    // The 10 characters of "/postgres?" give way to the new name, so "/postgres?" becomes
    // "/test1?" and the parameters after it stay. An address without that part makes replace
    // throw.
    database.replace(database.find("/postgres?"), 10, "/" + name + "?");
    return database;
}

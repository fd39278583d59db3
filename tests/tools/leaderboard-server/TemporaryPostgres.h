#pragma once

#include <string>

// The PostgreSQL cluster of one test process, started on first use by the project's
// temporary-postgres script (a folder of its own, a Unix socket, a free port) and stopped when
// the process ends; the script also stops it should the process die first.
class TemporaryPostgres {
  public:
    // Throws with the script's own words when no cluster can be started, for instance when
    // the PostgreSQL binaries are missing: the tests fail then, they do not skip.
    static TemporaryPostgres& Shared();

    ~TemporaryPostgres();
    TemporaryPostgres(const TemporaryPostgres&) = delete;
    TemporaryPostgres& operator=(const TemporaryPostgres&) = delete;

    // The address of a new, empty database.
    std::string CreateDatabase();

  private:
    TemporaryPostgres();

    std::string folder_;
    std::string address_;  // of the cluster's "postgres" database
    int databases_ = 0;
};

#pragma once

#include <filesystem>
#include <string>

// The server's secret key, kept in a file only its owner may read: made with random bytes on
// the first start, read on every later one. Servers sharing one database must share the file.
class ServerSecret {
  public:
    // The secret's bytes. Throws when the file cannot be made or read, holds no secret, or
    // may be read by anyone but its owner.
    static std::string LoadOrCreate(const std::filesystem::path& file);

    // Where the secret is kept when no setting says: beside a SQLite file, in the working
    // folder for a PostgreSQL address.
    static std::filesystem::path DefaultPath(const std::string& database);
};

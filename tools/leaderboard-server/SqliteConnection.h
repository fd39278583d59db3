#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection, used by one thread at a time, with its prepared statements kept for
// reuse. Every value reaches SQL as a bound parameter.
class SqliteConnection {
  public:
    // A statement taken from the connection's cache; reset and unbound when it goes.
    class Statement {
      public:
        Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, const std::string& text);
        Statement& Bind(int index, std::int64_t value);
        // True while a row is available.
        bool Step();
        // Like Step, but a constraint violation gives false instead of throwing.
        bool StepUnlessConstraint();
        std::int64_t Int(int column);
        std::optional<std::string> Text(int column);

      private:
        sqlite3* db_;
        sqlite3_stmt* statement_;
    };

    SqliteConnection(const std::string& path, bool readOnly);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes();

  private:
    // Looked up by the SQL text without making a string of it each time.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

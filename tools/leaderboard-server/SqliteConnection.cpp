/*
 * Wraps the SQLite C interface so that failures to open, prepare or step become exceptions
 * carrying SQLite's message. Prepare compiles a SQL text on first use and lends it out as a
 * Statement, which is bound, stepped and read, and whose destructor readies it for the next loan.
 * The connection owns the compiled statements, so a Statement must be gone before its connection
 * is.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
}

}  // namespace

SqliteConnection::Statement::~Statement() {
    // Reset ends the read the statement may hold open but keeps its bindings, so they are cleared
    // separately; otherwise the next borrower would inherit them.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteConnection::Statement& SqliteConnection::Statement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass a temporary.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

SqliteConnection::Statement& SqliteConnection::Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

bool SqliteConnection::Statement::Step() {
    int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status != SQLITE_DONE) {
        Fail(db_, "step");
    }
    return false;
}

bool SqliteConnection::Statement::StepUnlessConstraint() {
    int status = sqlite3_step(statement_);
    // The low byte is the primary code: a unique violation can arrive as 2067, and 2067 & 0xFF is
    // 19, SQLITE_CONSTRAINT.
    if ((status & 0xFF) == SQLITE_CONSTRAINT) {
        return false;
    }
    if (status != SQLITE_DONE && status != SQLITE_ROW) {
        Fail(db_, "step");
    }
    return true;
}

std::int64_t SqliteConnection::Statement::Int(int column) {
    return sqlite3_column_int64(statement_, column);
}

std::optional<std::string> SqliteConnection::Statement::Text(int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) {
        return std::nullopt;
    }
    // Copied, because SQLite's pointer lasts only until the next step or reset.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

SqliteConnection::SqliteConnection(const std::string& path, bool readOnly) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (readOnly ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close; a failed open
        // usually still leaves a handle to close.
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + error);
    }
    sqlite3_busy_timeout(db_, 5000);
    if (readOnly) {
        Execute("PRAGMA query_only=1");
    }
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : statements_) {
        // SQLite refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

// Two live Statements of the same text would share one sqlite3_stmt, and the end of one would
// reset the other.
SqliteConnection::Statement SqliteConnection::Prepare(const char* sql) {
    auto found = statements_.find(std::string_view(sql));
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            Fail(db_, "prepare");
        }
        found = statements_.emplace(sql, statement).first;
    }
    return Statement(db_, found->second);
}

void SqliteConnection::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + text);
    }
}

int SqliteConnection::Changes() {
    // Rows changed by triggers are not counted.
    return sqlite3_changes(db_);
}

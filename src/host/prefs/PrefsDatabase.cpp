#include "host/prefs/PrefsDatabase.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace host {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// A name next to `file` that no file has yet.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path candidate = WithSuffix(file, base);
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(candidate, ignored); ++n)
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    return candidate;
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
    const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const int type = sqlite3_column_type(row, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            return PrefsValue(static_cast<std::int32_t>(v));
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return PrefsValue(static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (kind == "string" && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return PrefsValue(
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
    return std::nullopt;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ignored);
    if (TryOpen())
        return;
    spdlog::warn("prefs: {} is damaged or not a database; moving it aside and starting fresh",
                 file_.string());
    MoveAside();
    if (!TryOpen()) {
        spdlog::error("prefs: cannot create {}; settings last only until the game closes",
                      file_.string());
    }
}

PrefsDatabase::~PrefsDatabase() {
    Close();
}

bool PrefsDatabase::TryOpen() {
    loaded_.clear();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    // Checked before anything is written, so a file that is moved aside keeps its bytes. WAL
    // keeps every committed frame across a killed process; NORMAL syncs at checkpoints only,
    // which makes a commit per frame cheap and still never leaves a torn file.
    const bool ok = IntegrityOk() && Exec(kSchema) && Prepare() && LoadRows() &&
                    Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL");
    if (!ok)
        Close();
    return ok;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsDatabase::IntegrityOk() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW;
    if (ok) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = verdict && std::string(verdict) == "ok";
    }
    sqlite3_finalize(check);
    return ok;
}

bool PrefsDatabase::Prepare() {
    return sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET kind = ?2, value = ?3",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) ==
               SQLITE_OK;
}

bool PrefsDatabase::LoadRows() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (auto value = ReadValue(rows)) {
            loaded_[key] = std::move(*value);
        } else {
            spdlog::warn("prefs: ignoring the unreadable value stored under \"{}\"", key);
        }
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Write(const std::map<std::string, PrefsChange>& changes) {
    if (!db_ || changes.empty())
        return db_ != nullptr;
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    for (const auto& [key, change] : changes) {
        if (!WriteOne(key, change))
            spdlog::warn("prefs: could not store \"{}\": {}", key, sqlite3_errmsg(db_));
    }
    if (Exec("COMMIT"))
        return true;
    Exec("ROLLBACK");
    return false;
}

bool PrefsDatabase::WriteOne(const std::string& key, const PrefsChange& change) {
    sqlite3_stmt* statement = change ? upsert_ : erase_;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (change) {
        sqlite3_bind_text(statement, 2, PrefsKindName(*change), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&*change)) {
            sqlite3_bind_int64(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*change)) {
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(*change);
            sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return ok;
}

void PrefsDatabase::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

void PrefsDatabase::MoveAside() {
    Close();
    std::error_code error;
    if (!std::filesystem::exists(file_, error))
        return;
    const std::filesystem::path aside = FreeAsideName(file_);
    std::filesystem::rename(file_, aside, error);
    if (error) {
        spdlog::error("prefs: cannot move {} aside: {}", file_.string(), error.message());
        return;
    }
    // A log left by the damaged file must not be replayed into the fresh one.
    std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), error);
    std::filesystem::remove(WithSuffix(file_, "-shm"), error);
    movedAside_ = aside;
    spdlog::warn("prefs: the damaged store is kept as {}", aside.string());
}

}  // namespace host

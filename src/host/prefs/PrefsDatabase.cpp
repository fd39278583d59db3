#include "host/prefs/PrefsDatabase.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// Something SQLite might open that is no database file: a folder, a pipe, a device.
bool IsNotAFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const auto status = std::filesystem::status(file, ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool IsBusy(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only these results speak about the bytes of the file. Every other failure (a permission, a
// full disk, an I/O error) says nothing against them, so it never costs the player the file.
bool IsDamage(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        // Our own statements refused by the file's schema: a table of another shape.
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// A journal or log beside the file that still holds changes the file itself lacks.
bool HasPendingLog(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(WithSuffix(file, suffix), error);
        if (!error && size > 0)
            return true;
    }
    return false;
}

// An address that makes SQLite read `file` exactly as it lies, taking no lock and creating no
// file beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::error_code ignored;
    std::string uri = "file:";
    for (unsigned char ch : std::filesystem::absolute(file, ignored).lexically_normal().string()) {
        if ((ch < 128 && std::isalnum(ch)) || std::strchr("/-._~", ch)) {
            uri += static_cast<char>(ch);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

bool HasNull(sqlite3_stmt* row) {
    for (int column = 0; column < 3; ++column) {
        if (sqlite3_column_type(row, column) == SQLITE_NULL)
            return true;
    }
    return false;
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
    const std::string kind = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            return PrefsValue(static_cast<std::int32_t>(v));
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return PrefsValue(static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (kind == "string" && type == SQLITE_TEXT) {
        return PrefsValue(ColumnText(row, 2));
    }
    return std::nullopt;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ignored);
    Verdict verdict = OpenPatiently();
    if (verdict == Verdict::Damaged) {
        spdlog::warn("prefs: {} is damaged ({}); moving it aside and starting fresh",
                     file_.string(), lastError_);
        if (MoveAside())
            verdict = OpenPatiently();
    }
    if (verdict != Verdict::Opened)
        GiveUpWriting(verdict);
}

PrefsDatabase::~PrefsDatabase() {
    Close();
}

PrefsDatabase::Verdict PrefsDatabase::OpenPatiently() {
    Verdict verdict = TryOpen();
    for (int attempt = 1; verdict == Verdict::Busy && attempt < kOpenAttempts; ++attempt) {
        spdlog::warn("prefs: {} is in use by another program ({}); trying again", file_.string(),
                     lastError_);
        verdict = TryOpen();
    }
    return verdict;
}

PrefsDatabase::Verdict PrefsDatabase::TryOpen() {
    Close();
    loaded_.clear();
    rowsRead_ = false;
    if (IsNotAFile(file_)) {
        lastError_ = "not a regular file";
        return Verdict::Damaged;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (opened != SQLITE_OK)
        return Fail(opened);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(kOpenWait.count()));
    // Reading through a read-only connection would leave SQLite's side files behind, owned by
    // us, in the way of whoever owns the file; such a file is read without them instead.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only to this user";
        return Verdict::Unwritable;
    }
    const Verdict read = Read();
    return read == Verdict::Opened ? MakeWritable() : read;
}

PrefsDatabase::Verdict PrefsDatabase::Fail(int resultCode) {
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
    if (IsBusy(resultCode))
        return Verdict::Busy;
    return IsDamage(resultCode) ? Verdict::Damaged : Verdict::Unwritable;
}

// Checked before anything is written, so a file that is moved aside keeps its bytes. Making the
// table is a no-op for a store that has one.
PrefsDatabase::Verdict PrefsDatabase::Read() {
    const Verdict intact = CheckIntegrity();
    if (intact != Verdict::Opened)
        return intact;
    if (!Exec(kSchema))
        return Fail(sqlite3_extended_errcode(db_));
    return LoadRows();
}

PrefsDatabase::Verdict PrefsDatabase::MakeWritable() {
    const char* upsert =
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = ?2, value = ?3";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) !=
            SQLITE_OK)
        return Fail(sqlite3_extended_errcode(db_));
    // WAL keeps every committed frame across a killed process; NORMAL syncs at checkpoints only,
    // which makes a commit per frame cheap and still never leaves a torn file.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL"))
        return Fail(sqlite3_extended_errcode(db_));
    return ProbeWrite();
}

PrefsDatabase::Verdict PrefsDatabase::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    const int prepared = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (prepared != SQLITE_OK)
        return Fail(prepared);
    Verdict verdict = Verdict::Opened;
    const int stepped = sqlite3_step(check);
    if (stepped != SQLITE_ROW) {
        verdict = Fail(stepped);
    } else if (const std::string text = ColumnText(check, 0); text != "ok") {
        lastError_ = "integrity check: " + text;
        verdict = Verdict::Damaged;
    }
    sqlite3_finalize(check);
    return verdict;
}

PrefsDatabase::Verdict PrefsDatabase::LoadRows() {
    sqlite3_stmt* rows = nullptr;
    const int prepared =
        sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
    if (prepared != SQLITE_OK)
        return Fail(prepared);
    int stepped = SQLITE_DONE;
    bool hasNull = false;
    while (!hasNull && (stepped = sqlite3_step(rows)) == SQLITE_ROW) {
        hasNull = HasNull(rows);
        if (hasNull)
            continue;
        std::string key = ColumnText(rows, 0);
        if (auto value = ReadValue(rows)) {
            loaded_[std::move(key)] = std::move(*value);
        } else {
            spdlog::warn("prefs: ignoring the unreadable value stored under \"{}\"", key);
        }
    }
    Verdict verdict = Verdict::Opened;
    if (hasNull) {
        lastError_ = "a row without a key, a kind or a value";
        verdict = Verdict::Damaged;
    } else if (stepped != SQLITE_DONE) {
        verdict = Fail(stepped);
    }
    sqlite3_finalize(rows);
    rowsRead_ = verdict == Verdict::Opened;
    return verdict;
}

// Writing the header's user version back unchanged proves that a commit reaches the disk, side
// files and folder included, before the game counts on it.
PrefsDatabase::Verdict PrefsDatabase::ProbeWrite() {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK)
        return Fail(sqlite3_extended_errcode(db_));
    const int stepped = sqlite3_step(read);
    const int version = stepped == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
    sqlite3_finalize(read);
    const std::string rewrite =
        "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; COMMIT";
    if (stepped == SQLITE_ROW && Exec(rewrite.c_str()))
        return Verdict::Opened;
    const Verdict verdict = Fail(sqlite3_extended_errcode(db_));
    if (!sqlite3_get_autocommit(db_))
        Exec("ROLLBACK");
    return verdict;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads the rows of a file this run may not change, making nothing beside it: a folder that
// cannot be written has no room for SQLite's shared-memory file, so a file with no pending log
// is read as it lies on disk.
void PrefsDatabase::ReadWithoutWriting() {
    Close();
    loaded_.clear();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file_, ignored))
        return;
    const bool pendingLog = HasPendingLog(file_);
    const std::string address = pendingLog ? file_.string() : ImmutableUri(file_);
    const int flags =
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (pendingLog ? 0 : SQLITE_OPEN_URI);
    if (sqlite3_open_v2(address.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(kOpenWait.count()));
        if (CheckIntegrity() != Verdict::Opened || LoadRows() != Verdict::Opened)
            loaded_.clear();
    }
    Close();
}

void PrefsDatabase::GiveUpWriting(Verdict verdict) {
    Close();
    const std::string reason = lastError_;
    if (verdict == Verdict::Damaged) {
        loaded_.clear();
    } else if (verdict == Verdict::Unwritable && !rowsRead_) {
        ReadWithoutWriting();
    }
    const char* what = verdict == Verdict::Busy      ? "is in use by another program"
                       : verdict == Verdict::Damaged ? "is damaged and cannot be replaced"
                                                     : "cannot be written";
    unwritable_ = file_.string() + " " + what + " (" + reason + ")";
    spdlog::error("prefs: {}; {} stored values read, and nothing this run changes will be kept",
                  unwritable_, loaded_.size());
}

bool PrefsDatabase::Write(const std::map<std::string, PrefsChange>& changes,
                          std::chrono::milliseconds lockWait) {
    if (!db_) {
        lastError_ = unwritable_.empty() ? "the store has no file" : unwritable_;
        return false;
    }
    if (changes.empty())
        return true;
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));
    if (!Exec("BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    for (const auto& [key, change] : changes) {
        if (!WriteOne(key, change)) {
            Exec("ROLLBACK");
            return false;
        }
    }
    if (Exec("COMMIT"))
        return true;
    lastError_ = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_))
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
    if (!ok)
        lastError_ = "\"" + key + "\": " + sqlite3_errmsg(db_);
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

bool PrefsDatabase::MoveAside() {
    Close();
    std::error_code error;
    if (!std::filesystem::exists(file_, error))
        return true;
    const std::filesystem::path aside = FreeAsideName(file_);
    std::filesystem::rename(file_, aside, error);
    if (error) {
        lastError_ = "cannot move it aside: " + error.message();
        spdlog::error("prefs: cannot move {} aside: {}", file_.string(), error.message());
        return false;
    }
    // A log left by the damaged file must not be replayed into the fresh one.
    std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), error);
    std::filesystem::remove(WithSuffix(file_, "-shm"), error);
    movedAside_ = aside;
    spdlog::warn("prefs: the damaged store is kept as {}", aside.string());
    return true;
}

}  // namespace host

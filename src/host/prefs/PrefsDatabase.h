#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// The store's file: one SQLite table of typed values. Only proven damage (not a database, a
// failed integrity check, a table of another shape, a row that cannot be read) moves the file
// aside for a fresh one. A file that is busy, read-only, owned by someone else or in a folder
// that cannot be written is never touched: its rows are read where possible and IsOpen() is
// false, with the reason in Unwritable(). Every statement binds its values; no text is spliced.
class PrefsDatabase {
  public:
    // How long a write waits for a lock another program holds; short, since writes come at the
    // end of a frame and a failed one is simply tried again.
    static constexpr std::chrono::milliseconds kFrameWait{10};
    // How long opening waits for a lock, per attempt.
    static constexpr std::chrono::milliseconds kOpenWait{1000};
    static constexpr int kOpenAttempts = 3;

    // Opens or creates `file`.
    explicit PrefsDatabase(std::filesystem::path file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // True while changes can reach the file.
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved to when this database opened, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }
    // Why nothing written this run will reach the file, as a clause ("… cannot be written
    // (reason)"); empty when the file is open for writing.
    const std::string& Unwritable() const { return unwritable_; }
    // The rows read when the file opened; the store takes them once.
    std::map<std::string, PrefsValue> TakeLoaded() { return std::move(loaded_); }

    // Applies every change in one transaction, all or nothing; false when nothing was applied,
    // with the reason in LastError().
    bool Write(const std::map<std::string, PrefsChange>& changes,
               std::chrono::milliseconds lockWait = kFrameWait);
    const std::string& LastError() const { return lastError_; }

  private:
    enum class Verdict { Opened, Busy, Damaged, Unwritable };

    Verdict OpenPatiently();
    Verdict TryOpen();
    Verdict Fail(int resultCode);
    Verdict Read();
    Verdict MakeWritable();
    Verdict CheckIntegrity();
    Verdict LoadRows();
    Verdict ProbeWrite();
    bool Exec(const char* sql);
    bool WriteOne(const std::string& key, const PrefsChange& change);
    void ReadWithoutWriting();
    void GiveUpWriting(Verdict verdict);
    void Close();
    bool MoveAside();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, PrefsValue> loaded_;
    bool rowsRead_ = false;
    bool fileReadOnly_ = false;
    std::string lastError_;
    std::string unwritable_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace host

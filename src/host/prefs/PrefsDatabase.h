#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// The store's file: one SQLite table of typed values. A file that is not a database, fails its
// integrity check or holds a table of another shape is moved aside and a fresh file takes its
// place, so the game always starts. Every statement binds its values; no text is spliced in.
class PrefsDatabase {
  public:
    // Opens or creates `file`; when not even a fresh file can be made, IsOpen() is false.
    explicit PrefsDatabase(std::filesystem::path file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved to when this database opened, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }
    // The rows read when the file opened; the store takes them once.
    std::map<std::string, PrefsValue> TakeLoaded() { return std::move(loaded_); }

    // Applies every change in one transaction; false (nothing applied) when it failed.
    bool Write(const std::map<std::string, PrefsChange>& changes);

  private:
    bool TryOpen();
    bool Exec(const char* sql);
    bool IntegrityOk();
    bool Prepare();
    bool LoadRows();
    bool WriteOne(const std::string& key, const PrefsChange& change);
    void Close();
    void MoveAside();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, PrefsValue> loaded_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace host

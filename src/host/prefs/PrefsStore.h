#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/Event.h"
#include "host/fwd.h"
#include "host/prefs/PrefsValue.h"

namespace host {

class PrefsDatabase;

// The key-value preference store: an int, a float or a string per key. Reads come from memory;
// writes collect until Commit, which applies them to the file in one transaction. Attached to an
// engine it commits at the end of every frame that wrote, when focus is lost, on pause and on
// quit. Reading a key with another kind than it holds gives the default.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // A store in memory only, for tests and for when no file can be had.
    PrefsStore();
    // The store kept in `file` (created when missing, replaced when damaged). A file that cannot
    // be written is read but never touched, and the store keeps this run's changes in memory.
    explicit PrefsStore(const std::filesystem::path& file);
    // Commits what is pending, waiting longer for a lock than a frame's commit does.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) {
        return dataDir / kFileName;
    }

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // The value and its kind, or nothing for an absent key.
    std::optional<PrefsValue> Get(const std::string& key) const;

    void SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void Set(const std::string& key, PrefsValue value);
    void DeleteKey(const std::string& key);

    // Every key in key order.
    const std::map<std::string, PrefsValue>& Values() const { return values_; }
    bool HasPendingWrites() const { return !pending_.empty(); }
    // False when the store runs in memory only (no file, or one that cannot be written).
    bool IsPersistent() const;
    // Where a damaged file was moved when this store opened, if it was.
    std::optional<std::filesystem::path> MovedAside() const;
    // For the player, once: set when the store has a file but nothing this run changes will be
    // kept in it (read-only, in use by another program, not to be made). Empty otherwise.
    const std::string& NothingKeptNotice() const { return nothingKeptNotice_; }
    // What the player is to be told now, once a run: the notice above at start, or the first
    // time a save fails later (the disk filled), the same notice with that save's reason. Empty
    // after it was taken, and while saving works.
    std::string TakePlayerNotice();

    // Writes what changed since the last commit in one transaction. A failed commit keeps the
    // changes, logs an error and tries again at the next commit.
    void Commit();
    // Raised after each commit that reached the file, so that a platform whose file system
    // lives in memory (the browser's) copies the file to lasting storage.
    Event<> committed;
    // Commits at the engine's moments (end of a frame that wrote, focus loss, pause, quit).
    // Safe in either order of destruction: the hooks do nothing once the store is gone.
    void AttachTo(Engine& engine);

  private:
    void CommitWaiting(std::chrono::milliseconds lockWait);

    std::map<std::string, PrefsValue> values_;
    std::map<std::string, PrefsChange> pending_;
    std::unique_ptr<PrefsDatabase> database_;
    std::shared_ptr<PrefsStore*> self_ = std::make_shared<PrefsStore*>(this);
    bool commitFailing_ = false;
    std::string nothingKeptNotice_;
    std::string playerNotice_;
    bool playerTold_ = false;
};

}  // namespace host

/*
 * Keeps two maps in step: one answers every read, the other collects the changes the file has yet
 * to receive. Setting and deleting touch memory alone. The engine hooks, an explicit commit and
 * the destructor all end in CommitWaiting, which hands the collected changes to the database and
 * empties them on success. A failed write leaves them collected, so the next commit sends them
 * again together with newer ones.
 */
#include "host/prefs/PrefsStore.h"

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/prefs/PrefsDatabase.h"

namespace host {

namespace {

std::string NothingKept(const std::string& reason) {
    return "Progress cannot be saved: " + reason +
           ". You can play, but nothing will be kept when the game closes.";
}

// No conversion between kinds: a key holding the int 3 gives defaultValue when read as a float,
// not 3.0.
template <typename T>
T Read(const std::map<std::string, PrefsValue>& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& file)
    : database_(std::make_unique<PrefsDatabase>(file)) {
    // Loaded rows go into values_ without entering pending_, so opening a store leaves nothing to
    // write back.
    values_ = database_->TakeLoaded();
    if (!database_->Unwritable().empty()) {
        nothingKeptNotice_ = NothingKept(database_->Unwritable());
        playerNotice_ = nothingKeptNotice_;
    }
}

PrefsStore::~PrefsStore() {
    // No later commit can retry, hence the longer wait for a lock.
    CommitWaiting(PrefsDatabase::kOpenWait);
    // Changes remain here only after a failed write, since CommitWaiting clears them when there is
    // no writable database; database_ is therefore not null.
    if (!pending_.empty()) {
        spdlog::error("prefs: {} changes are lost: {} could not be written ({})", pending_.size(),
                      database_->File().string(), database_->LastError());
    }
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Read(values_, key, defaultValue);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::optional<PrefsValue> PrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void PrefsStore::Set(const std::string& key, PrefsValue value) {
    // Copy first, move second; the other order would store a moved-from value. Setting 5 and then
    // 7 before a commit leaves a single change, 7.
    values_[key] = value;
    pending_[key] = std::move(value);
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Replaces a pending value for the key, so a set followed by a delete reaches the file as a
    // delete.
    if (values_.erase(key) != 0)
        pending_[key] = std::nullopt;
}

bool PrefsStore::IsPersistent() const {
    return database_ && database_->IsOpen();
}

std::optional<std::filesystem::path> PrefsStore::MovedAside() const {
    return database_ ? database_->MovedAside() : std::nullopt;
}

void PrefsStore::Commit() {
    CommitWaiting(PrefsDatabase::kFrameWait);
}

void PrefsStore::CommitWaiting(std::chrono::milliseconds lockWait) {
    if (pending_.empty())
        return;
    // Memory only by choice or, with a file that cannot be written, after telling the player.
    if (!IsPersistent()) {
        // Values_ still holds these changes; dropping them here keeps pending_ from growing all
        // run.
        pending_.clear();
        return;
    }
    if (database_->Write(pending_, lockWait)) {
        if (commitFailing_)
            spdlog::info("prefs: saving to {} works again", database_->File().string());
        pending_.clear();
        commitFailing_ = false;
        // Raised after pending_ is cleared, so a value set by a subscriber waits for the next
        // commit instead of being wiped.
        committed.Raise();
        return;
    }
    // Logs the first failure of a streak, not one per frame; a success resets the flag.
    if (!commitFailing_) {
        spdlog::error("prefs: could not save {} changes to {} ({}); keeping them and retrying",
                      pending_.size(), database_->File().string(), database_->LastError());
        if (playerNotice_.empty())
            playerNotice_ = NothingKept(database_->LastError());
    }
    commitFailing_ = true;
}

std::string PrefsStore::TakePlayerNotice() {
    if (playerTold_ || playerNotice_.empty())
        return {};
    playerTold_ = true;
    return playerNotice_;
}

void PrefsStore::AttachTo(Engine& engine) {
    // The hooks hold a weak pointer to a small box containing this store's address. The box goes
    // when self_ is destroyed, after which lock() gives null.
    std::weak_ptr<PrefsStore*> self = self_;
    auto commit = [self] {
        if (auto alive = self.lock())
            (*alive)->Commit();
    };
    engine.AddStageHook(FrameStage::EndOfFrame, commit);
    engine.focusChanged.Subscribe([commit](bool hasFocus) {
        if (!hasFocus)
            commit();
    });
    engine.pauseChanged.Subscribe([commit](bool paused) {
        if (paused)
            commit();
    });
    engine.quitting.Subscribe(commit);
}

}  // namespace host

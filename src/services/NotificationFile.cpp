/*
 * Keeps the channels and the scheduled notifications in memory and mirrors them to a JSON file,
 * which is rewritten whole after a change. The constructor reads back only the scheduled
 * notifications; channels have to be registered again in each run, and until then a save writes
 * the file without them. With an empty path nothing is read or written and the lists live in
 * memory alone.
 */
#include "services/NotificationFile.h"

#include <algorithm>
#include <fstream>

#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"

namespace {

nlohmann::ordered_json ChannelJson(const NotificationChannel& channel) {
    // Each inner pair starts with a string, so the JSON library builds an object from the list and
    // not an array.
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance}};
}

// Load reads these same keys back, and the time must stay in a form that LocalDateTime::Parse
// accepts, or the entry is dropped at the next start.
nlohmann::ordered_json NotificationJson(const LocalNotification& notification) {
    return {{"channel", notification.channelId},
            {"title", notification.title},
            {"text", notification.text},
            {"fireTime", notification.fireTime.ToIsoString()}};
}

std::string StringField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    // The type is tested first because get would throw on a number or null; a missing or mistyped
    // field becomes empty text.
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

NotificationFile::NotificationFile(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void NotificationFile::RegisterChannel(const NotificationChannel& channel) {
    // An id is kept once: registering A, B and then a new A leaves B, A, with the new A's name,
    // description and importance.
    const auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), same), channels_.end());
    channels_.push_back(channel);
    spdlog::info("notifications: channel \"{}\" registered", channel.id);
    Save();
}

void NotificationFile::Send(const LocalNotification& notification) {
    // Duplicates are kept: sending the same notification twice schedules two entries.
    scheduled_.push_back(notification);
    spdlog::info("notifications: \"{}\" scheduled for {} on channel \"{}\"", notification.title,
                 notification.fireTime.ToIsoString(), notification.channelId);
    Save();
}

void NotificationFile::CancelAll() {
    // Nothing scheduled means nothing to change, so the file is not rewritten. Channels survive a
    // cancel.
    if (scheduled_.empty())
        return;
    spdlog::info("notifications: {} scheduled notification(s) cancelled", scheduled_.size());
    scheduled_.clear();
    Save();
}

nlohmann::ordered_json NotificationFile::ToJson() const {
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const auto& channel : channels_)
        channels.push_back(ChannelJson(channel));
    nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
    for (const auto& notification : scheduled_)
        scheduled.push_back(NotificationJson(notification));
    return {{"channels", std::move(channels)}, {"scheduled", std::move(scheduled)}};
}

// Notifications left by an earlier run; a file that cannot be read is logged and starts empty,
// as the device would after its notifications were cleared.
void NotificationFile::Load() {
    std::error_code ignored;
    // A missing file, as on a first run, is no error and gives no warning.
    if (file_.empty() || !std::filesystem::exists(file_, ignored))
        return;
    std::ifstream in(file_, std::ios::binary);
    // With exceptions turned off, broken or empty text gives a discarded value. That is not an
    // object, so it ends in the warning below.
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    const auto list = saved.is_object() ? saved.find("scheduled") : saved.end();
    if (!saved.is_object() || list == saved.end() || !list->is_array()) {
        spdlog::warn("notifications: {} is unreadable; starting with none scheduled",
                     file_.string());
        return;
    }
    for (const auto& entry : *list) {
        LocalNotification notification;
        // A bad entry costs only itself, and the others still load. It stays in the file until the
        // next Save, which writes only what is in memory.
        if (!entry.is_object() ||
            !host::LocalDateTime::Parse(StringField(entry, "fireTime"), notification.fireTime))
            continue;
        notification.channelId = StringField(entry, "channel");
        notification.title = StringField(entry, "title");
        notification.text = StringField(entry, "text");
        scheduled_.push_back(std::move(notification));
    }
    spdlog::info("notifications: {} scheduled notification(s) kept from the last run",
                 scheduled_.size());
}

void NotificationFile::Save() const {
    std::string error;
    // A failed write leaves the lists as they are, and the next change writes the full state
    // again. dump throws on text that is not valid UTF-8, so names, titles and texts must be
    // UTF-8.
    if (!file_.empty() && !host::AtomicFile::Write(file_, ToJson().dump(2) + "\n", &error))
        spdlog::error("notifications: cannot write {}", error);
}

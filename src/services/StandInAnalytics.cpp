/*
 * Turns each event into a JSON object, appends it to a file when there is one, and keeps the
 * latest in memory. A failing file does not stop events from reaching memory.
 */
#include "services/StandInAnalytics.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "host/Clock.h"

StandInAnalytics::StandInAnalytics(std::filesystem::path eventsFile, const host::Clock& clock)
    : eventsFile_(std::move(eventsFile)), clock_(clock) {}

// The key is an account secret: it is taken, never shown.
void StandInAnalytics::SetDeveloperKey(const std::string&) {}

void StandInAnalytics::SetAppId(const std::string& appId) {
    appId_ = appId;
}

void StandInAnalytics::Init(const std::string&, const std::string& callbackObjectName) {
    spdlog::info("analytics: events of {} go to {} (answers to {})", appId_,
                 eventsFile_.empty() ? "memory" : eventsFile_.string(), callbackObjectName);
}

void StandInAnalytics::SendRichEvent(const std::string& eventName, const Parameters& eventValues) {
    nlohmann::json event = {{"name", eventName},
                            {"params", nlohmann::json(eventValues)},
                            {"time", clock_.Now().ToIsoString()}};
    // The file comes first, because the event is moved into the deque below.
    Append(event);
    // With 128 events held, the oldest leaves before the new one enters.
    if (events_.size() == kKeptEvents)
        events_.pop_front();
    events_.push_back(std::move(event));
}

void StandInAnalytics::Append(const nlohmann::json& event) {
    if (eventsFile_.empty() || writeFailed_)
        return;
    std::ofstream out(eventsFile_, std::ios::app);
    // Bytes that are not UTF-8 become replacement characters; by default dump would throw on them.
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        // Stays set, so later events skip the file and the warning appears once.
        writeFailed_ = true;
        spdlog::warn("analytics: cannot write {}; only the latest events are kept, in memory",
                     eventsFile_.string());
    }
}

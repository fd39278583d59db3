#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "services/AnalyticsSdk.h"

namespace host {
class Clock;
}

// The desktop's analytics service: every event becomes one JSON line in a file
// ({"name":…,"params":{…},"time":…}, local time of the engine's clock), and the latest are kept in
// memory for the console. A file that cannot be written is reported once; memory still keeps the
// latest.
class StandInAnalytics : public AnalyticsSdk {
  public:
    // No file when `eventsFile` is empty.
    StandInAnalytics(std::filesystem::path eventsFile, const host::Clock& clock);

    void SetDeveloperKey(const std::string& devKey) override;
    void SetAppId(const std::string& appId) override;
    void Init(const std::string& devKey, const std::string& callbackObjectName) override;
    void SendRichEvent(const std::string& eventName, const Parameters& eventValues) override;

    // The last kKeptEvents events, oldest first: the service lives as long as the game and every
    // night sends a few, so keeping every one would grow a long session without end (the file
    // keeps them all).
    static constexpr std::size_t kKeptEvents = 128;
    const std::deque<nlohmann::json>& Events() const { return events_; }

  private:
    void Append(const nlohmann::json& event);
    // Empty, or why the line could not be added.
    std::string AppendLine(const std::string& line) const;

    std::filesystem::path eventsFile_;
    const host::Clock& clock_;
    std::deque<nlohmann::json> events_;
    std::string appId_;
    bool writeFailed_ = false;
};

#include "services/StandInAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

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
    const std::string line =
        event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    if (const std::string problem = AppendLine(line); !problem.empty()) {
        writeFailed_ = true;
        spdlog::error("analytics: cannot write {}: {}; only the latest events are kept, in memory",
                      eventsFile_.string(), problem);
    }
}

// The log grows by whole lines only: a line that does not fit is cut off again, so a full disk
// never leaves half an event for the next reader. (The file is appended to in place, not
// rewritten: it holds every event of every run and a crash must not lose the run's.)
std::string StandInAnalytics::AppendLine(const std::string& line) const {
    const int fd = ::open(eventsFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::generic_category().message(errno);
    struct stat before {};
    int error = ::fstat(fd, &before) == 0 ? 0 : errno;
    std::size_t done = 0;
    while (error == 0 && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error != 0 && done > 0 && ::ftruncate(fd, before.st_size) != 0)
        spdlog::error("analytics: {} ends in part of a line", eventsFile_.string());
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::string() : std::generic_category().message(error);
}

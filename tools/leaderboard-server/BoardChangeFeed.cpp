#include "BoardChangeFeed.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <stdexcept>

#include <spdlog/spdlog.h>

namespace {

using namespace std::chrono_literals;

// Far longer than a commit takes from its statements to its end.
constexpr auto kNameMemory = 60s;

}  // namespace

BoardChangeFeed::BoardChangeFeed(std::string address, BoardCache& boards, std::string writer)
    : address_(std::move(address)), boards_(boards), writer_(std::move(writer)) {
    Listen();
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0)
        throw std::runtime_error("cannot make an eventfd for the board feed");
    thread_ = std::thread([this] { Run(); });
}

BoardChangeFeed::~BoardChangeFeed() {
    std::uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) != sizeof one)
        spdlog::error("cannot stop the board feed");
    thread_.join();
    ::close(wake_);
}

// Kept only once it listens, so a connection that fails halfway counts as never made.
void BoardChangeFeed::Listen() {
    auto connection = std::make_unique<PostgresConnection>(address_);
    connection->Execute("SET application_name = 'umbra-leaderboard-feed'");
    connection->Execute((std::string("LISTEN ") + kChannel).c_str());
    connection_ = std::move(connection);
}

bool BoardChangeFeed::Wait(int descriptor, int milliseconds) {
    pollfd watched[2] = {{wake_, POLLIN, 0}, {descriptor, POLLIN, 0}};
    ::poll(watched, descriptor >= 0 ? 2 : 1, milliseconds);
    return (watched[0].revents & POLLIN) == 0;
}

// While the database is away the boards may be stale; they are all loaded again once the feed
// listens.
void BoardChangeFeed::Run() {
    for (;;) {
        try {
            if (!connection_) {
                Listen();
                boards_.Reload();
                spdlog::info("the board feed listens again; the boards load afresh");
            }
            if (!Wait(connection_->Socket(), 1000))
                return;
            for (const auto& notification : connection_->Notifications())
                Receive(notification.payload);
        } catch (const std::exception& error) {
            // A connection just lost is tried again at once, one that cannot be made each second.
            bool lost = connection_ != nullptr;
            if (lost)
                spdlog::warn("the board feed lost its connection: {}", error.what());
            connection_.reset();
            if (!lost && !Wait(-1, 1000))
                return;
        }
    }
}

void BoardChangeFeed::Receive(const std::string& payload) {
    for (const BoardChange& change : BoardChange::Decode(payload))
        Apply(change);
    auto now = std::chrono::steady_clock::now();
    if (now - lastPrune_ > kNameMemory) {
        std::erase_if(recentNames_,
                      [&](const auto& entry) { return now - entry.second.heard > kNameMemory; });
        lastPrune_ = now;
    }
}

// A score carries the name read in its commit; a rename that committed between that read and
// the commit's end was heard before it, and wins.
void BoardChangeFeed::Apply(const BoardChange& change) {
    switch (change.kind) {
        case BoardChange::Kind::Score: {
            auto recent = RecentName(change.accountID);
            boards_.Put(change.game, change.day, change.accountID, change.place,
                        recent ? recent : change.name, change.best);
            if (recent)
                boards_.Rename(change.accountID, *recent);
            break;
        }
        case BoardChange::Kind::Name:
            recentNames_[change.accountID] = {change.name.value_or(""),
                                              std::chrono::steady_clock::now()};
            boards_.Rename(change.accountID, change.name.value_or(""));
            break;
        case BoardChange::Kind::Mark:
            if (change.writer == writer_) {
                {
                    std::lock_guard lock(markMutex_);
                    heardMark_ = std::max(heardMark_, change.mark);
                }
                markHeard_.notify_all();
            }
            break;
    }
}

std::optional<std::string> BoardChangeFeed::RecentName(const std::string& accountID) {
    auto found = recentNames_.find(accountID);
    if (found == recentNames_.end())
        return std::nullopt;
    return found->second.name;
}

bool BoardChangeFeed::AwaitMark(std::uint64_t mark, std::chrono::milliseconds limit) {
    std::unique_lock lock(markMutex_);
    return markHeard_.wait_for(lock, limit, [&] { return heardMark_ >= mark; });
}

/*
 * Maps full class names to factories for the tagged messages. ModelConverter passes a tag to
 * Create() and fills the object it returns, so a new message class must be listed in Table()
 * before it can be read by its tag.
 */
#include "online/MessageRegistry.h"

#include <algorithm>
#include <array>
#include <utility>

#include "online/CreatePlayer.h"
#include "online/FindMatch.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/MatchUpdate.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"

namespace zel {
namespace {

using Factory = std::unique_ptr<Message> (*)();

// The lambda captures nothing, so it converts to a plain function pointer, and the name views
// static storage.
template <class T>
std::pair<std::string_view, Factory> Entry() {
    return {T::fullName, []() -> std::unique_ptr<Message> { return std::make_unique<T>(); }};
}

const auto& Table() {
    // Built once, on the first call.
    static const std::array table = {
        Entry<StringMessage>(),     Entry<GetPlayer>(),       Entry<CreatePlayer>(),
        Entry<GetLeaderboard>(),    Entry<UpdateHighScore>(), Entry<PlayerResult>(),
        Entry<LeaderboardResult>(), Entry<FindMatch>(),       Entry<MatchUpdate>(),
    };
    return table;
}

}  // namespace

std::unique_ptr<Message> MessageRegistry::Create(std::string_view fullClassName) {
    const auto& table = Table();
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const auto& entry) { return entry.first == fullClassName; });
    // The match is exact, including case; a miss gives null rather than throwing.
    return found == table.end() ? nullptr : found->second();
}

std::vector<std::string_view> MessageRegistry::FullClassNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : Table()) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace zel

#pragma once
#include <string>

namespace host {
class Engine;
}

// The end of a rewarded advertisement watched to the reward, shared by both networks: the game
// runs at full speed again, then hears the event of the advertisement's kind.
namespace AdRewards {

inline constexpr const char* kReward = "Reward";
inline constexpr const char* kReroll = "Reroll";

// "Reward" raises the profile's RewardAds, "Reroll" its RerollAds; any other kind does nothing.
void Pay(host::Engine& engine, const std::string& kind);

}  // namespace AdRewards

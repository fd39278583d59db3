#pragma once
#include <cstdint>
#include <memory>

namespace zel {
class LeaderboardResult;
}

// What the profile tells the scene that registered with it: the steps of the leaderboard login
// and the answers of the board. Every step does nothing unless the scene overrides it. The
// profile holds its listener weakly, so a listener names the lifetime it lives by.
class ProfileListener {
  public:
    virtual ~ProfileListener() = default;

    virtual void Login() {}
    virtual void LoginSuccessful() {}
    virtual void SetNamePrompt() {}
    virtual void WrongName() {}
    virtual void UpdateHighScoreResponse(std::int64_t /*score*/) {}
    virtual void GetLeaderboardDataResponse(const zel::LeaderboardResult& /*leaderboardResult*/) {}
    virtual void LoginError() {}

    // Expires when the listener is destroyed.
    virtual std::weak_ptr<const void> LifetimeToken() const = 0;
};

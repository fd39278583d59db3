#pragma once

#include <cstdint>
#include <string>

// Stands in for account ids on boards: a row of another player carries a token instead of that
// player's id, since the id is all a request offers to say who sends it. A token is stable for
// one secret, looks like a device id (32 lower-case hex digits), cannot be turned back into the
// id, and is recognised again when a request names it. Safe to use from many threads at once.
class AccountTokens {
  public:
    static constexpr std::size_t kSecretBytes = 32;

    // `secret` holds secretBytes bytes; every process of one deployment must share it.
    explicit AccountTokens(std::string secret);
    // A random secret of its own: tokens stable for this object's lifetime only.
    AccountTokens();

    std::string TokenFor(const std::string& accountID) const;
    // True for a text that TokenFor made under this secret.
    bool IsToken(const std::string& text) const;

  private:
    std::string Hmac(std::string_view label, std::string_view text) const;
    std::string Tag(std::string_view mark) const;
    std::string Compute(const std::string& accountID) const;

    std::string secret_;
    std::uint64_t generation_;  // tells this object's cached tokens from another's
};

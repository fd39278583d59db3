#pragma once

#include <optional>
#include <string>

// What the server accepts as a player name: 1 to 24 characters once trimmed of white space,
// valid UTF-8, no control characters. Names are compared case-insensitively.
class PlayerNameRules {
  public:
    static constexpr int kMaxCharacters = 24;

    struct Verdict {
        std::optional<std::string> name;  // the trimmed name, when accepted
        std::string key;                  // case-folded name, for uniqueness
        std::string reason;               // why it was refused
    };

    static Verdict Check(const std::string& raw);
};

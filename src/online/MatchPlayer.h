/*
 * Declares a player record and pairs each of its gender values with a text name, so enumerator and
 * pair must change together.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "online/Model.h"

namespace zel {

// One player seated in a match, as the match server knows it.
class MatchPlayer : public Model {
  public:
    enum class Gender { MALE = 0, FEMALE = 1 };

    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.multiplayer.MatchPlayer";

    std::optional<std::string> socketID;
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    // MALE is also what a default-built player holds before anything is read.
    Gender gender = Gender::MALE;

    MatchPlayer();
    MatchPlayer(std::optional<std::string> socketID, std::optional<std::string> name,
                std::optional<std::string> avatar, Gender gender);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const MatchPlayer&) const = default;
};

// The unnamed argument is never read; its type selects the overload. A third enumerator needs a
// third pair and an array size of 3.
constexpr std::array<std::pair<MatchPlayer::Gender, std::string_view>, 2> WireEnumNames(
    MatchPlayer::Gender) {
    return {{{MatchPlayer::Gender::MALE, "MALE"}, {MatchPlayer::Gender::FEMALE, "FEMALE"}}};
}

}  // namespace zel

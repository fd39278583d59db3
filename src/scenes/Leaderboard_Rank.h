#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "host/Component.h"
#include "host/Object.h"

namespace host {
class Image;
class Text;
}  // namespace host
namespace zel {
class LeaderboardPlayer;
}

// One row of the leaderboard: its rank, the player's name and score, the badge of the first
// three rows and the arrow that marks the player's own row. The references are set in the row
// template, where the badge holder and the arrow start hidden.
class Leaderboard_Rank : public host::Component {
  public:
    host::Ref<host::Text> text_Rank;
    host::Ref<host::Text> text_Name;
    host::Ref<host::Text> text_Score;
    host::Ref<host::GameObject> object_Arrow;
    host::Ref<host::GameObject> object_Rank;
    host::Ref<host::Image> img_RankColor;

    // Shows row `index` (counted from 0) of a board. A row taken again from the pool is set up
    // whole: its badge and arrow show only when given, whatever it showed before. The name is
    // another player's text and is shown as it is, never as markup.
    void Show(int index, const zel::LeaderboardPlayer& row, const std::string* badge,
              bool isPlayer);
    // Rank, name as seen, score, badge and arrow, for the console.
    nlohmann::json Describe() const;
};

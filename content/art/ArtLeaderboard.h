#pragma once
#include "host/render/Picture.h"

// The leaderboard's pictures: the gold, silver and bronze badges of the first three rows (a
// ring on a ribbon, dark inside so the rank written on it stays readable) and the close cross.
class ArtLeaderboard {
  public:
    static constexpr int kBadgeCount = 3;
    // Place 1, 2 or 3.
    static host::Picture Badge(int place);
    static host::Picture Close();
};

#pragma once

#include <string>

#include "online/LeaderboardResult.h"

// Packet texts of board answers. Everyone who asks for a board at one moment gets the same
// rows (but for an asker on them, whose own row shows its own id), so each thread makes the
// rows' part of the packet once per board it sees and each answer only adds its asker's
// figures. What the texts decode to is the same as Packet(answer).ToData().
class BoardPackets {
  public:
    static std::string ToData(const zel::LeaderboardResult& answer);
};

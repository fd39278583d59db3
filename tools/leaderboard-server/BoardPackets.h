#pragma once

#include <string>

#include "online/LeaderboardResult.h"

// Packet texts of board answers. Everyone who asks for a board at one moment gets the same
// rows (but for an asker on them, whose own row shows its own id), so the rows' part of the
// packet is made once per board, for every thread, and each answer only adds its asker's
// figures. What the texts decode to is the same as Packet(answer).ToData(). Safe to call
// from many threads at once.
class BoardPackets {
  public:
    static std::string ToData(const zel::LeaderboardResult& answer);
};

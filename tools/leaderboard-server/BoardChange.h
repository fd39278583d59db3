#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DailyBoard.h"

// What one commit changed on the daily boards, as the writers of one PostgreSQL database tell
// each other through NOTIFY. A payload is lines of tab-separated fields, each field escaped,
// so no name or id can add a field or a line; it is sent as a parameter of pg_notify, never as
// SQL text.
struct BoardChange {
    enum class Kind { Score, Name, Mark };

    Kind kind = Kind::Score;
    std::string game;  // Score
    std::string day;   // Score
    std::string accountID;
    DailyBoard::Place place{0, 0};    // Score
    std::optional<std::string> name;  // Score (the name when it was written) and Name
    std::int64_t best = 0;            // Score: the account's best on any day, with this one
    std::string writer;               // Mark: the process that wrote it
    std::uint64_t mark = 0;           // Mark: counts the writer's commits

    // Payloads of at most `maxBytes` each (PostgreSQL takes under 8,000), in order.
    static std::vector<std::string> Encode(const std::vector<BoardChange>& changes,
                                           std::size_t maxBytes);
    // The changes of one payload; a line that does not parse is left out.
    static std::vector<BoardChange> Decode(const std::string& payload);
};

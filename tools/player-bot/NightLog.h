#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Sight.h"

// One night as the bot saw it end.
struct NightReport {
    int number = 0;  // counted from 1 over the whole session
    std::int64_t level = 0;
    std::string difficulty;
    bool won = false;
    std::vector<std::string> deaths;  // causes, in order; all but a lost night's last revived
    std::int64_t score = 0;
    std::int64_t coins = 0;        // star coins held at the end
    std::int64_t coinsGained = 0;  // during the night
    double seconds = 0;            // from the first step to the end
    nlohmann::json ToJson() const;
};

// Follows the nights through the dumps: a night opens when a walk can begin, records each death
// with what caused it, and closes as won when the night number rises, or as lost when the series
// ends in it. Each closed night is written as one JSON line; the summary counts them.
class NightLog {
  public:
    explicit NightLog(std::ostream& out) : out_(out) {}

    // Looks at one dump taken at `nowSeconds`; `sight` is its sight.
    void See(const nlohmann::json& dump, const Sight& sight, double nowSeconds);
    int NightsDone() const { return static_cast<int>(done_.size()); }
    bool NightOpen() const { return open_; }
    // The night that just opened (true once per night), for the player to start afresh.
    bool TakeNewNight();
    const std::vector<NightReport>& Nights() const { return done_; }
    nlohmann::json Summary() const;

  private:
    void Open(const nlohmann::json& controller, std::int64_t level, double now);
    void Close(bool won, double now);

    std::ostream& out_;
    std::vector<NightReport> done_;
    NightReport current_;
    bool open_ = false;
    bool newNight_ = false;
    bool dead_ = false;
    double openedAt_ = 0;
    std::int64_t coinsAtStart_ = 0;
};

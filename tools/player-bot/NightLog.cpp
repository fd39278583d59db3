/*
 * Turns a stream of state dumps into one report per night. Each call to See first settles whether
 * the open night has ended, then may open a new one, then refreshes its score, coins and deaths.
 * Closing stores the report, writes it as a JSON line and makes it count in the summary. Dumps
 * must come in time order, since a night's length is the difference of two call times.
 */
#include "NightLog.h"
#include "JsonRead.h"

#include <cmath>

#include "NightPlayer.h"

namespace {

// Halves round up: 41.5 becomes 42.
std::int64_t WholeScore(double score) {
    return static_cast<std::int64_t>(std::floor(score + 0.5));
}

// Without a profile the level reads as 0, which cannot pass for a rise above an open night's
// level.
std::int64_t ProfileLevel(const nlohmann::json& dump) {
    return dump.contains("profile") && JsonRead::Field(dump, "profile").is_object()
               ? JsonRead::Whole(JsonRead::Field(dump, "profile"), "level", std::int64_t{0})
               : 0;
}

}  // namespace

nlohmann::json NightReport::ToJson() const {
    return {{"night", number},
            {"level", level},
            {"difficulty", difficulty},
            {"result", won ? "won" : "lost"},
            {"deaths", deaths},
            {"score", score},
            {"coins", coins},
            {"coinsGained", coinsGained},
            {"seconds", std::round(seconds * 100.0) / 100.0}};
}

void NightLog::See(const nlohmann::json& dump, const Sight& sight, double now) {
    const bool inNight = JsonRead::Text(dump, "activeScene") == "Game";
    const nlohmann::json& controller = JsonRead::Field(dump, "controller");
    const std::int64_t level = ProfileLevel(dump);
    // Closing comes before the fields are refreshed, so the report keeps the score and coins of
    // the previous dump. The same dump may then open the next night.
    if (open_ && level > current_.level) {
        Close(true, now);
    } else if (open_ && !inNight) {
        Close(false, now);
    }
    if (!inNight || !controller.is_object())
        return;
    const std::string state = JsonRead::Text(controller, "states");
    const std::string levelState = JsonRead::Text(controller, "levelState");
    if (!open_ && state == "Game" && levelState == "Normal")
        Open(controller, level, now);
    if (!open_)
        return;
    current_.score = WholeScore(JsonRead::Number(controller, "currentScore", 0.0));
    current_.coins = JsonRead::Whole(controller, "currency", std::int64_t{0});
    // Dead can last over many dumps; the latch counts it once, until Normal is seen again.
    if (levelState == "Dead" && !dead_) {
        current_.deaths.push_back(NightPlayer::CauseOfDeath(controller, sight));
        dead_ = true;
    } else if (levelState == "Normal") {
        dead_ = false;
    }
}

bool NightLog::TakeNewNight() {
    const bool fresh = newNight_;
    newNight_ = false;
    return fresh;
}

void NightLog::Open(const nlohmann::json& controller, std::int64_t level, double now) {
    current_ = NightReport{};
    // The open night is not yet in the finished list, hence the one added.
    current_.number = NightsDone() + 1;
    current_.level = level;
    current_.difficulty = JsonRead::Text(controller, "currentDifficulty");
    coinsAtStart_ = JsonRead::Whole(controller, "currency", std::int64_t{0});
    openedAt_ = now;
    open_ = newNight_ = true;
    dead_ = false;
}

void NightLog::Close(bool won, double now) {
    current_.won = won;
    current_.coinsGained = current_.coins - coinsAtStart_;
    current_.seconds = now - openedAt_;
    done_.push_back(current_);
    // Flushed below, so each finished night is readable while the session goes on.
    out_ << current_.ToJson().dump() << '\n';
    out_.flush();
    open_ = false;
}

nlohmann::json NightLog::Summary() const {
    struct Tally {
        int played = 0, won = 0;
    };
    std::map<std::string, Tally> byDifficulty;
    std::map<std::string, int> causes;
    std::int64_t bestScore = 0;
    for (const NightReport& night : done_) {
        Tally& tally = byDifficulty[night.difficulty];
        ++tally.played;
        tally.won += night.won ? 1 : 0;
        for (const std::string& cause : night.deaths)
            ++causes[cause];
        bestScore = std::max(bestScore, night.score);
    }
    // Starts as an object so that no finished nights gives {} and not null.
    nlohmann::json difficulties = nlohmann::json::object();
    for (const auto& [name, tally] : byDifficulty) {
        // An entry exists only once a night was counted, so the division is never by zero; 2 won
        // of 3 gives 0.667.
        difficulties[name] = {{"played", tally.played},
                              {"won", tally.won},
                              {"winRate", std::round(1000.0 * tally.won / tally.played) / 1000.0}};
    }
    return {{"nights", NightsDone()},
            {"byDifficulty", difficulties},
            {"causesOfDeath", causes},
            {"bestScore", bestScore}};
}

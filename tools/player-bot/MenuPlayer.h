#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Goes through the screens between nights as a player who only wants to play on: skips the
// tutorial, takes the revive and the free star coins the game-over screen offers for an
// advertisement, ends the series, picks the first upgrade offered, draws skins while the coins
// last, closes what opens on top and presses play.
class MenuPlayer {
  public:
    // The next console line for the screen in `dump`, given the buttons a press can reach now;
    // empty to wait and look again. `nowSeconds` paces retries.
    std::string Next(const nlohmann::json& dump, const nlohmann::json& buttons, double nowSeconds);

  private:
    std::string GameOver(const nlohmann::json& controller, const nlohmann::json& buttons,
                         double now);
    std::string Upgrade(const nlohmann::json& buttons);
    std::string Elsewhere(const nlohmann::json& buttons) const;

    std::string lastOffer_;
    double adAskedAt_ = -1;
};

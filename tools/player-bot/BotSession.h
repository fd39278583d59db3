#pragma once
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "BotOptions.h"
#include "GameProcess.h"
#include "MenuPlayer.h"
#include "NightLog.h"
#include "NightPlayer.h"
#include "SoakWatch.h"

// One session of the bot: it starts the game, looks at it every few frames, plays the nights and
// the screens between them until the nights asked for are done or a fault shows, then ends the
// game and judges how it ended.
class BotSession {
  public:
    BotSession(const BotOptions& options, std::ostream& nightsOut);

    // Plays to the end; true when no fault was found.
    bool Play();
    nlohmann::json Summary() const;

  private:
    bool Step();
    int StepFrames(const nlohmann::json& dump) const;
    void PlayNight(const nlohmann::json& controller, const Sight& sight);
    void PlayScreen(const nlohmann::json& dump);
    void SetFinger(bool down);
    void Flick();
    void AfterNight(int night);
    double Now() const { return static_cast<double>(frame_) / 60.0; }

    BotOptions options_;
    GameProcess game_;
    NightLog log_;
    SoakWatch watch_;
    NightPlayer night_;
    MenuPlayer menus_;
    long long frame_ = 0;
    long long lastMenuFrame_ = -1000000;
    bool fingerDown_ = false;
    int nightsNoted_ = 0;
    GameProcess::Ending ending_;
    std::ofstream trace_;
};

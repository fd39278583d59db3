#include "BotSession.h"
#include "JsonRead.h"

#include <sstream>

namespace {

// Where the finger touches during a night: clear of the pause button and the banner.
constexpr const char* kFingerAt = "540 700";
// Frames to let a screen react to a tap before the next look at its buttons.
constexpr long long kMenuPauseFrames = 20;
// How much longer the bot goes between looks on screens that are not a night being played.
constexpr int kScreenStepFactor = 3;
// Memory is noted at these nights besides the first and last measured.
constexpr int kMemoryEvery = 100;

GameProcess::Launch LaunchFor(const BotOptions& options) {
    return {options.umbra.string(), options.GameArguments(), options.dataDir / "umbra.log"};
}

}  // namespace

BotSession::BotSession(const BotOptions& options, std::ostream& nightsOut)
    : options_(options),
      game_(LaunchFor(options)),
      log_(nightsOut),
      watch_(options.dataDir / "umbra.log") {
    if (!options.trace.empty()) {
        trace_.open(options.trace);
        night_.TraceTo(&trace_);
    }
}

bool BotSession::Play() {
    try {
        // The first start is the tutorial; a player who wants the nights skips it on screen.
        while (log_.NightsDone() < options_.nights && !watch_.Stuck() && Step()) {
        }
        game_.Send("quit");
    } catch (const GameGone& gone) {
        watch_.AddFault(std::string("the game went away: ") + gone.what());
    }
    ending_ = game_.Finish();
    watch_.ReadLog();
    if (!ending_.Clean())
        watch_.AddFault("the game ended with " + ending_.Describe());
    if (options_.nights > options_.memoryFrom)
        watch_.JudgeGrowth(options_.memoryFrom, options_.nights);
    return watch_.Faults().empty();
}

bool BotSession::Step() {
    const nlohmann::json dump = game_.Ask("dump");
    if (dump.contains("error")) {
        watch_.AddFault("the console refused a command: " + dump.dump());
        return false;
    }
    frame_ = JsonRead::Whole(dump, "frame", frame_);
    const nlohmann::json& controller = JsonRead::Field(dump, "controller");
    const Sight sight = controller.is_object() && controller.contains("sight")
                            ? Sight::From(JsonRead::Field(controller, "sight"))
                            : Sight{};
    const int before = log_.NightsDone();
    log_.See(dump, sight, Now());
    if (log_.NightsDone() > before)
        AfterNight(log_.NightsDone());
    watch_.See(dump, Now());
    if (dump.contains("ads") && JsonRead::Field(dump, "ads").is_object() &&
        !JsonRead::Field(JsonRead::Field(dump, "ads"), "showing").is_null()) {
        SetFinger(false);
        game_.Send("ads finish");
    } else if (JsonRead::Text(dump, "activeScene") == "Game" && controller.is_object() &&
               JsonRead::Text(controller, "states") == "Game") {
        if (log_.TakeNewNight())
            night_.NewNight(sight.child ? sight.child->at.x : 0.0);
        PlayNight(controller, sight);
    } else {
        PlayScreen(dump);
    }
    game_.Send("frames " + std::to_string(StepFrames(dump)));
    return true;
}

// Looks come as often as a careful player's in a night, and seldom while a screen plays its
// animations (intros, the game-over screen, menus), where nothing waits on a quick hand.
int BotSession::StepFrames(const nlohmann::json& dump) const {
    const nlohmann::json& controller = JsonRead::Field(dump, "controller");
    const bool playing = JsonRead::Text(dump, "activeScene") == "Game" &&
                         JsonRead::Text(controller, "states") == "Game";
    const std::string level = JsonRead::Text(controller, "levelState");
    if (!playing || (level != "Normal" && level != "Bonus"))
        return options_.stepFrames * kScreenStepFactor;
    return options_.stepFrames;
}

void BotSession::PlayNight(const nlohmann::json& controller, const Sight& sight) {
    const Finger finger = night_.Decide(controller, sight, Now(), fingerDown_);
    if (trace_.is_open())
        trace_ << "  -> " << static_cast<int>(finger)
               << " state=" << JsonRead::Text(controller, "levelState") << '\n';
    switch (finger) {
        case Finger::Down:
            SetFinger(true);
            break;
        case Finger::Up:
            SetFinger(false);
            break;
        case Finger::Flick:
            Flick();
            break;
        case Finger::TapMud:
            // The struggle button covers the screen: a touch lands on it wherever it falls,
            // and does nothing while the button is still fading in.
            Flick();
            break;
    }
}

void BotSession::PlayScreen(const nlohmann::json& dump) {
    SetFinger(false);
    if (frame_ - lastMenuFrame_ < kMenuPauseFrames)
        return;
    const nlohmann::json buttons = game_.Ask("buttons");
    const std::string line = menus_.Next(dump, JsonRead::Field(buttons, "buttons"), Now());
    if (line.empty())
        return;
    game_.Send(line);
    lastMenuFrame_ = frame_;
}

void BotSession::SetFinger(bool down) {
    if (down == fingerDown_)
        return;
    game_.Send(std::string(down ? "press " : "release ") + kFingerAt);
    fingerDown_ = down;
    night_.FingerMoved(down, Now());
}

void BotSession::Flick() {
    SetFinger(true);
    game_.Send("frames 1");
    SetFinger(false);
}

// The log is read as each night ends, so that a fault shows with the night it came in.
void BotSession::AfterNight(int night) {
    watch_.ReadLog();
    if (night == options_.memoryFrom || night == options_.nights || night % kMemoryEvery == 0)
        watch_.NoteMemory(night, game_.ResidentKilobytes());
}

nlohmann::json BotSession::Summary() const {
    nlohmann::json summary = log_.Summary();
    summary["soak"] = watch_.Report();
    summary["game"] = ending_.Describe();
    summary["seed"] = options_.seed;
    return summary;
}

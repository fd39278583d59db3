/*
 * Restores the time scale before raising the event, so listeners run at normal speed; an unknown
 * kind leaves the scale alone.
 */
#include "services/AdRewards.h"

#include "core/GameManager.h"
#include "host/Engine.h"

namespace AdRewards {

void Pay(host::Engine& engine, const std::string& kind) {
    if (kind == kReward) {
        engine.time.timeScale = 1;
        GameManager::RewardAds.Raise();
    } else if (kind == kReroll) {
        engine.time.timeScale = 1;
        GameManager::RerollAds.Raise();
    }
}

}  // namespace AdRewards

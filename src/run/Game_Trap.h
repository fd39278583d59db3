#pragma once
#include "host/Component.h"
#include "host/tween/ShakeTween.h"
#include "run/RunTypes.h"

// A trap slot of a room: when its room fills, it shows spikes or mud. For now it only shows and
// hides the chosen trap; the spike cycle and the mud struggle come with the traps.
class Game_Trap : public host::Component {
  public:
    TrapType currentTrap = TrapType::Spike;  // kept as placed in the tutorial run
    host::GameObject* trap_Spike = nullptr;
    host::GameObject* trap_Web = nullptr;
    host::ShakeTween quicksandTween;

    // Draws spikes or mud (except in the tutorial run), then shows it.
    void RandomSpawnTrap();
    void SpawnTrap();
    // Ends whatever the trap has scheduled; its room hides it afterwards.
    void StopTraps();
};

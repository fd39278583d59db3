#pragma once
#include "host/Component.h"
#include "host/Routine.h"
#include "host/tween/ShakeTween.h"
#include "run/RunTypes.h"

namespace host {
class Animator;
class Engine;
class SphereCollider;
class SpriteRenderer;
}  // namespace host

// A trap slot of a room: when its room fills it shows spikes, which shoot up for one second in
// every four, or mud, which holds the child until the player has tapped free.
class Game_Trap : public host::Component {
  public:
    static constexpr float kFirstReleaseSeconds = 1.0f;
    static constexpr float kCycleSeconds = 4.0f;
    static constexpr float kReleasedSeconds = 1.0f;
    static constexpr float kTrembleSeconds = 0.5f;
    static constexpr float kMudFadeSeconds = 1.0f;

    TrapType currentTrap = TrapType::Spike;  // kept as placed in the tutorial run
    host::GameObject* trap_Spike = nullptr;
    host::GameObject* trap_Web = nullptr;
    host::ShakeTween quicksandTween;

    // Draws spikes or mud (except in the tutorial run), then shows it.
    void RandomSpawnTrap();
    void SpawnTrap();
    void ActivateSpikeTrap();
    void DeactivateSpikeTrap();
    // Ends whatever the trap has scheduled; its room hides it afterwards.
    void StopTraps();
    // The child got free: the mud lets go and fades away for good.
    void MudGone();
    // One struggle: the mud trembles for a moment.
    host::Routine StruggleMud();

    // Shows spikes, or mud that still holds.
    bool IsArmed() const;
    // Armed traps in the engine's scenes; for the console.
    static int CountActive(host::Engine& engine);

  private:
    host::Animator* SpikeAnimator() const;
    void SetRelease(bool released);
    host::SphereCollider* MudVolume() const;
    host::SpriteRenderer* MudPicture() const;
};

/*
 * Runs one trap slot as spikes or mud. Spawning activates the chosen object: spikes then follow a
 * repeating timer that raises them and books their lowering, while mud gets an endless shake that
 * stays paused outside a struggle. StopTraps and MudGone both end the shake for good, so they come
 * after the last struggle.
 */
#include "run/Game_Trap.h"

#include "host/Collider.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "run/Game_Captions.h"
#include "run/Game_RoomInputs.h"

namespace {
const host::ShakeSettings kTremble{.strength = 0.1f,
                                   .vibrato = 20,
                                   .randomnessDegrees = 90.0f,
                                   .snapping = false,
                                   .fadeOut = false};
}  // namespace

void Game_Trap::RandomSpawnTrap() {
    if (!Game_RoomInputs::Read().tutorial)
        currentTrap = static_cast<TrapType>(engine().GetRandom().Range(0, 2));
    SpawnTrap();
}

void Game_Trap::SpawnTrap() {
    if (currentTrap == TrapType::Mud) {
        if (!trap_Web)
            return;
        trap_Web->SetActive(true);
        quicksandTween = host::Tweens(engine())
                             .ShakePosition(trap_Web->transform, kTrembleSeconds, kTremble)
                             .Loops(-1)
                             .Owner(*trap_Web);
        // Created paused, so the mud lies still until StruggleMud plays it; the endless loop lets
        // one tween serve repeated struggles.
        quicksandTween.Pause();
        return;
    }
    if (!trap_Spike)
        return;
    trap_Spike->SetActive(true);
    // A slot under an inactive parent stays hidden despite SetActive, and then no cycle starts.
    // Otherwise the spikes rise 1, 5 and 9 seconds after spawning and drop at 2, 6 and 10.
    if (trap_Spike->ActiveInHierarchy())
        InvokeRepeating("ActivateSpikeTrap", kFirstReleaseSeconds, kCycleSeconds,
                        [this] { ActivateSpikeTrap(); });
}

void Game_Trap::ActivateSpikeTrap() {
    SetRelease(true);
    // Rising spikes make no sound of their own; a player who reads captions is told when they
    // are close.
    if (Game_Captions* captions = Game_Captions::Current())
        captions->SayNear("caption_spikes", transform().Position());
    Invoke("DeactivateSpikeTrap", kReleasedSeconds, [this] { DeactivateSpikeTrap(); });
}

void Game_Trap::DeactivateSpikeTrap() {
    SetRelease(false);
}

void Game_Trap::StopTraps() {
    // Cancelling also drops a pending lowering, so spikes caught while up must be lowered by hand
    // on the next line.
    CancelInvoke();
    SetRelease(false);
    quicksandTween.Kill();
}

void Game_Trap::MudGone() {
    // The mud object stays active while its picture fades, so switching off the volume is what
    // makes IsArmed stop counting it at once.
    if (host::SphereCollider* volume = MudVolume())
        volume->SetEnabled(false);
    quicksandTween.Kill();
    host::SpriteRenderer* picture = MudPicture();
    if (!picture)
        return;
    host::Tweens(engine())
        .Alpha([picture] { return picture->color; }, [picture](glm::vec4 c) { picture->color = c; })
        .To(0.0f)
        .Over(kMudFadeSeconds)
        .Owner(picture->gameObject());
}

host::Routine Game_Trap::StruggleMud() {
    quicksandTween.Play();
    co_await host::WaitSeconds{kTrembleSeconds};
    quicksandTween.Pause();
}

bool Game_Trap::IsArmed() const {
    if (!gameObject().ActiveInHierarchy())
        return false;
    if (trap_Spike && trap_Spike->ActiveInHierarchy())
        return true;
    const host::SphereCollider* volume = MudVolume();
    return trap_Web && trap_Web->ActiveInHierarchy() && volume && volume->IsEnabled();
}

int Game_Trap::CountActive(host::Engine& engine) {
    int count = 0;
    engine.Registry().ForEachLive([&count](host::Component& c) {
        // The registry hands over components of any type; the cast gives null for those that are
        // not traps.
        if (auto* trap = dynamic_cast<Game_Trap*>(&c); trap && trap->IsArmed())
            ++count;
    });
    return count;
}

host::Animator* Game_Trap::SpikeAnimator() const {
    return trap_Spike ? trap_Spike->GetComponent<host::Animator>() : nullptr;
}

void Game_Trap::SetRelease(bool released) {
    if (host::Animator* animator = SpikeAnimator())
        animator->SetBool("Release", released);
}

// The volume sits on a child of the mud object, unlike the picture, which is on the object itself.
host::SphereCollider* Game_Trap::MudVolume() const {
    return trap_Web ? trap_Web->GetComponentInChildren<host::SphereCollider>(true) : nullptr;
}

host::SpriteRenderer* Game_Trap::MudPicture() const {
    return trap_Web ? trap_Web->GetComponent<host::SpriteRenderer>() : nullptr;
}

/*
 * Carries out what a picked-up item does: ItemGet switches on holdingItem and starts the lamp, the
 * shield, the star bundle or the trip to the bonus level. The timed parts are tween sequences
 * whose callbacks move things on, lightTween for the lamp and flowerSequence_ for both flights, so
 * killing a sequence also drops the steps still waiting in it. The phase of the run is shared
 * through scroll->levelState, which the flight's steps set as they go. The lamp and the flower
 * also steer the fear, through hasLight and by cutting off its input during the trip.
 */
#include "run/Game_ItemManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/Item_JarOfStars.h"
#include "core/Item_OilLamp.h"
#include "core/Item_Teddy.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/render/Light.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "run/Bonus_ObjectPooler.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_Item_Shield.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/JarOfStar_ObjectPooler.h"
#include "run/RunServices.h"

namespace {

using ProfileAccess::Sound;

constexpr float kFlashInSeconds = 1.5f;
constexpr float kFlashHoldSeconds = 2.0f;
constexpr float kFlashOutSeconds = 2.0f;
constexpr float kFlickerSeconds = 0.5f;
constexpr float kTutorialTextFadeSeconds = 0.5f;
constexpr float kBlinkStepSeconds = 0.2f;
constexpr float kBlinkHalfAlpha = 0.5f;
constexpr float kBlinkRecoverSeconds = 2.0f;

// Without an item manager the lamp, the shield and the jar fall back to the first entry of their
// level tables.
float LampUsageSeconds() {
    const ItemManager* stats = ItemManager::instance.Get();
    return stats ? stats->OilLamp_UsageDuration() : Item_OilLamp::kLevelTable[0];
}

float ShieldScale() {
    const ItemManager* stats = ItemManager::instance.Get();
    return stats ? stats->Teddy_ShieldRadius() : Item_Teddy::kLevelTable[0];
}

int JarStars() {
    const ItemManager* stats = ItemManager::instance.Get();
    return stats ? stats->JarOfStar_TotalStars() : Item_JarOfStars::kLevelTable[0];
}

const char* ItemName(int kind) {
    switch (kind) {
        case static_cast<int>(ItemType::OilLamp):
            return "OilLamp";
        case static_cast<int>(ItemType::TeddyBear):
            return "TeddyBear";
        case static_cast<int>(ItemType::Flower):
            return "Flower";
        case static_cast<int>(ItemType::JarOfStars):
            return "JarOfStars";
        default:
            return "None";
    }
}

int ActiveCount(const ObjectPoolerScript::PooledList& pool) {
    // A reference whose object is gone gives null and is skipped; a star under an inactive parent
    // does not count either.
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& ref) {
        const host::GameObject* star = ref.Get();
        return star && star->ActiveInHierarchy();
    }));
}

void PlayParticles(host::ParticleSystem* particles) {
    if (!particles)
        return;
    // Prewarmed clouds were already drifting when the bonus level opens: not a sky filling up.
    particles->Play();
}

void StopParticles(host::ParticleSystem* particles, bool clear) {
    if (!particles)
        return;
    particles->Stop();
    if (clear)
        particles->Clear();
}

}  // namespace

void Game_ItemManager::ItemGet() {
    // An item picked up as the child dies does nothing. Without a scroll it still takes effect.
    if (scroll && scroll->levelState == LevelState::Dead)
        return;
    switch (holdingItem) {
        case static_cast<int>(ItemType::OilLamp):
            // The reset comes first because it clears hasLight, which LightOilLamp then sets
            // again; the other way round the new lamp would go out at once.
            ResetEverything();
            if (innerFear)
                innerFear->RestartInnerFear();
            LightOilLamp();
            break;
        case static_cast<int>(ItemType::TeddyBear): {
            // Read before the reset, which clears hasLight.
            const bool wasLit = LampLit();
            ResetEverything();
            ActivateShield();
            // The lamp went out under a child that stands still: the dark reaches it at once.
            if (wasLit)
                StartFearIfStandingInTheDark();
            break;
        }
        case static_cast<int>(ItemType::Flower):
            ResetEverything();
            GoToBonusLevel();
            break;
        case static_cast<int>(ItemType::JarOfStars):
            // No reset here: a jar leaves a burning lamp and a raised shield as they are.
            GetStarBundle();
            break;
        default:
            break;
    }
}

// The flight back from a bonus level is not the lamp's: it is left to run.
void Game_ItemManager::ResetEverything() {
    DimOilLampInstantly();
    if (shield)
        shield->SetActive(false);
}

// -- Oil lamp --------------------------------------------------------------------------------

// The burning time is part of the lamp's own timeline, so stopping the lamp stops the wait for
// the flicker as well, and the lamp goes dark on the frame its burning time ends.
void Game_ItemManager::LightOilLamp() {
    ProfileAccess::PlayOnce(Sound::Items_OilLamp);
    // Protection starts with the pickup, not once the light has risen.
    if (innerFear)
        innerFear->hasLight = true;
    lightTween.Kill();
    // The dimming time is taken off the usage time here because DimOilLamp spends its own time
    // afterwards. A usage shorter than the dimming gives a wait of zero, and the flicker follows
    // the rise directly.
    const float burning = std::max(0.0f, LampUsageSeconds() - kDimmingSeconds);
    lightTween = host::Tweens(engine())
                     .CreateSequence()
                     .Append(LampTo(kLampFullIntensity, kLampRiseSeconds))
                     .AppendInterval(burning)
                     .AppendCallback([this] { DimOilLamp(); })
                     .Owner(gameObject());
}

void Game_ItemManager::DimOilLamp() {
    // When the burning time ends, this runs as a callback of the very sequence it kills. The
    // flicker is a new sequence under the same handle, so DimOilLampInstantly can stop either one.
    // hasLight stays true through the flicker and the fade, until PutOutLamp.
    lightTween.Kill();
    lightTween = host::Tweens(engine())
                     .CreateSequence()
                     .Append(LampTo(kLampLowIntensity, kFlickerStepSeconds))
                     .Append(LampTo(kLampFullIntensity, kFlickerStepSeconds))
                     .Append(LampTo(kLampLowIntensity, kFlickerStepSeconds))
                     .Append(LampTo(kLampFullIntensity, kFlickerStepSeconds))
                     .AppendInterval(kLastFlickerPauseSeconds)
                     .Append(LampTo(0.0f, kLampFadeSeconds))
                     .AppendCallback([this] { PutOutLamp(); })
                     .Owner(gameObject());
}

// The light and its protection end together: a dark lamp never keeps the fear away.
void Game_ItemManager::DimOilLampInstantly() {
    // Killed before the intensity is zeroed, or the running tween would light the lamp again on
    // its next step. The kill also drops a pending PutOutLamp, so neither its sound nor its fear
    // start follows.
    lightTween.Kill();
    if (oilLampLight)
        oilLampLight->intensity = 0.0f;
    if (innerFear)
        innerFear->hasLight = false;
}

void Game_ItemManager::PutOutLamp() {
    ProfileAccess::PlayOnce(Sound::Items_OilLamp);
    if (innerFear)
        innerFear->hasLight = false;
    StartFearIfStandingInTheDark();
}

// What a release would have done had the dark come then. Only a night in play: after a death
// or at the end of the night a climb would end the run a second time.
void Game_ItemManager::StartFearIfStandingInTheDark() {
    // With a finger on the screen there is no standing still, so nothing starts. Without a
    // playerScreen the finger counts as up, and without a scroll the night counts as in play.
    if (!innerFear || (playerScreen && playerScreen->pressed))
        return;
    if (scroll && scroll->levelState != LevelState::Normal)
        return;
    // fearGrow lets Update ring the milestones; FearCloser alone would climb without ripples.
    innerFear->fearGrow = true;
    innerFear->FearCloser();
}

bool Game_ItemManager::LampLit() const {
    return innerFear && innerFear->hasLight;
}

float Game_ItemManager::LampIntensity() const {
    return oilLampLight ? oilLampLight->intensity : 0.0f;
}

host::ValueTween<float> Game_ItemManager::LampTo(float intensity, float seconds) {
    // With no light the tween still runs its length, so the sequence goes on to PutOutLamp and
    // hasLight still ends on time. No owner is set here: the sequence it is appended to has one.
    host::Light* light = oilLampLight;
    auto get = [light] { return light ? light->intensity : 0.0f; };
    auto set = [light](float v) {
        if (light)
            light->intensity = v;
    };
    return host::Tweens(engine()).Float(get, set).To(intensity).Over(seconds);
}

// -- Teddy bear ------------------------------------------------------------------------------

void Game_ItemManager::ActivateShield() {
    ProfileAccess::PlayOnce(Sound::Items_Teddy);
    if (!shield)
        return;
    // The scale is set and the bubble restarted while the object is still off, so the shield first
    // shows at its current size.
    shield->transform.localScale = glm::vec3(ShieldScale());
    if (auto* bubble = shield->GetComponent<Game_Item_Shield>())
        bubble->RestartShield();
    shield->SetActive(true);
}

void Game_ItemManager::DeactivateShield() {
    ProfileAccess::PlayOnce(Sound::Effect_BubblePop);
    if (!shield)
        return;
    if (auto* bubble = shield->GetComponent<Game_Item_Shield>())
        bubble->RestartShield();
    shield->SetActive(false);
}

// -- Jar of stars ----------------------------------------------------------------------------

void Game_ItemManager::GetStarBundle() {
    ProfileAccess::PlayOnce(Sound::Items_JarOfStars);
    // Read once, so the coins added and the stars spawned come from the same number.
    const int stars = JarStars();
    if (scene)
        scene->AddStarCoin(stars);
    if (starPooler)
        starPooler->SpawnJarOfStars(stars);
}

// -- Flower and the bonus level --------------------------------------------------------------

void Game_ItemManager::GoToBonusLevel() {
    if (RunServices::IsTutorialRun(engine())) {
        GameManager* profile = GameManager::instance.Get();
        if (profile && profile->tutorialMode4) {
            if (scene)
                scene->CloseTutorial4();
            // Cleared so that a later flower does not close the tutorial step again.
            profile->tutorialMode4 = false;
        }
    }
    // Outside Normal, neither OnRelease nor StartFearIfStandingInTheDark starts a climb.
    if (scroll)
        scroll->levelState = LevelState::Transition;
    // Holds through the bonus level and the flight back, until EndFlowerImmunity.
    if (player)
        player->immortal = true;
    StopScoreUnlessDead();
    FlashToBonus();
    if (innerFear) {
        // The fear hears no presses or releases until EndFlowerImmunity subscribes it again.
        // RestartInnerFear then kills a climb already under way, whose completion would otherwise
        // end the run during the trip.
        innerFear->UnsubscribeHoldMouse();
        innerFear->RestartInnerFear();
    }
}

// 1.5 s to white, the bonus level set up behind it, 2 s held, 2 s back to clear; then play.
void Game_ItemManager::FlashToBonus() {
    ProfileAccess::Stop(Sound::BG_InGame);
    ProfileAccess::PlayOnce(Sound::FadeWhite);
    // One handle serves both flights, so a flower taken while the child still blinks from the last
    // trip replaces that sequence instead of running beside it.
    flowerSequence_.Kill();
    flowerSequence_ = host::Tweens(engine())
                          .CreateSequence()
                          .Append(FlashTo(1.0f, kFlashInSeconds))
                          .AppendCallback([this] { ShowBonusWorld(); })
                          .AppendInterval(kFlashHoldSeconds)
                          .Append(FlashTo(0.0f, kFlashOutSeconds))
                          .AppendCallback([this] { StartBonusPlay(); })
                          .Owner(gameObject());
}

void Game_ItemManager::ShowBonusWorld() {
    // Reached at 1.5 s, with the screen fully white, so the swap of worlds is not seen.
    ProfileAccess::Start(Sound::BG_BonusLevel);
    if (scene && scene->chosenWeather)
        scene->chosenWeather->SetActive(false);
    if (eclipse)
        eclipse->alpha = 0.0f;
    StopParticles(particle_Fog, false);
    PlayParticles(particle_Dandelion);
    PlayParticles(particle_LowerCloud);
    PlayParticles(particle_UpperCloud);
    if (bonusBG)
        bonusBG->SetActive(true);
    if (scroll && scroll->player_Bonus)
        PointCameraAt(&scroll->player_Bonus->transform, kBonusCameraOffset);
}

void Game_ItemManager::StartBonusPlay() {
    if (RunServices::IsTutorialRun(engine()))
        FadeTutorialBonusText(1.0f);
    if (scroll)
        scroll->levelState = LevelState::Bonus;
    if (pooler)
        pooler->StartBonusLevel();
    if (scroll)
        scroll->DownPlayer();
    // The bonus time counts from here and not from the pickup, so the 5.5 s of the flash cost none
    // of it.
    Invoke("FlashToNormal", kBonusSeconds, [this] { FlashToNormal(); });
}

// Two white flickers, 1.5 s to white, the night set back behind it, 2 s held, 2 s to clear,
// then the child blinks for 2.8 s, still untouchable.
void Game_ItemManager::FlashToNormal() {
    if (RunServices::IsTutorialRun(engine()))
        FadeTutorialBonusText(0.0f);
    flowerSequence_.Kill();
    // A FlashTo of zero seconds is a jump to white. Counted from here, the two flickers take 1 s
    // and the white is full at 2.5 s; until then the level is still Bonus. ReturnToNight comes at
    // 6.5 s and EndFlowerImmunity at 9.3 s.
    flowerSequence_ = host::Tweens(engine())
                          .CreateSequence()
                          .Append(FlashTo(1.0f, 0.0f))
                          .Append(FlashTo(0.0f, kFlickerSeconds))
                          .Append(FlashTo(1.0f, 0.0f))
                          .Append(FlashTo(0.0f, kFlickerSeconds))
                          .AppendCallback([] { ProfileAccess::PlayOnce(Sound::FadeWhite); })
                          .Append(FlashTo(1.0f, kFlashInSeconds))
                          .AppendCallback([this] { ShowNightWorld(); })
                          .AppendInterval(kFlashHoldSeconds)
                          .Append(FlashTo(0.0f, kFlashOutSeconds))
                          .AppendCallback([this] { ReturnToNight(); })
                          .Append(SpriteAlphaTo(player_sprite, kBlinkHalfAlpha, kBlinkStepSeconds))
                          .Append(SpriteAlphaTo(player_sprite, 0.0f, kBlinkStepSeconds))
                          .Append(SpriteAlphaTo(player_sprite, kBlinkHalfAlpha, kBlinkStepSeconds))
                          .Append(SpriteAlphaTo(player_sprite, 0.0f, kBlinkStepSeconds))
                          .Append(SpriteAlphaTo(player_sprite, 1.0f, kBlinkRecoverSeconds))
                          .AppendCallback([this] { EndFlowerImmunity(); })
                          .Owner(gameObject());
}

void Game_ItemManager::ShowNightWorld() {
    if (scroll)
        scroll->levelState = LevelState::Transition;
    ProfileAccess::Stop(Sound::BG_BonusLevel);
    if (scene && scene->chosenWeather)
        scene->chosenWeather->SetActive(true);
    if (pooler)
        pooler->StopAnimation();
    if (scroll)
        scroll->StopPlayerBonus();
    StopScoreUnlessDead();
    if (eclipse)
        eclipse->alpha = 1.0f;
    PlayParticles(particle_Fog);
    StopParticles(particle_Dandelion, false);
    // The clouds are cleared as well as stopped, so none hang over the night when the white lifts.
    StopParticles(particle_LowerCloud, true);
    StopParticles(particle_UpperCloud, true);
    if (bonusBG)
        bonusBG->SetActive(false);
    if (scroll && scroll->player)
        PointCameraAt(&scroll->player->transform, kNightCameraOffset);
}

void Game_ItemManager::ReturnToNight() {
    ProfileAccess::Start(Sound::BG_InGame);
    if (scroll) {
        // Set only once the screen is clear: from here the night is in play while the child still
        // blinks.
        scroll->levelState = LevelState::Normal;
        scroll->RestartBonusTween();
    }
    if (pooler)
        pooler->ClearPooledObjects();
    // Only the player screen takes the finger here; the fear is still unsubscribed and gets its
    // turn in EndFlowerImmunity.
    if (playerScreen)
        playerScreen->TakeHeldFinger();
}

void Game_ItemManager::EndFlowerImmunity() {
    if (player)
        player->immortal = false;
    if (innerFear) {
        innerFear->SubscribeHoldMouse();
        innerFear->TakeHeldFinger();
    }
    // A finger lifted during the trip sent no release to the fear, so its climb has to be started
    // by hand. With the finger down this returns at once, and TakeHeldFinger has dealt with it.
    StartFearIfStandingInTheDark();
}

// After a death moving is left as it stands. A missing scroll counts as alive.
void Game_ItemManager::StopScoreUnlessDead() {
    if (scene && !(scroll && scroll->levelState == LevelState::Dead))
        scene->moving = false;
}

// The switch happens behind the white screen, so the camera is put in place at once instead of
// gliding the whole way between the night and the bonus level; a fresh follow carries on from
// there (the running one would pull it back to where it was).
void Game_ItemManager::PointCameraAt(host::Transform* target, glm::vec3 offset) {
    if (!playerScreen || !target)
        return;
    playerScreen->ChangeTarget(target, offset);
    playerScreen->transform().SetPosition(target->Position() + offset);
    playerScreen->FollowObject();
}

void Game_ItemManager::FadeTutorialBonusText(float alpha) {
    host::Graphic* text = scene ? scene->text_Tutorial_5 : nullptr;
    if (!text)
        return;
    // This fade stands outside flowerSequence_, so killing a flight does not stop the text half
    // way.
    host::Tweens(engine())
        .Alpha([text] { return text->color; }, [text](glm::vec4 c) { text->color = c; })
        .To(alpha)
        .Over(kTutorialTextFadeSeconds)
        .Owner(text->gameObject());
}

// Without its overlay the flash still keeps its timing.
host::ValueTween<float> Game_ItemManager::FlashTo(float alpha, float seconds) {
    host::Image* overlay = flash;
    // This tween writes nowhere and only uses up its seconds; the callbacks queued after it, which
    // change the level state, still come on time.
    if (!overlay)
        return host::Tweens(engine()).Float([] { return 0.0f; }, [](float) {}).Over(seconds);
    return host::Tweens(engine())
        .Alpha([overlay] { return overlay->color; }, [overlay](glm::vec4 c) { overlay->color = c; })
        .To(alpha)
        .Over(seconds);
}

host::ValueTween<float> Game_ItemManager::SpriteAlphaTo(host::SpriteRenderer* sprite, float alpha,
                                                        float seconds) {
    // The same for a missing sprite: the blink still lasts 2.8 s and EndFlowerImmunity still
    // follows it.
    if (!sprite)
        return host::Tweens(engine()).Float([] { return 0.0f; }, [](float) {}).Over(seconds);
    return host::Tweens(engine())
        .Alpha([sprite] { return sprite->color; }, [sprite](glm::vec4 c) { sprite->color = c; })
        .To(alpha)
        .Over(seconds);
}

nlohmann::json Game_ItemManager::Describe() const {
    const auto* bubble = shield ? shield->GetComponent<Game_Item_Shield>() : nullptr;
    const bool shieldUp = shield && shield->ActiveSelf();
    // A missing object reads as false or zero. Shield hits are given as 0 while the shield is off,
    // because the component still holds a count when its object is inactive.
    return {{"holdingItem", ItemName(holdingItem)},
            {"hasLight", LampLit()},
            {"lampIntensity", LampIntensity()},
            {"cangetitem", player && player->cangetitem},
            {"immortal", player && player->immortal},
            {"shieldActive", shieldUp},
            {"shieldHits", shieldUp && bubble ? bubble->currentShieldAmount : 0},
            {"bonusStars", pooler ? ActiveCount(pooler->bonus_PooledObjects) : 0},
            {"jarStars", starPooler ? ActiveCount(starPooler->pooledObjects) : 0}};
}

/*
 * Runs the skin draw from the button press to the handover to the skin browser. OnStart copies the
 * coin total into currency; a press starts a coroutine that counts the price off that copy, writes
 * it back, then picks and grants a skin. From there tween callbacks lead on: the picture arrives,
 * then either leaves so the button can return, or the browser is loaded over the scene. drawing_
 * is set at the press and holds off a second draw and the way back meanwhile.
 */
#include "scenes/Gacha_SceneController.h"

#include <algorithm>

#include "core/CollectionPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "core/SoundManager_Own.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Input.h"
#include "host/Scene.h"
#include "host/anim/Animator.h"
#include "host/i18n/Culture.h"
#include "host/render/ParticleSystem.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/base/SceneNames.h"
#include "services/AppsFlyerManager.h"

namespace {
constexpr float kCountStepSeconds = 0.01f;
constexpr float kAfterCountSeconds = 0.1f;
constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kArriveSeconds = 1.0f;
constexpr float kShowSeconds = 3.0f;
constexpr float kLeaveSeconds = 1.0f;
constexpr float kHandOverSeconds = 4.0f;

// Takes a pointer to member, so one null check of the sound manager serves whichever slot is
// named.
host::AudioSource* Slot(SoundManager_Own::Slot SoundManager_Own::*slot) {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    return sounds ? (sounds->*slot).Get() : nullptr;
}

int Cost() {
    GameManager* profile = GameManager::instance.Get();
    return profile ? profile->GetGachaCost() : 0;
}

}  // namespace

void Gacha_SceneController::OnStart() {
    if (host::AudioSource* music = Slot(&SoundManager_Own::audio_BG_Default))
        music->Play();
    GameManager* profile = GameManager::instance.Get();
    if (profile)
        profile->gacha = true;
    currency = profile ? profile->GetTotalCurrency() : 0;
    RefreshTexts();
    // Reached without the coins for a draw or with every skin owned, the browser follows at once
    // rather than leaving the player before a button that cannot pay.
    if (!CanDraw())
        LoadDisguiseScene();
}

// Judged on the scene's own coin count, which a draw has already lowered by the time Arrived asks
// about the next one: 150 coins left against a price of 200 is false. Without a profile nothing
// can be drawn.
bool Gacha_SceneController::CanDraw() const {
    const GameManager* profile = GameManager::instance.Get();
    return profile && !profile->unavailableSkins_ID.empty() && currency >= Cost();
}

void Gacha_SceneController::RefreshTexts() {
    // The price is plain digits beside the grouped coins, as the draw has always shown it.
    const std::string cost = std::to_string(Cost());
    if (text_Currency)
        text_Currency->text = host::Culture::Current().FormatN0(currency) + "/" + cost;
    if (text_btn_Cost)
        text_btn_Cost->text = "/" + cost;
}

void Gacha_SceneController::ClickGacha() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (drawing_ || !CanDraw())
        return;
    drawing_ = true;
    StartCoroutine(DeductCoins());
}

host::Routine Gacha_SceneController::DeductCoins() {
    if (canvas)
        canvas->interactable = false;
    // A price of 100 takes ten steps of 10, so 250 coins are seen falling to 150. The price holds
    // still through the loop because the draw is counted only later, in Summon.
    for (int i = 0; i < Cost() / kCoinStep; ++i) {
        currency -= kCoinStep;
        RefreshTexts();
        co_await host::WaitSeconds{kCountStepSeconds};
    }
    co_await host::WaitSeconds{kAfterCountSeconds};
    // The lower total and the drawn skin are stored in this one frame, so the store is committed
    // with both or with neither: coins paid always mean a skin owned.
    if (GameManager* profile = GameManager::instance.Get())
        profile->SetTotalCurrency(currency);
    if (canvas)
        host::PanelAnimations::Fade(engine(), *canvas, 0.0f, kButtonFadeSeconds);
    Summon();
}

void Gacha_SceneController::Summon() {
    GameManager* profile = GameManager::instance.Get();
    if (!profile || profile->unavailableSkins_ID.empty())
        return;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
    const auto& unowned = profile->unavailableSkins_ID;
    skin_Index = engine().GetRandom().Range(0, static_cast<int>(unowned.size()));
    // Copied out as a value, because Grant erases it from the very list that unowned refers to.
    // skin_Index is a place in that list, not a skin's id.
    const int id = unowned[static_cast<std::size_t>(skin_Index)];
    if (particle)
        particle->Play();
    profile->ChangeSkin(id, skin_Sprite, skin_Runtime);
    // The picture first: the animator then shows its own frame of the new set over it at once.
    if (img_Skins) {
        if (!skin_Sprite.empty())
            img_Skins->sprite = skin_Sprite;
        img_Skins->transform().SetLocalEulerAngles({0.0f, id != 0 ? 180.0f : 0.0f, 0.0f});
    }
    if (animator_Skins) {
        animator_Skins->controller = skin_Runtime;
        // Flip is true on the way in and false on the way out; Stopped is false while the skin
        // moves and true once it rests.
        animator_Skins->SetBool("Flip", true);
        animator_Skins->SetBool("Stopped", false);
        animator_Skins->Refresh();
    }
    Grant(id);
    profile->IncreaseGachaTimes();
    // The counter shows what the next draw costs from the moment this one is paid.
    RefreshTexts();
    if (!img_Skins) {
        Arrived();
        return;
    }
    host::PanelAnimations::FadeImage(engine(), *img_Skins, 1.0f, kArriveSeconds);
    host::PanelAnimations::MoveImage(engine(), *img_Skins, kSkinRest, kArriveSeconds)
        .OnComplete([this] { Arrived(); });
}

// Moves the skin from the unowned to the owned list and stores the owned one. The profile is not
// checked here: Summon has done so before calling.
void Gacha_SceneController::Grant(int id) {
    GameManager* profile = GameManager::instance.Get();
    drawnId_ = id;
    profile->availableSkins_ID.push_back(id);
    std::erase(profile->unavailableSkins_ID, id);
    CollectionPrefs::SetInt(PrefKeys::AVAILABLE_SKINS, profile->availableSkins_ID);
    // The new skin is already in the list, so the count sent includes it: with four owned before,
    // this sends 5.
    AppsFlyerManager::AFTrackCharacterUnlock(static_cast<int>(profile->availableSkins_ID.size()));
}

void Gacha_SceneController::Arrived() {
    if (animator_Skins)
        animator_Skins->SetBool("Stopped", true);
    // drawing_ stays true on this path, so neither the draw button nor the back key starts
    // anything in the four seconds before the browser opens.
    if (!CanDraw()) {
        Invoke("LoadDisguiseScene", kHandOverSeconds, [this] { LoadDisguiseScene(); });
        return;
    }
    OfferNextDraw();
}

void Gacha_SceneController::OfferNextDraw() {
    if (!img_Skins) {
        drawing_ = false;
        return;
    }
    // Fade and walk share one delay and one length, so the skin rests for 3 seconds and then
    // vanishes while walking for 1. It ends transparent at kSkinAside, which is where the next
    // draw's arrival starts from.
    host::PanelAnimations::FadeImage(engine(), *img_Skins, 0.0f, kLeaveSeconds).Delay(kShowSeconds);
    host::PanelAnimations::MoveImage(engine(), *img_Skins, kSkinAside, kLeaveSeconds)
        .Delay(kShowSeconds)
        .OnStart([this] {
            if (animator_Skins) {
                animator_Skins->SetBool("Flip", false);
                animator_Skins->SetBool("Stopped", false);
            }
        })
        .OnComplete([this] {
            RefreshTexts();
            drawing_ = false;
            if (!canvas)
                return;
            host::CanvasGroup* group = canvas;
            host::PanelAnimations::Fade(engine(), *group, 1.0f, kButtonFadeSeconds)
                .OnComplete([group] { group->interactable = true; });
        });
}

// The skin browser opens over this scene and takes the back key while it stands there.
void Gacha_SceneController::Update() {
    const host::Scene* active = engine().Scenes().GetActiveScene();
    if (active && active->Name() == "Gacha" && engine().GetInput().GetBackKeyDown())
        ClickBack();
}

void Gacha_SceneController::ClickBack() {
    if (drawing_ || leaving_)
        return;
    leaving_ = true;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (canvas)
        canvas->interactable = false;
    engine().Scenes().LoadScene("MainMenu");
}

void Gacha_SceneController::LoadDisguiseScene() {
    engine().Scenes().LoadScene(SceneNames::kDisguise, host::LoadSceneMode::Additive);
}

nlohmann::json Gacha_SceneController::Describe() const {
    const GameManager* profile = GameManager::instance.Get();
    // drawnId is null until the first draw, told by the -1 it starts with; owned and unowned both
    // read 0 without a profile.
    return {{"scene", SceneNames::kGacha},
            {"currency", currency},
            {"cost", Cost()},
            {"skin_Index", skin_Index},
            {"drawnId", drawnId_ >= 0 ? nlohmann::json(drawnId_) : nlohmann::json(nullptr)},
            {"drawing", drawing_},
            {"owned", profile ? profile->availableSkins_ID.size() : 0},
            {"unowned", profile ? profile->unavailableSkins_ID.size() : 0}};
}

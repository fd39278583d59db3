/*
 * Runs the screen where the player browses skins, including ones not owned yet. A change of active
 * scene picks the entrance animation; the arrows go through Step, which swaps the picture while it
 * is faded out and ends in CheckIfOwnSkin; ClickBack slides the panel out and then calls Leave.
 * The steps are chained through tween completions and share index_Skin (the skin on show),
 * gotThisSkin (whether it is owned) and states (whether the back key counts). An unowned skin is
 * only previewed: the profile is told to revert it.
 */
#include "scenes/Disguise_SceneController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Input.h"
#include "host/anim/Animator.h"
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kLeaveFadeSeconds = 0.5f;
constexpr float kStepOutSeconds = 0.25f;
constexpr float kStepInFadeSeconds = 0.5f;
constexpr float kStepInMoveSeconds = 0.25f;

// Every skin but the first is drawn facing the other way, so it is shown mirrored.
void Orient(host::Image* image, int skin) {
    // Half a turn about the vertical axis mirrors the picture left to right: skin 0 gets 0
    // degrees, skin 3 gets 180.
    if (image)
        image->transform().SetLocalEulerAngles({0.0f, skin != 0 ? 180.0f : 0.0f, 0.0f});
}

void SetBools(host::Animator* animator, bool flip, bool stopped) {
    if (!animator)
        return;
    animator->SetBool("Flip", flip);
    animator->SetBool("Stopped", stopped);
}

std::string N0(std::int64_t value) {
    return host::Culture::Current().FormatN0(value);
}
}  // namespace

void Disguise_SceneController::OnEnable() {
    // The callback captures this controller, so the subscription has to be given back in
    // OnDisable.
    sceneSubscription_ = engine().Scenes().activeSceneChanged.Subscribe(
        [this](const host::SceneInfo& previous, const host::SceneInfo& current) {
            SceneTweening(previous.name, current.name);
        });
}

void Disguise_SceneController::OnDisable() {
    engine().Scenes().activeSceneChanged.Unsubscribe(sceneSubscription_);
    sceneSubscription_ = 0;
}

void Disguise_SceneController::OnStart() {
    // The handler subscribed in OnEnable answers this change of active scene by starting the
    // entrance.
    if (host::Scene* self = engine().Scenes().GetSceneByName(SceneNames::kDisguise))
        engine().Scenes().SetActiveScene(*self);
    index_Skin = host::Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0);
    GameManager* profile = GameManager::instance.Get();
    // Owned count over total, such as "3/12", with digits grouped as the current culture does.
    if (text_Skin && profile)
        text_Skin->text = N0(static_cast<std::int64_t>(profile->availableSkins_ID.size())) + "/" +
                          N0(SkinCount());
    if (profile)
        profile->Skin_LastOwnSkin = index_Skin;
    CheckIfOwnSkin();
    // The back key stays ignored until an entrance finishes and sets Normal.
    states = State::Transition;
}

void Disguise_SceneController::SceneTweening(const std::string& previous, const std::string&) {
    states = State::Transition;
    // Other changes, such as the one away from this scene, start no entrance and only leave the
    // back key off.
    if (previous == SceneNames::kMainMenu)
        EnterFromMainMenu();
    else if (previous == SceneNames::kGacha)
        EnterFromGacha();
}

void Disguise_SceneController::EnterFromMainMenu() {
    if (!canvas_Panel)
        return;
    host::CanvasGroup* panel = canvas_Panel;
    host::Tweens(engine())
        .Float([panel] { return panel->alpha; }, [panel](float v) { panel->alpha = v; })
        .To(1.0f)
        .Owner(panel->gameObject())
        .OnComplete([this] {
            // index_Skin is read when the fade ends, not when it is set up. The skin is dressed
            // before the slide brings the panel in, and input opens only once the panel has
            // arrived.
            ShowSkin(index_Skin);
            SlidePanel(0.0f, kSlideSeconds, [this] {
                SetPanelInteractive(true);
                states = State::Normal;
            });
        });
}

void Disguise_SceneController::EnterFromGacha() {
    ShowSkin(host::Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0));
    if (!canvas_Panel)
        return;
    host::CanvasGroup* panel = canvas_Panel;
    // Here the order is the reverse of the main menu's entrance: a slide of zero seconds puts the
    // panel in place, then it fades in.
    SlidePanel(0.0f, 0.0f, [this, panel] {
        host::Tweens(engine())
            .Float([panel] { return panel->alpha; }, [panel](float v) { panel->alpha = v; })
            .To(1.0f)
            .Over(kPanelFadeSeconds)
            .Owner(panel->gameObject())
            .OnComplete([this] {
                SetPanelInteractive(true);
                // The gacha scene is unloaded only now that the panel is fully opaque, so it does
                // not vanish during the fade.
                if (engine().Scenes().GetSceneByName(SceneNames::kGacha))
                    engine().Scenes().UnloadScene(SceneNames::kGacha);
                states = State::Normal;
            });
    });
}

// The profile's stored skin, on the image and in the animator, facing its way.
void Disguise_SceneController::ShowSkin(int index) {
    // SetUpSkin has to come before Dress, which hands these two members on to the image and the
    // animator.
    if (GameManager* profile = GameManager::instance.Get())
        profile->SetUpSkin(sprite_Skins, animator_Runtime);
    Dress();
    Orient(img_Skins, index);
    ShowAsLocked(!Owns(index));
}

// A skin not owned yet shows as its dark outline, so it reads as locked at a glance.
void Disguise_SceneController::ShowAsLocked(bool locked) {
    if (!img_Skins)
        return;
    // The colour, not the tint that the skin's button sets; the opacity stays the fades' own.
    const glm::vec3 rgb = locked ? glm::vec3(kLockedTint) : glm::vec3(1.0f);
    img_Skins->color = glm::vec4(rgb, img_Skins->color.a);
}

// The picture first: the animator then shows its own frame of the new set over it at once.
void Disguise_SceneController::Dress() {
    if (img_Skins && !sprite_Skins.empty())
        img_Skins->sprite = sprite_Skins;
    if (animator_Skins) {
        animator_Skins->controller = animator_Runtime;
        animator_Skins->Refresh();
    }
}

void Disguise_SceneController::SlidePanel(float x, float seconds, std::function<void()> done) {
    auto* rect = canvas_Panel ? canvas_Panel->GetComponent<host::RectTransform>() : nullptr;
    // Without a rectangle to move, the follow-up still runs at once; otherwise the chain would
    // stop here and the panel would never open for input, or the scene never be left.
    if (!rect) {
        if (done)
            done();
        return;
    }
    host::Tweens(engine())
        .Float([rect] { return rect->anchoredPosition.x; },
               [rect](float v) { rect->anchoredPosition.x = v; })
        .To(x)
        .Over(seconds)
        .Ease(host::Easing::InOutQuad)
        .Decorative()
        .Owner(canvas_Panel->gameObject())
        .OnComplete(std::move(done));
}

void Disguise_SceneController::SetPanelInteractive(bool interactive) {
    if (!canvas_Panel)
        return;
    canvas_Panel->interactable = interactive;
    canvas_Panel->blocksRaycasts = interactive;
}

void Disguise_SceneController::ClickLeft() {
    // Wraps round at the start: with 5 skins, index 0 goes to 4 and index 3 goes to 2.
    Step(index_Skin <= 0 ? SkinCount() - 1 : index_Skin - 1);
}

void Disguise_SceneController::ClickRight() {
    // Wraps round at the end: with 5 skins, index 4 goes to 0.
    Step(index_Skin < SkinCount() - 1 ? index_Skin + 1 : 0);
}

void Disguise_SceneController::Step(int newIndex) {
    if (object_OwnedText)
        object_OwnedText->SetActive(false);
    // The panel takes no clicks until the new picture has come to rest, so a second arrow click
    // cannot start another step in the middle of this one.
    SetPanelInteractive(false);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    index_Skin = newIndex;
    // The animator's flags follow the step: both are off while the old picture leaves, "Flip" goes
    // on at the swap and "Stopped" when the new picture rests.
    SetBools(animator_Skins, false, false);
    if (!img_Skins)
        return;
    host::Engine& e = engine();
    host::Image* image = img_Skins;
    host::PanelAnimations::FadeImage(e, *image, 0.0f, kStepOutSeconds);
    host::PanelAnimations::MoveImage(e, *image, kSkinAside, kStepOutSeconds)
        .OnComplete([this, image] {
            // The fade and the move out both last 0.25 s, so the turn and the change of picture
            // happen while the image is transparent.
            Orient(image, index_Skin);
            if (GameManager* profile = GameManager::instance.Get()) {
                profile->ChangeSkin(index_Skin, sprite_Skins, animator_Runtime);
                // Stored back in the same frame, so a kill before the step ends never leaves an
                // unowned skin worn; the step's end reverts it again.
                if (!Owns(index_Skin))
                    profile->RevertBackSkin();
            }
            if (animator_Skins)
                animator_Skins->SetBool("Flip", true);
            // Must follow ChangeSkin, since Dress shows whatever sprite_Skins and animator_Runtime
            // hold by then.
            Dress();
            host::PanelAnimations::FadeImage(engine(), *image, 1.0f, kStepInFadeSeconds);
            // The move, not the fade, ends the step: 0.25 s out and 0.25 s in open the panel after
            // about 0.5 s, while the fade in runs on to about 0.75 s.
            host::PanelAnimations::MoveImage(engine(), *image, kSkinRest, kStepInMoveSeconds)
                .OnComplete([this] {
                    SetPanelInteractive(true);
                    if (animator_Skins)
                        animator_Skins->SetBool("Stopped", true);
                    CheckIfOwnSkin();
                });
        });
}

void Disguise_SceneController::CheckIfOwnSkin() {
    GameManager* profile = GameManager::instance.Get();
    // ClickBack later relies on this stored answer to choose how to leave. Without a profile
    // nothing counts as owned, so the skin shows as locked.
    gotThisSkin = Owns(index_Skin);
    ShowAsLocked(!gotThisSkin);
    if (object_OwnedText)
        object_OwnedText->SetActive(gotThisSkin);
    if (!profile)
        return;
    // Skin_LastOwnSkin moves only to owned skins. Going from owned skin 2 to unowned 3 leaves it
    // at 2 and reverts the profile; going on to owned 4 sets it to 4.
    if (gotThisSkin)
        profile->Skin_LastOwnSkin = index_Skin;
    else
        profile->RevertBackSkin();
}

void Disguise_SceneController::ClickBack() {
    // Set first, so that pressing the back key again while the panel slides out does not start a
    // second exit.
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    SetPanelInteractive(false);
    // An owned skin leaves with the panel in 0.5 s. An unowned one fades out first, which makes it
    // 1 s in all.
    if (gotThisSkin || !img_Skins) {
        SlidePanel(kPanelOutX, kSlideSeconds, [this] { Leave(); });
        return;
    }
    host::PanelAnimations::FadeImage(engine(), *img_Skins, 0.0f, kLeaveFadeSeconds)
        .OnComplete([this] { SlidePanel(kPanelOutX, kSlideSeconds, [this] { Leave(); }); });
}

void Disguise_SceneController::Leave() {
    GameManager* profile = GameManager::instance.Get();
    // With `gacha` set, the main menu is loaded beside the scenes already there; otherwise this
    // scene is unloaded and those still loaded remain.
    if (profile && profile->gacha)
        engine().Scenes().LoadScene(SceneNames::kMainMenu, host::LoadSceneMode::Additive);
    else
        engine().Scenes().UnloadScene(SceneNames::kDisguise);
}

void Disguise_SceneController::Update() {
    if (engine().GetInput().GetBackKeyDown() && states == State::Normal)
        ClickBack();
}

int Disguise_SceneController::SkinCount() const {
    // Zero without a profile, which callers get as an empty list of skins.
    const GameManager* profile = GameManager::instance.Get();
    return profile ? static_cast<int>(profile->skin_Sprite.size()) : 0;
}

bool Disguise_SceneController::Owns(int skin) const {
    const GameManager* profile = GameManager::instance.Get();
    if (!profile)
        return false;
    const auto& owned = profile->availableSkins_ID;
    // The owned ids are compared directly with the browsing index, so both must use the same
    // numbering.
    return std::find(owned.begin(), owned.end(), skin) != owned.end();
}

nlohmann::json Disguise_SceneController::Describe() const {
    const GameManager* profile = GameManager::instance.Get();
    // index_Skin is the skin on show and SKIN_CURRENT_ID the stored one; the two can differ while
    // an unowned skin is previewed.
    return {{"scene", SceneNames::kDisguise},
            {"states", states == State::Normal ? "Normal" : "Transition"},
            {"index_Skin", index_Skin},
            {"gotThisSkin", gotThisSkin},
            {"owned", profile ? profile->availableSkins_ID.size() : 0},
            {"skins", SkinCount()},
            {"text_Skin", text_Skin ? text_Skin->text : ""},
            {"SKIN_CURRENT_ID", host::Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0)}};
}

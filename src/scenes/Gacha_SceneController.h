#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "host/Routine.h"
#include "host/anim/AnimationSet.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class Animator;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace host

// The controller of the skin draw: each draw counts the price off the star coins in steps of
// ten, stores the lower total, draws one unowned skin, grants, wears and stores it in that same
// frame, and shows it arriving. Draws are offered while the coins pay for the next, dearer one
// and a skin is left to win; then the skin browser takes over.
class Gacha_SceneController : public BaseSceneController {
  public:
    host::Text* text_Currency = nullptr;
    host::ParticleSystem* particle = nullptr;
    host::Text* text_btn_Cost = nullptr;
    host::CanvasGroup* canvas = nullptr;
    host::Image* img_Skins = nullptr;
    host::Animator* animator_Skins = nullptr;
    std::string skin_Sprite;
    host::AnimationSetRef skin_Runtime;
    std::int64_t currency = 0;
    int skin_Index = 0;

    static constexpr int kCoinStep = 10;
    // Where a drawn skin rests, and where it walks in from and out to (anchored positions).
    static constexpr glm::vec2 kSkinRest{-60.0f, -200.0f};
    static constexpr glm::vec2 kSkinAside{100.0f, -50.0f};

    void ClickGacha();

    // The console's view: the coins as counted here, the next cost, the last drawn skin.
    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    host::Routine DeductCoins();
    void Summon();
    void LoadDisguiseScene();

    bool CanDraw() const;
    void RefreshTexts();
    void Grant(int id);
    void Arrived();
    void OfferNextDraw();

    bool drawing_ = false;
    int drawnId_ = -1;
};

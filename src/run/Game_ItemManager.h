#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "host/Component.h"
#include "host/tween/Sequence.h"
#include "host/tween/ValueTween.h"
#include "run/RunTypes.h"

namespace host {
class CanvasGroup;
class Graphic;
class Image;
class Light;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace host

class Bonus_ObjectPooler;
class Game_BGScroll;
class Game_Enemy_InnerFear;
class Game_Player;
class Game_PlayerScreen;
class Game_SceneController;
class JarOfStar_ObjectPooler;

// Applies what a taken item does: the lamp's glow that holds the fear off until it flickers out,
// the teddy bear's bubble, the jar's bundle of star coins, and the flower's flight through a
// short bonus level among the clouds and back into the night.
class Game_ItemManager : public host::Component {
  public:
    static constexpr float kLampFullIntensity = 2.0f;
    static constexpr float kLampLowIntensity = 1.0f;
    static constexpr float kLampRiseSeconds = 2.0f;
    static constexpr float kFlickerStepSeconds = 0.3f;
    static constexpr float kLastFlickerPauseSeconds = 1.0f;
    static constexpr float kLampFadeSeconds = 0.5f;
    // The four flicker steps, the pause and the fade together.
    static constexpr float kDimmingSeconds = 2.7f;
    static constexpr float kBonusSeconds = 15.0f;
    static constexpr glm::vec3 kBonusCameraOffset{4.0f, -4.0f, -5.0f};
    static constexpr glm::vec3 kNightCameraOffset{4.0f, -4.0f, -10.0f};

    int holdingItem = -1;  // an ItemType value, or -1 while no item is held
    Game_Player* player = nullptr;
    Game_BGScroll* scroll = nullptr;
    Game_PlayerScreen* playerScreen = nullptr;
    Game_SceneController* scene = nullptr;
    Game_Enemy_InnerFear* innerFear = nullptr;
    host::Light* oilLampLight = nullptr;
    host::Tween lightTween;
    host::GameObject* shield = nullptr;
    host::CanvasGroup* eclipse = nullptr;
    host::Image* flash = nullptr;
    host::GameObject* bonusBG = nullptr;
    Bonus_ObjectPooler* pooler = nullptr;
    host::ParticleSystem* particle_UpperCloud = nullptr;
    host::ParticleSystem* particle_LowerCloud = nullptr;
    host::ParticleSystem* particle_Dandelion = nullptr;
    host::ParticleSystem* particle_Fog = nullptr;
    host::SpriteRenderer* player_sprite = nullptr;
    JarOfStar_ObjectPooler* starPooler = nullptr;

    void ItemGet();
    void ResetEverything();

    void LightOilLamp();
    void DimOilLamp();
    void DimOilLampInstantly();

    void ActivateShield();
    void DeactivateShield();

    void GetStarBundle();

    void GoToBonusLevel();
    void FlashToBonus();
    void FlashToNormal();

    // Whether the lamp's light protects the child from the fear right now.
    bool LampLit() const;
    // The console's view of the items: the kind being taken, light, shield and pooled stars.
    nlohmann::json Describe() const;

  private:
    float LampIntensity() const;
    host::ValueTween<float> LampTo(float intensity, float seconds);
    host::ValueTween<float> FlashTo(float alpha, float seconds);
    host::ValueTween<float> SpriteAlphaTo(host::SpriteRenderer* sprite, float alpha, float seconds);
    void FadeTutorialBonusText(float alpha);
    void PutOutLamp();
    void StartFearIfStandingInTheDark();
    void StopScoreUnlessDead();
    void PointCameraAt(host::Transform* target, glm::vec3 offset);
    void ShowBonusWorld();
    void StartBonusPlay();
    void ShowNightWorld();
    void ReturnToNight();
    void EndFlowerImmunity();

    host::Sequence flowerSequence_;
};

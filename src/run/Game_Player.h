#pragma once
#include <string>

#include "host/Component.h"
#include "run/RunTypes.h"

namespace host {
class Collider;
class Image;
}  // namespace host

class Game_BGScroll;
class Game_Enemy_InnerFear;
class Game_ItemManager;
class Game_PlayerScreen;
class Game_SceneController;

// Decides what each volume the child touches means: death by an enemy or spikes, mud, a star
// coin, an item to stand over, a new room or a tutorial marker. It also holds the flag that
// makes the child untouchable while it blinks back in or flies through the bonus level.
class Game_Player : public host::Component {
  public:
    static constexpr const char* kTagOilLamp = "Items - OilLamp";
    static constexpr const char* kTagTeddyBear = "Items - TeddyBear";
    static constexpr const char* kTagFlower = "Items - Flower";
    static constexpr const char* kTagStarJar = "Items - StarJar";
    static constexpr const char* kTagMud = "Traps - Mud";
    static constexpr const char* kTagSpike = "Traps - Spike";
    static constexpr const char* kTagEnemy = "Enemy";
    static constexpr const char* kTagTutorial = "Tutorial";
    static constexpr float kTutorialTextFadeSeconds = 0.5f;

    host::GameObject* currentItem = nullptr;  // the item volume stood in, or last stood in
    host::Image* holdingIcon = nullptr;
    std::string oilLamp;
    std::string teddyBear;
    std::string flower;
    std::string jarOfStars;
    Game_BGScroll* scroll = nullptr;
    Game_SceneController* scene = nullptr;
    Game_Enemy_InnerFear* fear = nullptr;
    Game_PlayerScreen* playerScreen = nullptr;
    Game_ItemManager* items = nullptr;
    bool cangetitem = false;
    bool immortal = false;

    void HoldingItem(host::GameObject& item, const std::string& icon);
    void GoWithoutTakeItem();
    void GotTheItem();
    bool CanGetItem() const { return cangetitem; }
    void SetImmortal(bool value) { immortal = value; }

    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

    // Whether a tag names one of the four item kinds.
    static bool IsItemTag(const std::string& tag);

  private:
    bool IsTutorialRun() const;
    void PickUpItem(host::GameObject& volume, ItemType kind, const std::string& icon);
    void EnterMud(host::GameObject& volume);
    void Hit(HitBy by);
    void CollectStarCoin(host::GameObject& volume);
    void ReachTutorialMarker(host::Collider& marker);
    void EnterRoom(host::GameObject& room);
    void SetIconAlpha(float alpha);
    // Shows or hides the item's picture: the first renderer under the volume's parent.
    static void ShowItemPicture(host::GameObject* volume, bool visible);
};

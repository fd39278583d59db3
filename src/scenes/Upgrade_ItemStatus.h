#pragma once
#include <array>
#include <string>

#include "host/Component.h"
#include "scenes/ItemStatText.h"

namespace host {
class GameObject;
class Text;
}  // namespace host

class Upgrade_SceneController;

// Writes each item's description on its choice in the upgrade scene (the stat now and after one
// more level, coloured by level) and takes the items already at the top level out of the draw.
class Upgrade_ItemStatus : public host::Component {
  public:
    // What comes between the item's localised term and its values, for levels 1 to 3.
    using LineLeads = std::array<const char*, 3>;

    Upgrade_SceneController* scene = nullptr;
    host::GameObject* object_Teddy = nullptr;
    host::Text* text_Teddy = nullptr;
    host::GameObject* object_OilLamp = nullptr;
    host::Text* text_OilLamp = nullptr;
    host::GameObject* object_JarOfStars = nullptr;
    host::Text* text_JarOfStars = nullptr;
    host::GameObject* object_Dandelion = nullptr;
    host::Text* text_Dandelion = nullptr;
    host::GameObject* object_StoryBook = nullptr;
    host::Text* text_StoryBook = nullptr;
    host::GameObject* object_Clover = nullptr;
    host::Text* text_Clover = nullptr;
    host::GameObject* object_Charm = nullptr;
    host::Text* text_Charm = nullptr;

    static constexpr int kMaxLevel = 4;
    // The item-name keys the item manager upgrades by.
    static constexpr const char* kTeddy = "Teddy";
    static constexpr const char* kOilLamp = "Oil Lamp";
    static constexpr const char* kJarOfStars = "Jar Of Stars";
    static constexpr const char* kDandelion = "Dandelion";
    static constexpr const char* kStoryBook = "StoryBook";
    static constexpr const char* kClover = "Clover";
    static constexpr const char* kCharm = "Charm";

    void GetItemStats();
    // The item-name key of one of the choice objects; empty for any other object.
    std::string KeyOf(const host::GameObject& choice) const;

  private:
    void TeddyStats();
    void OilLampStats();
    void JarOfStarsStats();
    void DandelionStats();
    void StoryBookStats();
    void CloverStats();
    void CharmStats();
    void ItemStats(int level, host::GameObject* object, host::Text* text, const char* term,
                   ItemStatText::Item item, const LineLeads& leads);
};

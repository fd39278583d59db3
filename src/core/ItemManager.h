#pragma once
#include <map>
#include <string>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Object.h"
#include "host/SceneManager.h"

// Owns the seven item levels and the stats computed from them. It reloads the levels when it
// first runs and on every change of the active scene, and announces each reload so the enabled
// stat components hand back their item's stat, which is kept here and written to the store.
class ItemManager : public host::Component {
  public:
    using OnSetItemStats = host::Event<>;

    static inline host::Ref<ItemManager> instance;
    static inline OnSetItemStats SetItemStats;

    ~ItemManager() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Raises one item's level by 1 and stores it; any other string is ignored.
    void UpgradeItem(const std::string& item);
    // Stores level 1 for all seven items, then reloads and announces.
    void ResetItemLevels();
    const std::map<std::string, int>& GetItemDictionary() const { return allItemLevels; }

    void SetTeddyStats(float shield);
    void SetOilLampStats(float usage);
    void SetJarOfStarStats(int totalStars);
    void SetDandelionStats(float spawnRate);
    void SetStoryBookStats(float endurance);
    void SetCloverStats(int percentage);
    void SetCharmStats(int percentage);

    int Teddy_Level() const { return teddy_Level; }
    float Teddy_ShieldRadius() const { return teddy_ShieldRadius; }
    int Dandelion_Level() const { return dandelion_Level; }
    float Dandelion_StarSpawnRate() const { return dandelion_StarSpawnRate; }
    int JarOfStar_Level() const { return jarOfStar_Level; }
    int JarOfStar_TotalStars() const { return jarOfStar_TotalStars; }
    int OilLamp_Level() const { return oilLamp_Level; }
    float OilLamp_UsageDuration() const { return oilLamp_UsageDuration; }
    int Charm_Level() const { return charm_Level; }
    int Charm_Percentage() const { return charm_Percentage; }
    int Clover_Level() const { return clover_Level; }
    int Clover_Percentage() const { return clover_Percentage; }
    int StoryBook_Level() const { return storyBook_Level; }
    float StoryBook_FearEndurance() const { return storyBook_FearEndurance; }

  private:
    struct ItemKeys {
        const char* item;
        const char* levelKey;
        int ItemManager::*level;
    };
    static const ItemKeys kItems[7];  // in the order the levels are reloaded

    void UpdateItemLevelDictionary();
    void RetrieveAndSetAllItemInfo();
    void Retrieval(const host::SceneInfo& current, const host::SceneInfo& next);
    void StopListening();

    std::map<std::string, int> allItemLevels;
    int teddy_Level = 0;
    float teddy_ShieldRadius = 0;
    int dandelion_Level = 0;
    float dandelion_StarSpawnRate = 0;
    int jarOfStar_Level = 0;
    int jarOfStar_TotalStars = 0;
    int oilLamp_Level = 0;
    float oilLamp_UsageDuration = 0;
    int charm_Level = 0;
    int charm_Percentage = 0;
    int clover_Level = 0;
    int clover_Percentage = 0;
    int storyBook_Level = 0;
    float storyBook_FearEndurance = 0;
    host::SceneManager* scenes_ = nullptr;
    host::Event<const host::SceneInfo&, const host::SceneInfo&>::Id retrieval_ = 0;
};

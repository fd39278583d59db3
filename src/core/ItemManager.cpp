/*
 * Loads the item levels from the preference store and turns each reload into an announcement.
 * Start and later changes of the active scene lead to RetrieveAndSetAllItemInfo, which fills the
 * level members and raises SetItemStats. Subscribed stat components then read their level and call
 * back a setter such as SetCharmStats, which keeps and saves the stat.
 */
#include "core/ItemManager.h"

#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "host/prefs/Prefs.h"

using host::Prefs;

// Each row ties an item's name to its store key and level member, so loading, upgrading and
// resetting can loop over one table. UpgradeItem matches the name exactly, spaces and case
// included.
const ItemManager::ItemKeys ItemManager::kItems[7] = {
    {"Teddy", PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, &ItemManager::teddy_Level},
    {"Dandelion", PrefKeys::PREF_KEY_LOCAL_LEVEL_DANDELION, &ItemManager::dandelion_Level},
    {"Jar Of Stars", PrefKeys::PREF_KEY_LOCAL_LEVEL_JAROFSTARS, &ItemManager::jarOfStar_Level},
    {"Oil Lamp", PrefKeys::PREF_KEY_LOCAL_LEVEL_OILLAMP, &ItemManager::oilLamp_Level},
    {"Charm", PrefKeys::PREF_KEY_LOCAL_LEVEL_CHARM, &ItemManager::charm_Level},
    {"Clover", PrefKeys::PREF_KEY_LOCAL_LEVEL_CLOVER, &ItemManager::clover_Level},
    {"StoryBook", PrefKeys::PREF_KEY_LOCAL_LEVEL_STORYBOOK, &ItemManager::storyBook_Level},
};

ItemManager::~ItemManager() {
    StopListening();
}

void ItemManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
    }
    engine().DontDestroyOnLoad(gameObject());
}

void ItemManager::Start() {
    if (instance.Get() != this)
        return;  // a duplicate on its way out
    scenes_ = &engine().Scenes();
    // The callback goes through a Ref and checks it, so an event arriving after the manager is
    // gone does nothing.
    host::Ref<ItemManager> self(this);
    retrieval_ = scenes_->activeSceneChanged.Subscribe(
        [self](const host::SceneInfo& current, const host::SceneInfo& next) {
            if (ItemManager* manager = self.Get())
                manager->Retrieval(current, next);
        });
    UpdateItemLevelDictionary();
    RetrieveAndSetAllItemInfo();
}

void ItemManager::OnDestroy() {
    StopListening();
}

void ItemManager::StopListening() {
    // Reached from both OnDestroy and the destructor; the cleared pointer turns the second call
    // into a no-op.
    if (scenes_)
        scenes_->activeSceneChanged.Unsubscribe(retrieval_);
    scenes_ = nullptr;
}

void ItemManager::UpdateItemLevelDictionary() {
    for (const ItemKeys& keys : kItems)
        allItemLevels[keys.item] = Prefs::GetInt(keys.levelKey, 1);
}

void ItemManager::RetrieveAndSetAllItemInfo() {
    for (const ItemKeys& keys : kItems)
        this->*keys.level = Prefs::GetInt(keys.levelKey, 1);
    // Raised only after the whole loop, so listeners read the new levels.
    if (SetItemStats.ListenerCount() > 0)
        SetItemStats.Raise();
}

void ItemManager::Retrieval(const host::SceneInfo&, const host::SceneInfo&) {
    RetrieveAndSetAllItemInfo();
}

void ItemManager::UpgradeItem(const std::string& item) {
    for (const ItemKeys& keys : kItems) {
        if (item != keys.item)
            continue;
        // A Teddy at level 2 becomes 3 in the member, the store and the dictionary. Nothing is
        // announced, so its stat keeps the old value until the next reload.
        const int level = this->*keys.level + 1;
        this->*keys.level = level;
        Prefs::SetInt(keys.levelKey, level);
        allItemLevels[item] = level;
        return;
    }
}

void ItemManager::ResetItemLevels() {
    // The store is written first because the reload reads from it.
    for (const ItemKeys& keys : kItems)
        Prefs::SetInt(keys.levelKey, 1);
    RetrieveAndSetAllItemInfo();
}

// Like the setters below, this updates the member for the getter and saves a copy. None of them
// raises SetItemStats, so answering an announcement cannot trigger another.
void ItemManager::SetTeddyStats(float shield) {
    teddy_ShieldRadius = shield;
    Prefs::SetFloat(PrefKeys::PREF_KEY_LOCAL_SHIELD_TEDDY, shield);
}

void ItemManager::SetOilLampStats(float usage) {
    oilLamp_UsageDuration = usage;
    Prefs::SetFloat(PrefKeys::PREF_KEY_LOCAL_USAGE_OILLAMP, usage);
}

void ItemManager::SetJarOfStarStats(int totalStars) {
    jarOfStar_TotalStars = totalStars;
    Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS, totalStars);
}

void ItemManager::SetDandelionStats(float spawnRate) {
    dandelion_StarSpawnRate = spawnRate;
    Prefs::SetFloat(PrefKeys::PREF_KEY_LOCAL_PICKUP_DANDELION, spawnRate);
}

void ItemManager::SetStoryBookStats(float endurance) {
    storyBook_FearEndurance = endurance;
    Prefs::SetFloat(PrefKeys::PREF_KEY_LOCAL_FEARENDURANCE_STORYBOOK, endurance);
}

void ItemManager::SetCloverStats(int percentage) {
    clover_Percentage = percentage;
    Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_PERCENTAGE_CLOVER, percentage);
}

void ItemManager::SetCharmStats(int percentage) {
    charm_Percentage = percentage;
    Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_PERCENTAGE_CHARM, percentage);
}

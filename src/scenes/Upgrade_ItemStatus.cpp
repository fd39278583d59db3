/*
 * Writes the description of every upgradable item and removes the topped-out ones from the scene's
 * pool of choices. The seven small methods differ in their arguments alone; ItemStats does the
 * work for all of them. Because it shrinks the pool, GetItemStats has to run before the scene
 * counts the pool or draws from it. KeyOf leads back from a choice object to the name of its item.
 */
#include "scenes/Upgrade_ItemStatus.h"

#include <algorithm>

#include "core/ItemManager.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"
#include "scenes/ItemStatText.h"
#include "scenes/Upgrade_SceneController.h"

namespace {

using Item = ItemStatText::Item;

// The lines as the players have always read them: the clover's upper lines and all the charm's
// start with the line break alone, the others with a space before it.
constexpr Upgrade_ItemStatus::LineLeads kSpaced = {" \n", " \n", " \n"};
constexpr Upgrade_ItemStatus::LineLeads kCloverLeads = {" \n", "\n", "\n"};
constexpr Upgrade_ItemStatus::LineLeads kCharmLeads = {"\n", "\n", "\n"};

// Gives 0 when there is no item manager. That is below the first level, so ItemStats then changes
// neither the text nor the pool.
int LevelOf(int (ItemManager::*level)() const) {
    const ItemManager* manager = ItemManager::instance.Get();
    return manager ? (manager->*level)() : 0;
}

}  // namespace

void Upgrade_ItemStatus::GetItemStats() {
    TeddyStats();
    OilLampStats();
    JarOfStarsStats();
    DandelionStats();
    StoryBookStats();
    CloverStats();
    CharmStats();
}

void Upgrade_ItemStatus::TeddyStats() {
    ItemStats(LevelOf(&ItemManager::Teddy_Level), object_Teddy, text_Teddy, "item_teddy_radius",
              Item::Teddy, kSpaced);
}

void Upgrade_ItemStatus::OilLampStats() {
    ItemStats(LevelOf(&ItemManager::OilLamp_Level), object_OilLamp, text_OilLamp,
              "item_oillamp_duration", Item::OilLamp, kSpaced);
}

void Upgrade_ItemStatus::JarOfStarsStats() {
    ItemStats(LevelOf(&ItemManager::JarOfStar_Level), object_JarOfStars, text_JarOfStars,
              "item_jarofstars_number", Item::JarOfStars, kSpaced);
}

void Upgrade_ItemStatus::DandelionStats() {
    ItemStats(LevelOf(&ItemManager::Dandelion_Level), object_Dandelion, text_Dandelion,
              "item_dandelion_starfrequency", Item::Dandelion, kSpaced);
}

void Upgrade_ItemStatus::StoryBookStats() {
    ItemStats(LevelOf(&ItemManager::StoryBook_Level), object_StoryBook, text_StoryBook,
              "item_storybook_fearendurance", Item::StoryBook, kSpaced);
}

void Upgrade_ItemStatus::CloverStats() {
    ItemStats(LevelOf(&ItemManager::Clover_Level), object_Clover, text_Clover,
              "item_clover_charm_effectiveness", Item::Clover, kCloverLeads);
}

void Upgrade_ItemStatus::CharmStats() {
    ItemStats(LevelOf(&ItemManager::Charm_Level), object_Charm, text_Charm,
              "item_clover_charm_effectiveness", Item::Charm, kCharmLeads);
}

// At level 2 with kSpaced the text is the term, then leads[1], the value of level 2, " > " and the
// value of level 3.
void Upgrade_ItemStatus::ItemStats(int level, host::GameObject* object, host::Text* text,
                                   const char* term, ItemStatText::Item item,
                                   const LineLeads& leads) {
    // Tested first because the top level has no next value to show. The choice leaves the pool and
    // its text is not touched. Erasing an object that is not in the pool does nothing.
    if (level == kMaxLevel) {
        if (scene && object)
            std::erase(scene->UpgradeChoice(), object);
        return;
    }
    // From here on the level is 1, 2 or 3, which keeps level - 1 inside the three leads and level
    // + 1 within the top level.
    if (level < 1 || level > kMaxLevel || !text)
        return;
    // The stat now and after one more level.
    text->text = host::Localization::Current().Text(term) +
                 leads[static_cast<std::size_t>(level - 1)] + ItemStatText::Shown(item, level) +
                 " > " + ItemStatText::Shown(item, level + 1);
}

// Compares addresses, not names. An unassigned object is null and so cannot match a choice passed
// by reference.
std::string Upgrade_ItemStatus::KeyOf(const host::GameObject& choice) const {
    const std::pair<const host::GameObject*, const char*> keys[] = {
        {object_Teddy, kTeddy},
        {object_OilLamp, kOilLamp},
        {object_JarOfStars, kJarOfStars},
        {object_Dandelion, kDandelion},
        {object_StoryBook, kStoryBook},
        {object_Clover, kClover},
        {object_Charm, kCharm}};
    for (const auto& [object, key] : keys) {
        if (object == &choice)
            return key;
    }
    return {};
}

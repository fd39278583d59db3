/*
 * Fills the item texts from a table that pairs each text with a localisation term, a level getter
 * and an item kind. GetItemStats walks the table, reads the level from the shared ItemManager and
 * lets ItemStatText format the value. It keeps no state, so it has to be called again whenever the
 * levels change.
 */
#include "scenes/Memories_ItemStatus.h"

#include "core/ItemManager.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"
#include "scenes/ItemStatText.h"

namespace {

// One item's line: its term, where the level comes from and what its value reads as.
struct ItemLine {
    // A pointer to a member, not to a text: the constant table is bound to a component through
    // this-> when the line is written.
    host::Text* Memories_ItemStatus::*text;
    const char* term;
    int (ItemManager::*level)() const;
    ItemStatText::Item item;
};

// In the order the texts are written; clover and charm share one term.
const ItemLine kLines[] = {
    {&Memories_ItemStatus::text_Teddy, "item_teddy_radius", &ItemManager::Teddy_Level,
     ItemStatText::Item::Teddy},
    {&Memories_ItemStatus::text_OilLamp, "item_oillamp_duration", &ItemManager::OilLamp_Level,
     ItemStatText::Item::OilLamp},
    {&Memories_ItemStatus::text_JarOfStars, "item_jarofstars_number", &ItemManager::JarOfStar_Level,
     ItemStatText::Item::JarOfStars},
    {&Memories_ItemStatus::text_Dandelion, "item_dandelion_starfrequency",
     &ItemManager::Dandelion_Level, ItemStatText::Item::Dandelion},
    {&Memories_ItemStatus::text_StoryBook, "item_storybook_fearendurance",
     &ItemManager::StoryBook_Level, ItemStatText::Item::StoryBook},
    {&Memories_ItemStatus::text_Clover, "item_clover_charm_effectiveness",
     &ItemManager::Clover_Level, ItemStatText::Item::Clover},
    {&Memories_ItemStatus::text_Charm, "item_clover_charm_effectiveness", &ItemManager::Charm_Level,
     ItemStatText::Item::Charm},
};

}  // namespace

void Memories_ItemStatus::GetItemStats() {
    // Without an item manager there are no levels to read, and the texts stay as they are.
    const ItemManager* items = ItemManager::instance.Get();
    if (!items)
        return;
    const host::Localization& texts = host::Localization::Current();
    for (const ItemLine& line : kLines) {
        host::Text* text = this->*line.text;
        const int level = (items->*line.level)();
        // The range is tested before Shown is called, so that it is given levels from kFirstLevel
        // to kLastLevel alone.
        if (!text || level < ItemStatText::kFirstLevel || level > ItemStatText::kLastLevel)
            continue;
        text->text = texts.Text(line.term) + " " + ItemStatText::Shown(line.item, level);
    }
}

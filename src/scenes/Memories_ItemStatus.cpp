/*
 * Writes one line per item, made of its translated term and the value for its current level. A
 * constant table ties each text field to its term, its level getter and its four values through
 * member pointers, so GetItemStats is one loop and a new item is one more row. Nothing is kept
 * between calls: after a change of level or language the method has to run again.
 */
#include "scenes/Memories_ItemStatus.h"

#include <array>

#include "core/ItemManager.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"

namespace {

// One item's line: its term, where the level comes from and the value shown at levels 1 to 4.
struct ItemLine {
    host::Text* Memories_ItemStatus::*text;
    const char* term;
    int (ItemManager::*level)() const;
    // Written out by hand with their colour tags, not worked out from the items, so a change to an
    // item's effect must be repeated here.
    std::array<const char*, 4> values;
};

// In the order the texts are written; clover and charm share one term.
const ItemLine kLines[] = {
    {&Memories_ItemStatus::text_Teddy,
     "item_teddy_radius",
     &ItemManager::Teddy_Level,
     {" 15cm", " <color=#FFF799>13.5cm</color>", " <color=#B9B2F2>12cm</color>",
      " <color=#F26D7D>10.5cm (MAX)</color>"}},
    {&Memories_ItemStatus::text_OilLamp,
     "item_oillamp_duration",
     &ItemManager::OilLamp_Level,
     {" 5s", " <color=#FFF799>6s</color>", " <color=#B9B2F2>7s</color>",
      " <color=#F26D7D>8s (MAX)</color>"}},
    {&Memories_ItemStatus::text_JarOfStars,
     "item_jarofstars_number",
     &ItemManager::JarOfStar_Level,
     {" 4", " <color=#FFF799>6</color>", " <color=#B9B2F2>8</color>",
      " <color=#F26D7D>10 (MAX)</color>"}},
    {&Memories_ItemStatus::text_Dandelion,
     "item_dandelion_starfrequency",
     &ItemManager::Dandelion_Level,
     {" 1.0/s", " <color=#FFF799>0.8/s</color>", " <color=#B9B2F2>0.6/s</color>",
      " <color=#F26D7D>0.4/s (MAX)</color>"}},
    {&Memories_ItemStatus::text_StoryBook,
     "item_storybook_fearendurance",
     &ItemManager::StoryBook_Level,
     {" 3s", " <color=#FFF799>4s</color>", " <color=#B9B2F2>5s</color>",
      " <color=#F26D7D>6s (MAX)</color>"}},
    {&Memories_ItemStatus::text_Clover,
     "item_clover_charm_effectiveness",
     &ItemManager::Clover_Level,
     {" 60%", " <color=#FFF799>70%</color>", " <color=#B9B2F2>80%</color>",
      " <color=#F26D7D>100% (MAX)</color>"}},
    {&Memories_ItemStatus::text_Charm,
     "item_clover_charm_effectiveness",
     &ItemManager::Charm_Level,
     {" 5%", " <color=#FFF799>10%</color>", " <color=#B9B2F2>20%</color>",
      " <color=#F26D7D>30% (MAX)</color>"}},
};

}  // namespace

void Memories_ItemStatus::GetItemStats() {
    const ItemManager* items = ItemManager::instance.Get();
    if (!items)
        return;
    const host::Localization& texts = host::Localization::Current();
    for (const ItemLine& line : kLines) {
        host::Text* text = this->*line.text;
        const int level = (items->*line.level)();
        // A level outside 1 to 4 has no value, so the text keeps what it showed before.
        if (!text || level < 1 || level > 4)
            continue;
        // Levels count from 1 and the array from 0: clover at level 3 takes entry 2, 80%. The
        // values bring their own leading space.
        text->text = texts.Text(line.term) + line.values[static_cast<std::size_t>(level - 1)];
    }
}

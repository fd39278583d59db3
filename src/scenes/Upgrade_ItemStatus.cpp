/*
 * Turns item levels into upgrade descriptions and prunes the controller's draw pool. Each of the
 * seven per-item methods passes its level, choice object, text, term and line table to ItemStats,
 * which either writes the text or, at the top level, erases the choice from the pool. GetItemStats
 * therefore has to run before the first draw, as Upgrade_SceneController::OnStart does. KeyOf goes
 * the other way, from a choice object to its item key.
 */
#include "scenes/Upgrade_ItemStatus.h"

#include <algorithm>

#include "core/ItemManager.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"
#include "scenes/Upgrade_SceneController.h"

namespace {

// The lines as the players have always read them: the clover's upper lines and all the charm's
// start with the line break alone, the others with a space before it.
constexpr Upgrade_ItemStatus::LevelLines kTeddyLines = {
    " \n15cm > <color=#FFF799>13.5cm</color>",
    " \n<color=#FFF799>13.5cm</color> > <color=#B9B2F2>12cm</color>",
    " \n<color=#B9B2F2>12cm</color> > <color=#F26D7D>10.5cm (MAX)</color>"};
// Entry 0 is for level 1, entry 2 for level 3. A value keeps its colour wherever it appears: 6s is
// the target in the first entry and the current value in the second, so changing one value means
// editing two neighbouring entries. The numbers are literal text, not computed from the item
// manager.
constexpr Upgrade_ItemStatus::LevelLines kOilLampLines = {
    " \n5s > <color=#FFF799>6s</color>", " \n<color=#FFF799>6s</color> > <color=#B9B2F2>7s</color>",
    " \n<color=#B9B2F2>7s</color> > <color=#F26D7D>8s (MAX)</color>"};
constexpr Upgrade_ItemStatus::LevelLines kJarOfStarsLines = {
    " \n4 > <color=#FFF799>6</color>", " \n<color=#FFF799>6</color> > <color=#B9B2F2>8</color>",
    " \n<color=#B9B2F2>8</color> > <color=#F26D7D>10 (MAX)</color>"};
constexpr Upgrade_ItemStatus::LevelLines kDandelionLines = {
    " \n1.0/s > <color=#FFF799>0.8/s</color>",
    " \n<color=#FFF799>0.8/s</color> > <color=#B9B2F2>0.6/s</color>",
    " \n<color=#B9B2F2>0.6/s</color> > <color=#F26D7D>0.4/s (MAX)</color>"};
constexpr Upgrade_ItemStatus::LevelLines kStoryBookLines = {
    " \n3s > <color=#FFF799>4s</color>", " \n<color=#FFF799>4s</color> > <color=#B9B2F2>5s</color>",
    " \n<color=#B9B2F2>5s</color> > <color=#F26D7D>6s (MAX)</color>"};
// The steps are uneven: 60, 70 and 80, then straight to 100 at the top level.
constexpr Upgrade_ItemStatus::LevelLines kCloverLines = {
    " \n60% > <color=#FFF799>70%</color>",
    "\n<color=#FFF799>70%</color> > <color=#B9B2F2>80%</color>",
    "\n<color=#B9B2F2>80%</color> > <color=#F26D7D>100% (MAX)</color>"};
constexpr Upgrade_ItemStatus::LevelLines kCharmLines = {
    "\n5% > <color=#FFF799>10%</color>",
    "\n<color=#FFF799>10%</color> > <color=#B9B2F2>20%</color>",
    "\n<color=#B9B2F2>20%</color> > <color=#F26D7D>30% (MAX)</color>"};

// Without an item manager the level is 0, which ItemStats treats as out of range, so the text
// stays as it was.
int LevelOf(int (ItemManager::*level)() const) {
    const ItemManager* manager = ItemManager::instance.Get();
    return manager ? (manager->*level)() : 0;
}

}  // namespace

// Can be called again: each text is replaced whole, and erasing a choice that has already left the
// pool does nothing.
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
              kTeddyLines);
}

void Upgrade_ItemStatus::OilLampStats() {
    ItemStats(LevelOf(&ItemManager::OilLamp_Level), object_OilLamp, text_OilLamp,
              "item_oillamp_duration", kOilLampLines);
}

void Upgrade_ItemStatus::JarOfStarsStats() {
    ItemStats(LevelOf(&ItemManager::JarOfStar_Level), object_JarOfStars, text_JarOfStars,
              "item_jarofstars_number", kJarOfStarsLines);
}

void Upgrade_ItemStatus::DandelionStats() {
    ItemStats(LevelOf(&ItemManager::Dandelion_Level), object_Dandelion, text_Dandelion,
              "item_dandelion_starfrequency", kDandelionLines);
}

void Upgrade_ItemStatus::StoryBookStats() {
    ItemStats(LevelOf(&ItemManager::StoryBook_Level), object_StoryBook, text_StoryBook,
              "item_storybook_fearendurance", kStoryBookLines);
}

// Clover and charm share one localised term; only their line tables tell the two descriptions
// apart.
void Upgrade_ItemStatus::CloverStats() {
    ItemStats(LevelOf(&ItemManager::Clover_Level), object_Clover, text_Clover,
              "item_clover_charm_effectiveness", kCloverLines);
}

void Upgrade_ItemStatus::CharmStats() {
    ItemStats(LevelOf(&ItemManager::Charm_Level), object_Charm, text_Charm,
              "item_clover_charm_effectiveness", kCharmLines);
}

void Upgrade_ItemStatus::ItemStats(int level, host::GameObject* object, host::Text* text,
                                   const char* term, const LevelLines& lines) {
    // Tested before the text pointer, so an item at level 4 leaves the pool even when it has no
    // text. Its text is not touched.
    if (level == kMaxLevel) {
        if (scene && object)
            std::erase(scene->UpgradeChoice(), object);
        return;
    }
    // What passes here is level 1 to 3, which keeps level - 1 within the three entries. An oil
    // lamp at level 2 takes lines[1], "6s > 7s".
    if (level < 1 || level > kMaxLevel || !text)
        return;
    text->text =
        host::Localization::Current().Text(term) + lines[static_cast<std::size_t>(level - 1)];
}

// Compares addresses, not object names. An unassigned item object is null and can never equal the
// address of choice.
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

/*
 * Looks up the star count for the level the item manager holds and hands it back to that manager.
 */
#include "core/Item_JarOfStars.h"

#include "core/ItemManager.h"

void Item_JarOfStars::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    jarOfStars_Level = manager->JarOfStar_Level();
    jarOfStars_TotalStars = kLevelTable[Column(jarOfStars_Level)];
    manager->SetJarOfStarStats(jarOfStars_TotalStars);
}

/*
 * Looks up the Dandelion spawn rate by level and returns it to the manager, if there is one.
 */
#include "core/Item_Dandelion.h"

#include "core/ItemManager.h"

void Item_Dandelion::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    dandelion_Level = manager->Dandelion_Level();
    dandelion_SpawnRate = kLevelTable[Column(dandelion_Level)];
    manager->SetDandelionStats(dandelion_SpawnRate);
}

/*
 * Looks up the Clover percentage by level: level 3 gives 80, level 4 gives 100.
 */
#include "core/Item_Clover.h"

#include "core/ItemManager.h"

void Item_Clover::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    clover_Level = manager->Clover_Level();
    clover_Percentage = kLevelTable[Column(clover_Level)];
    manager->SetCloverStats(clover_Percentage);
}

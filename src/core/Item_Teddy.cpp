/*
 * Takes the teddy level from the item manager and gives back the shield scale for it.
 */
#include "core/Item_Teddy.h"

#include "core/ItemManager.h"

void Item_Teddy::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    teddy_Level = manager->Teddy_Level();
    teddy_ShieldRadius = kLevelTable[Column(teddy_Level)];
    manager->SetTeddyStats(teddy_ShieldRadius);
}

/*
 * Looks up the Charm percentage by level: level 2 gives 10, level 4 gives 30.
 */
#include "core/Item_Charm.h"

#include "core/ItemManager.h"

void Item_Charm::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    charm_Level = manager->Charm_Level();
    charm_Percentage = kLevelTable[Column(charm_Level)];
    manager->SetCharmStats(charm_Percentage);
}

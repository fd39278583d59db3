/*
 * Turns the lamp level held by the item manager into a burn time and reports it back there.
 */
#include "core/Item_OilLamp.h"

#include "core/ItemManager.h"

void Item_OilLamp::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    oilLamp_Level = manager->OilLamp_Level();
    oilLamp_UsageDuration = kLevelTable[Column(oilLamp_Level)];
    manager->SetOilLampStats(oilLamp_UsageDuration);
}

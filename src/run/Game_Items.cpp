#include "run/Game_Items.h"

#include "host/Engine.h"

void Game_Items::SpawnItems() {
    // A spot set up with nothing under it shows nothing instead of reading past its list.
    if (allItems.empty())
        return;
    itemIndex = engine().GetRandom().Range(0, static_cast<int>(allItems.size()));
    if (host::GameObject* item = allItems[static_cast<std::size_t>(itemIndex)])
        item->SetActive(true);
}

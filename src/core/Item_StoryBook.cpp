/*
 * Fetches the book's level from the item manager, picks the fear time for it and returns that to
 * the manager.
 */
#include "core/Item_StoryBook.h"

#include "core/ItemManager.h"

void Item_StoryBook::SetItemStats() {
    ItemManager* manager = ItemManager::instance.Get();
    if (!manager)
        return;
    storyBook_Level = manager->StoryBook_Level();
    storyBook_FearEndurance = kLevelTable[Column(storyBook_Level)];
    manager->SetStoryBookStats(storyBook_FearEndurance);
}

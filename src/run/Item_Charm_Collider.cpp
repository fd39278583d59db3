/*
 * Rolls a number for each enemy volume that enters the charm's trigger, compares it with the
 * charm's percentage and, on success, tells that enemy to run away from the charm's object.
 */
#include "run/Item_Charm_Collider.h"

#include "core/ItemManager.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "run/Game_Enemy.h"
#include "run/Game_Player.h"

// The same enemy rolls again only when it enters anew.
void Item_Charm_Collider::OnTriggerEnter(host::Collider& other) {
    host::GameObject& volume = other.gameObject();
    if (volume.tag != Game_Player::kTagEnemy)
        return;
    charmtriggerPercentage = engine().GetRandom().Range(0, kRollValues);
    ItemManager* itemStats = ItemManager::instance.Get();
    if (!itemStats || itemStats->Charm_Percentage() < charmtriggerPercentage)
        return;
    // The tagged volume is a child; the enemy component is looked for on its parent.
    host::GameObject* enemyObject = volume.Parent();
    if (Game_Enemy* enemy = enemyObject ? enemyObject->GetComponent<Game_Enemy>() : nullptr)
        enemy->RunAwayEnemy(&gameObject());
}

#include "run/Game_Item_Shield.h"

#include "host/Collider.h"
#include "host/GameObject.h"
#include "run/Game_Enemy.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"

void Game_Item_Shield::Start() {
    RestartShield();
}

// The N-th enemy a shield of N hits meets is destroyed too: the burst does not let it through.
void Game_Item_Shield::OnTriggerEnter(host::Collider& other) {
    host::GameObject& volume = other.gameObject();
    if (volume.tag != Game_Player::kTagEnemy)
        return;
    host::GameObject* enemyObject = volume.Parent();
    Game_Enemy* enemy = enemyObject ? enemyObject->GetComponent<Game_Enemy>() : nullptr;
    if (currentShieldAmount > 1) {
        --currentShieldAmount;
    } else {
        if (items)
            items->DeactivateShield();
        currentShieldAmount = totalShieldAmount;
    }
    if (enemy)
        enemy->KillEnemy();
}

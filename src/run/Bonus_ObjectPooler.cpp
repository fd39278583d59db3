/*
 * Supplies the bonus level with stars, on top of the shared pool functions. Start fills the pool,
 * StartBonusLevel picks a lane and schedules SpawnStars, and that method moves randomIndex on by
 * one step and launches a pooled star from the lane's position. StopAnimation ends the schedule
 * and halts the active stars.
 */
#include "run/Bonus_ObjectPooler.h"

#include "core/ItemManager.h"
#include "core/Item_Dandelion.h"
#include "host/Engine.h"
#include "host/Random.h"
#include "run/Game_StarCoin.h"

void Bonus_ObjectPooler::Start() {
    ObjectPoolerScript::Fill(engine(), bonus_PooledObject, bonus_ParentObject, bonus_PooledAmount,
                             bonus_PooledObjects);
}

host::GameObject* Bonus_ObjectPooler::GetPooledObject() {
    // Unlike the other pools, a star made on demand joins the bonus level's parent.
    return ObjectPoolerScript::Take(engine(), bonus_PooledObject, willGrow, bonus_PooledObjects,
                                    bonus_ParentObject);
}

void Bonus_ObjectPooler::ClearPooledObjects() {
    ObjectPoolerScript::DeactivateAll(bonus_PooledObjects);
}

void Bonus_ObjectPooler::StartBonusLevel() {
    // This stands for the previous lane, so the first star may already come along a neighbour of
    // it.
    randomIndex = engine().GetRandom().Range(0, kLaneCount);
    // The interval is read once, so a changed rate takes effect at the next start. StopAnimation
    // cancels by this same name.
    InvokeRepeating("SpawnStars", kFirstStarSeconds, SpawnInterval(), [this] { SpawnStars(); });
}

// The dandelion's level sets the pace; a pace of zero or less would stop the stars at the first.
float Bonus_ObjectPooler::SpawnInterval() const {
    const ItemManager* stats = ItemManager::instance.Get();
    const float interval = stats ? stats->Dandelion_StarSpawnRate() : 0.0f;
    return interval > 0.0f ? interval : Item_Dandelion::kLevelTable[0];
}

// Range leaves out its upper bound: lane 0 leads to 0 or 1, lane 1 to 0, 1 or 2, and lane 2 to 1
// or 2.
int Bonus_ObjectPooler::NextLane(int lane, host::Random& random) {
    switch (lane) {
        case 0:
            return random.Range(0, 2);
        case 1:
            return random.Range(0, 3);
        case 2:
            return random.Range(1, 3);
        default:
            return -1;
    }
}

void Bonus_ObjectPooler::SpawnStars() {
    const int lane = NextLane(randomIndex, engine().GetRandom());
    if (lane < 0)
        return;
    // Stored before the star is fetched, so the walk across the lanes goes on even when no star or
    // position is available.
    randomIndex = lane;
    host::GameObject* star = GetPooledObject();
    const auto index = static_cast<std::size_t>(lane);
    host::Transform* start = index < positions.size() ? positions[index] : nullptr;
    Game_StarCoin* coin = star ? star->GetComponent<Game_StarCoin>() : nullptr;
    if (coin && start)
        coin->PooledCoins(start->Position());
}

void Bonus_ObjectPooler::StopAnimation() {
    CancelInvoke("SpawnStars");
    for (const auto& ref : bonus_PooledObjects) {
        host::GameObject* star = ref.Get();
        if (!star || !star->ActiveSelf())
            continue;
        if (auto* coin = star->GetComponent<Game_StarCoin>())
            coin->StopStarTween();
    }
}

#pragma once
#include <vector>

#include "core/ObjectPoolerScript.h"

namespace host {
class Random;
class Transform;
}  // namespace host

// The stars of the bonus level: they come along three lanes, a new one at a steady pace, each
// on the lane of the last or one next to it, and are reused from a pool under the bonus level.
class Bonus_ObjectPooler : public host::Component {
  public:
    static constexpr int kLaneCount = 3;
    static constexpr float kFirstStarSeconds = 1.0f;

    host::Prefab bonus_PooledObject;
    host::GameObject* bonus_ParentObject = nullptr;
    int bonus_PooledAmount = 0;
    std::vector<host::Transform*> positions;  // the lanes, 0 to 2
    int randomIndex = 0;                      // the lane of the last star
    bool willGrow = true;
    ObjectPoolerScript::PooledList bonus_PooledObjects;

    void Start() override;
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();

    void StartBonusLevel();
    void SpawnStars();
    // No more stars; those on their way freeze where they are.
    void StopAnimation();

    // The lane after `lane`: the same or a neighbour, never across the middle; -1 when `lane`
    // is not a lane.
    static int NextLane(int lane, host::Random& random);

  private:
    float SpawnInterval() const;
};

#pragma once
#include "run/ObjectPoolerScript.h"

// The stars of the bonus level, reused from a pool under the bonus level's parent. The lanes
// and the star timer come with the bonus level.
class Bonus_ObjectPooler : public host::Component {
  public:
    host::Prefab bonus_PooledObject;
    host::GameObject* bonus_ParentObject = nullptr;
    int bonus_PooledAmount = 0;
    bool willGrow = true;
    ObjectPoolerScript::PooledList bonus_PooledObjects;

    void Start() override;
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();
};

#pragma once
#include "host/Component.h"
#include "host/Object.h"
#include "host/Prefab.h"
#include "run/ObjectPoolerScript.h"

// The leaderboard's row pool, under the pool rule every pool of the game shares: the scene's
// start makes `pooledAmount` inactive rows under `parentObject` at the template's position; a
// request takes the first row that is not active, or grows the pool by one row placed the same
// way while `willGrow` holds; rows come back by being deactivated.
class Leaderboard_ObjectPooler : public host::Component {
  public:
    host::Prefab pooledObject;
    host::Ref<host::GameObject> parentObject;
    int pooledAmount = 0;
    bool willGrow = true;
    ObjectPoolerScript::PooledList pooledObjects;

    void Start() override;
    // An activated row, or null when every row is in use and the pool may not grow.
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();

  private:
    // The rows are made once, even when a request comes before the first frame.
    void Fill();
    bool filled_ = false;
};

#pragma once
#include "core/ObjectPoolerScript.h"
#include "host/Routine.h"

namespace host {
class Transform;
}

// The stars that pop out over the child when a jar of stars is taken, one every 0.2 s, reused
// from a pool.
class JarOfStar_ObjectPooler : public host::Component {
  public:
    static constexpr double kStarIntervalSeconds = 0.2;

    host::Prefab pooledObject;
    host::GameObject* parentObject = nullptr;
    int pooledAmount = 0;
    bool willGrow = true;
    ObjectPoolerScript::PooledList pooledObjects;
    host::Transform* transform_PlayerLastPosition = nullptr;

    void Start() override;
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();
    void SpawnJarOfStars(int stars);

  private:
    host::Routine PopStars(int stars);
};

#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/Prefab.h"

// The clip player's pool of sound objects, under the shared pool rule: the first frame makes
// `pooledAmount` inactive copies of the template; a request takes the first copy that is not
// active in the hierarchy, or grows the pool by one; copies come back by being deactivated.
class SoundObjectPool : public host::Component {
  public:
    host::Prefab pooledObject;
    host::Ref<host::GameObject> parentObject;
    int pooledAmount = 0;
    bool willGrow = true;
    std::vector<host::Ref<host::GameObject>> pooledObjects;

    void Start() override;
    // An activated object, or null when the pool may not grow.
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();

  private:
    host::GameObject& MakeCopy();
    bool filled_ = false;
};

#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/Prefab.h"

// A pool of copies of one template, made on its first frame and handed out again once their
// owner has hidden them; when every copy is in use it makes one more and keeps it. The static
// steps are the pool rule every pool of the run shares.
class ObjectPoolerScript : public host::Component {
  public:
    using PooledList = std::vector<host::Ref<host::GameObject>>;

    host::Prefab pooledObject;
    host::GameObject* parentObject = nullptr;
    int pooledAmount = 0;
    bool willGrow = true;
    PooledList pooledObjects;

    void Start() override;
    // An inactive copy, now active; a new copy when all are in use (or null if the pool may
    // not grow).
    host::GameObject* GetPooledObject();
    void ClearPooledObjects();

    // The shared pool rule.
    static void Fill(host::Engine& engine, const host::Prefab& prefab, host::GameObject* parent,
                     int amount, PooledList& list);
    // The first pooled object that is not active in the hierarchy, activated; otherwise, when
    // the pool may grow, a new active copy appended to the list: under `growthParent` at the
    // template's position, or without a parent where the template puts it when that is null.
    static host::GameObject* Take(host::Engine& engine, const host::Prefab& prefab, bool willGrow,
                                  PooledList& list, host::GameObject* growthParent);
    static void DeactivateAll(PooledList& list);
    // A copy of the template under `parent` at the template's own position, inactive.
    static host::GameObject& MakeCopy(host::Engine& engine, const host::Prefab& prefab,
                                      host::GameObject* parent);
};

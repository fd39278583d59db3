#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/Prefab.h"

// A pool of copies of one template, made on its first frame (or at the first request, when that
// comes sooner) and handed out again once their owner has hidden them; when every copy is in
// use it makes one more and keeps it. The fear ripples, the clip player's sound objects and the
// leaderboard's rows are such pools; the static steps are the pool rule that the run's own
// pools (bonus stars, jar stars) share.
class ObjectPoolerScript : public host::Component {
  public:
    using PooledList = std::vector<host::Ref<host::GameObject>>;

    host::Prefab pooledObject;
    host::Ref<host::GameObject> parentObject;
    int pooledAmount = 0;
    bool willGrow = true;
    // Where a copy made for an exhausted pool goes: off, where the template puts it, without a
    // parent; on (the leaderboard's rows), under `parentObject` like the first copies.
    bool growUnderParent = false;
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

  private:
    void FillOnce();
    bool filled_ = false;
};

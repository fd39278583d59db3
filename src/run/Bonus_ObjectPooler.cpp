#include "run/Bonus_ObjectPooler.h"

#include "host/Engine.h"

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

/*
 * Makes the leaderboard's rows once, at the start or on the first request, and leaves the work to
 * the shared pool functions.
 */
#include "scenes/Leaderboard_ObjectPooler.h"

void Leaderboard_ObjectPooler::Start() {
    Fill();
}

void Leaderboard_ObjectPooler::Fill() {
    if (filled_)
        return;
    // Set first, so a later call returns at once and adds no second batch.
    filled_ = true;
    ObjectPoolerScript::Fill(engine(), pooledObject, parentObject.Get(), pooledAmount,
                             pooledObjects);
}

host::GameObject* Leaderboard_ObjectPooler::GetPooledObject() {
    Fill();
    return ObjectPoolerScript::Take(engine(), pooledObject, willGrow, pooledObjects,
                                    parentObject.Get());
}

void Leaderboard_ObjectPooler::ClearPooledObjects() {
    ObjectPoolerScript::DeactivateAll(pooledObjects);
}

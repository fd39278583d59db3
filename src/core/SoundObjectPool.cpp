/*
 * Lends out sound objects and reuses them once inactive. No list of free objects is kept: being
 * inactive is what marks a copy as available, so callers return one simply by deactivating it.
 */
#include "core/SoundObjectPool.h"

#include "host/Engine.h"
#include "host/GameObject.h"

void SoundObjectPool::Start() {
    // GetPooledObject may run this before the engine does; the flag stops a second fill.
    if (filled_)
        return;
    filled_ = true;
    for (int i = 0; i < pooledAmount; ++i) {
        host::GameObject& copy = MakeCopy();
        copy.SetActive(false);
        copy.SetParent(parentObject.Get());
        pooledObjects.push_back(&copy);
    }
}

host::GameObject& SoundObjectPool::MakeCopy() {
    return engine().Instantiate(pooledObject);
}

host::GameObject* SoundObjectPool::GetPooledObject() {
    Start();  // a request in the pool's first frame finds it filled
    for (const auto& ref : pooledObjects) {
        host::GameObject* object = ref.Get();
        if (object && !object->ActiveInHierarchy()) {
            object->SetActive(true);
            return object;
        }
    }
    if (!willGrow)
        return nullptr;
    host::GameObject& grown = MakeCopy();
    // Listing the new copy lets later requests reuse it: with two copies both busy, a third
    // request leaves three.
    pooledObjects.push_back(&grown);
    return &grown;
}

void SoundObjectPool::ClearPooledObjects() {
    for (const auto& ref : pooledObjects) {
        if (host::GameObject* object = ref.Get(); object && object->ActiveSelf())
            object->SetActive(false);
    }
}

/*
 * Makes hidden copies of a template and lends them out by switching them on; a borrower gives a
 * copy back by deactivating it. The component's methods run on the static steps, which keep no
 * state and work on the list they are handed. Start and GetPooledObject both lead to the same
 * single filling, so either may come first.
 */
#include "core/ObjectPoolerScript.h"

#include "host/Engine.h"

void ObjectPoolerScript::Start() {
    FillOnce();
}

// Template, parent and amount are read at the first call; a later change of the amount adds no
// copies.
void ObjectPoolerScript::FillOnce() {
    if (filled_)
        return;
    filled_ = true;
    Fill(engine(), pooledObject, parentObject.Get(), pooledAmount, pooledObjects);
}

host::GameObject* ObjectPoolerScript::GetPooledObject() {
    FillOnce();
    return Take(engine(), pooledObject, willGrow, pooledObjects,
                growUnderParent ? parentObject.Get() : nullptr);
}

void ObjectPoolerScript::ClearPooledObjects() {
    DeactivateAll(pooledObjects);
}

void ObjectPoolerScript::Fill(host::Engine& engine, const host::Prefab& prefab,
                              host::GameObject* parent, int amount, PooledList& list) {
    for (int i = 0; i < amount; ++i)
        list.emplace_back(&MakeCopy(engine, prefab, parent));
}

host::GameObject* ObjectPoolerScript::Take(host::Engine& engine, const host::Prefab& prefab,
                                           bool willGrow, PooledList& list,
                                           host::GameObject* growthParent) {
    for (const auto& ref : list) {
        host::GameObject* object = ref.Get();
        // A reference that yields null is passed over but stays in the list.
        if (object && !object->ActiveInHierarchy()) {
            object->SetActive(true);
            return object;
        }
    }
    if (!willGrow)
        return nullptr;
    host::GameObject* grown = nullptr;
    if (growthParent) {
        grown = &MakeCopy(engine, prefab, growthParent);
        grown->SetActive(true);
    } else {
        grown = &engine.Instantiate(prefab);
    }
    // With three copies all in use the list grows to four, and the fourth is reused like the rest.
    list.emplace_back(grown);
    return grown;
}

void ObjectPoolerScript::DeactivateAll(PooledList& list) {
    for (const auto& ref : list) {
        if (host::GameObject* object = ref.Get(); object && object->ActiveSelf())
            object->SetActive(false);
    }
}

host::GameObject& ObjectPoolerScript::MakeCopy(host::Engine& engine, const host::Prefab& prefab,
                                               host::GameObject* parent) {
    host::GameObject& copy = engine.Instantiate(prefab);
    // Read before parenting and written back after it, so the parent cannot shift the copy.
    const glm::vec3 templatePosition = copy.transform.Position();
    copy.SetActive(false);
    if (parent)
        copy.SetParent(parent);
    copy.transform.SetPosition(templatePosition);
    return copy;
}

/*
 * Keeps its own list of stars but leaves filling, taking and clearing to the shared pool
 * functions; a coroutine then takes the stars one by one and starts their pop animation.
 */
#include "run/JarOfStar_ObjectPooler.h"

#include "host/Engine.h"
#include "run/Game_StarCoin.h"

void JarOfStar_ObjectPooler::Start() {
    ObjectPoolerScript::Fill(engine(), pooledObject, parentObject, pooledAmount, pooledObjects);
}

host::GameObject* JarOfStar_ObjectPooler::GetPooledObject() {
    return ObjectPoolerScript::Take(engine(), pooledObject, willGrow, pooledObjects, nullptr);
}

void JarOfStar_ObjectPooler::ClearPooledObjects() {
    ObjectPoolerScript::DeactivateAll(pooledObjects);
}

void JarOfStar_ObjectPooler::SpawnJarOfStars(int stars) {
    if (stars > 0)
        StartCoroutine(PopStars(stars));
}

host::Routine JarOfStar_ObjectPooler::PopStars(int stars) {
    for (int i = 0; i < stars; ++i) {
        host::GameObject* star = GetPooledObject();
        Game_StarCoin* coin = star ? star->GetComponent<Game_StarCoin>() : nullptr;
        // The position is read anew for each star, so later ones follow if it moves. Three stars
        // pop at 0, 0.2 and 0.4 s; a turn without a star still spends its interval.
        if (coin && transform_PlayerLastPosition)
            coin->GotJarOfStarCoins(transform_PlayerLastPosition->Position());
        co_await host::WaitSeconds{kStarIntervalSeconds};
    }
}

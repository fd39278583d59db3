/*
 * Checks the three object pools: when they fill, which copy they hand out, where a grown copy is
 * placed and how copies become free again. A pool fills from its template on its first frame, or
 * on an earlier request, so the template, parent and amount must be set before either. After that
 * a request shows a hidden copy from the list, or makes another when none is free and growing is
 * allowed.
 */
#include <gtest/gtest.h>

#include "core/ObjectPoolerScript.h"
#include "host/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "run/Bonus_ObjectPooler.h"
#include "run/Game_StarCoin.h"
#include "run/JarOfStar_ObjectPooler.h"

namespace {
using host::testing::TestWorld;

// A star template standing at (1, 2, 3).
host::Prefab Star() {
    return host::Prefab{"Star", [](host::GameObject& root) {
                            root.transform.localPosition = {1.0f, 2.0f, 3.0f};
                            auto& coin = root.AddComponent<Game_StarCoin>();
                            coin.sprite = &root.AddComponent<host::SpriteRenderer>();
                        }};
}

// Takes a snapshot in list order; a pool that grows later does not change a list returned earlier.
std::vector<host::GameObject*> Objects(const ObjectPoolerScript::PooledList& list) {
    std::vector<host::GameObject*> objects;
    for (const auto& ref : list)
        objects.push_back(ref.Get());
    return objects;
}

struct Pools : ::testing::Test {
    TestWorld world;
    host::GameObject& parent = world.Spawn("Parent");

    // The offset tells world from local placement: a template position of (1, 2, 3) applied
    // locally under this parent would end up at (11, 2, 3).
    Pools() { parent.transform.localPosition = {10.0f, 0.0f, 0.0f}; }
};
}  // namespace

TEST_F(Pools, FirstFrameMakesHiddenCopiesUnderTheParentAtTheTemplatesPosition) {
    auto& pool = world.Spawn("Pool").AddComponent<ObjectPoolerScript>();
    pool.pooledObject = Star();
    pool.parentObject = &parent;
    pool.pooledAmount = 3;
    EXPECT_TRUE(pool.willGrow);
    EXPECT_TRUE(pool.pooledObjects.empty());
    world.Frames(1);
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (host::GameObject* copy : Objects(pool.pooledObjects)) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &parent);
        EXPECT_EQ(copy->transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    }
}

TEST_F(Pools, HandsOutHiddenCopiesFirstThenGrowsAndKeepsTheNewOnes) {
    auto& pool = world.Spawn("Pool").AddComponent<ObjectPoolerScript>();
    pool.pooledObject = Star();
    pool.parentObject = &parent;
    pool.pooledAmount = 2;
    world.Frames(1);
    const auto made = Objects(pool.pooledObjects);

    host::GameObject* first = pool.GetPooledObject();
    host::GameObject* second = pool.GetPooledObject();
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(second, made[1]);
    EXPECT_TRUE(first->ActiveSelf());

    host::GameObject* grown = pool.GetPooledObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.pooledObjects.size(), 3u);
    EXPECT_TRUE(grown->ActiveSelf());
    EXPECT_EQ(grown->Parent(), nullptr) << "a grown copy stays where it was made";
    EXPECT_EQ(grown->transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));

    second->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), second);
    // Hides the copies but keeps them in the list, so the next request starts again from the first
    // one.
    pool.ClearPooledObjects();
    EXPECT_EQ(pool.GetPooledObject(), made[0]);
    EXPECT_EQ(pool.pooledObjects.size(), 3u) << "the list never shrinks";

    // The first of the three copies is out again, so two more requests use up the rest and the
    // third finds nothing free.
    pool.willGrow = false;
    pool.GetPooledObject();
    pool.GetPooledObject();
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

TEST_F(Pools, AnObjectUnderAHiddenParentCountsAsFree) {
    auto& pool = world.Spawn("Pool").AddComponent<ObjectPoolerScript>();
    pool.pooledObject = Star();
    pool.parentObject = &parent;
    pool.pooledAmount = 1;
    world.Frames(1);
    host::GameObject* only = pool.GetPooledObject();
    // The copy's own active flag stays on; only its parent is hidden. Growing is on by default, so
    // a pool that looked at the copy's own flag would make a second one here.
    parent.SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), only);
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
}

TEST_F(Pools, BonusStarsGrowUnderTheBonusParent) {
    auto& pool = world.Spawn("Pool").AddComponent<Bonus_ObjectPooler>();
    pool.bonus_PooledObject = Star();
    pool.bonus_ParentObject = &parent;
    pool.bonus_PooledAmount = 1;
    world.Frames(1);
    // Takes the only copy, so the next request has to grow the pool.
    pool.GetPooledObject();
    host::GameObject* grown = pool.GetPooledObject();
    ASSERT_EQ(pool.bonus_PooledObjects.size(), 2u);
    EXPECT_TRUE(grown->ActiveSelf());
    EXPECT_EQ(grown->Parent(), &parent);
    EXPECT_EQ(grown->transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    pool.ClearPooledObjects();
    EXPECT_FALSE(grown->ActiveSelf());
}

TEST_F(Pools, JarStarsPopOverTheChildOneEveryFifthOfASecond) {
    host::GameObject& child = world.Spawn("Child");
    child.transform.localPosition = {0.0f, 5.0f, 0.0f};
    auto& pool = world.Spawn("Pool").AddComponent<JarOfStar_ObjectPooler>();
    pool.pooledObject = Star();
    pool.parentObject = &parent;
    pool.pooledAmount = 2;
    pool.transform_PlayerLastPosition = &child.transform;
    world.Frames(1);

    pool.SpawnJarOfStars(0);
    world.Frames(2);
    for (host::GameObject* star : Objects(pool.pooledObjects))
        EXPECT_FALSE(star->ActiveSelf()) << "a jar with no stars shows nothing";

    pool.SpawnJarOfStars(4);
    // Reads the list afresh on each call, so stars added by growth are counted too.
    const auto Shown = [&] {
        int shown = 0;
        for (host::GameObject* star : Objects(pool.pooledObjects))
            shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    };
    // The first star appears inside the call, before any frame runs, and stands at the child's
    // position instead of the template's.
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Objects(pool.pooledObjects)[0]->transform.Position(), glm::vec3(0.0f, 5.0f, 0.0f));
    world.Seconds(0.25);
    EXPECT_EQ(Shown(), 2);
    // The stars pop at 0, 0.2, 0.4 and 0.6 s, and 0.65 s have now passed. The first two were still
    // floating when the third and fourth were due, so the pool of two had to grow twice.
    world.Seconds(0.4);
    EXPECT_EQ(pool.pooledObjects.size(), 4u) << "the pool grew for the third and fourth star";
    world.Seconds(1.0);
    EXPECT_EQ(Shown(), 0) << "every star hides itself once it has floated off";
}

TEST_F(Pools, ARequestBeforeTheFirstFrameFindsThePoolFilledAndRowsGrowUnderTheParent) {
    auto& pool = world.Spawn("Rows").AddComponent<ObjectPoolerScript>();
    pool.pooledObject = Star();
    pool.parentObject = &parent;
    pool.pooledAmount = 1;
    // Without this flag a grown copy of this pool type has no parent; with it the copy goes under
    // the parent and still keeps the template's world position.
    pool.growUnderParent = true;
    host::GameObject* first = pool.GetPooledObject();
    ASSERT_EQ(pool.pooledObjects.size(), 1u);
    EXPECT_EQ(first, pool.pooledObjects[0].Get());
    world.Frames(1);
    EXPECT_EQ(pool.pooledObjects.size(), 1u) << "the first frame does not fill it again";
    host::GameObject* grown = pool.GetPooledObject();
    EXPECT_EQ(grown->Parent(), &parent);
    EXPECT_EQ(grown->transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

/*
 * Runs a patrolling enemy through its life in simulated time: walking between two points, stopping
 * at random if it is the hard type, dying, being scared back to its start and being dressed in a
 * skin. Wake builds the enemy, and the tests then step frames and read its position, colour,
 * collider and animator flags. Time checks allow for about a frame, since a change is only noticed
 * after a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/Collider.h"
#include "host/Engine.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "run/Game_Enemy.h"

namespace {
constexpr float kFrame = static_cast<float>(host::testing::TestWorld::kFrameSeconds);
// One frame's walk at the patrol speed.
constexpr float kStep = Game_Enemy::kPatrolSpeed * kFrame;
const glm::vec3 kStart{0.0f, 0.0f, 0.0f};
const glm::vec3 kEnd{6.0f, 0.0f, 0.0f};  // a 2-second leg

// An enemy as a room template places it: inactive at its start, the far end beside it, a
// sprite, an animator and an "Enemy" box one level below.
struct EnemyWorld : ::testing::Test {
    host::testing::TestWorld world;
    host::GameObject& end = world.Spawn("End");
    host::GameObject& object = world.Spawn("Enemy");
    Game_Enemy* enemy = nullptr;
    host::BoxCollider* volume = nullptr;

    // The object stays inactive until its fields and its child volume are in place, because the
    // enemy takes its start point, starting flip and collider from them when it wakes. The final
    // frame lets that happen before the test looks.
    Game_Enemy& Wake(EnemyType type, bool flipped = false) {
        object.SetActive(false);
        end.transform.localPosition = kEnd;
        object.transform.localPosition = kStart;
        enemy = &object.AddComponent<Game_Enemy>();
        enemy->myType = type;
        enemy->endpoint = &end;
        enemy->flipped = flipped;
        enemy->sprite = &object.AddComponent<host::SpriteRenderer>();
        enemy->animator = &object.AddComponent<host::Animator>();
        host::GameObject& holder = world.engine().CreateObject("Volume", &object);
        // The enemy is never handed this collider; it has to find it below itself, as the first
        // test checks.
        holder.tag = "Enemy";
        volume = &holder.AddComponent<host::BoxCollider>();
        object.SetActive(true);
        world.Frames(1);
        return *enemy;
    }

    glm::vec3 At() const { return object.transform.Position(); }
    float Alpha() const { return enemy->sprite->color.a; }
    bool Stopped() const { return enemy->animator->GetBool("Stopped"); }
};

// Walks `seconds` and reports the spans between changes of a bool read every frame.
struct Spans {
    std::vector<float> whileTrue, whileFalse;
};
// Steps frame by frame and closes a span whenever the value changes, filing it under the value it
// had until then. A span still open at the end is dropped, since its full length is unknown.
template <typename Read>
Spans Measure(host::testing::TestWorld& world, float seconds, Read read) {
    Spans spans;
    bool last = read();
    float since = 0;
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
        world.Frames(1);
        since += kFrame;
        if (read() == last)
            continue;
        (last ? spans.whileTrue : spans.whileFalse).push_back(since);
        // With a bool, a change can only be to the opposite, so there is no need to read again.
        last = !last;
        since = 0;
    }
    return spans;
}
}  // namespace

TEST_F(EnemyWorld, AnEasyEnemyNeverStopsAndTurnsExactlyAtBothEnds) {
    Game_Enemy& shadow = Wake(EnemyType::Easy, true);
    EXPECT_TRUE(shadow.startingFlip);
    EXPECT_EQ(shadow.startPoint, kStart);
    EXPECT_EQ(shadow.boxCollider, volume);
    std::vector<glm::vec3> turns;
    glm::vec3 previous = At();
    bool facing = shadow.flipped;
    for (int f = 0; f < static_cast<int>(9.0f / kFrame); ++f) {
        world.Frames(1);
        // Half a step leaves room for rounding, yet catches a frame spent standing still, at the
        // ends too.
        EXPECT_GT(glm::distance(At(), previous), kStep * 0.5f) << "frame " << f;
        EXPECT_FALSE(Stopped());
        previous = At();
        // A change of facing marks a turn. At 2 seconds a leg, turns fall at about 2, 4, 6 and 8
        // s.
        if (shadow.flipped != facing) {
            facing = shadow.flipped;
            turns.push_back(At());
            EXPECT_EQ(shadow.animator->GetBool("Flip"), shadow.flipped);
        }
    }
    ASSERT_EQ(turns.size(), 4u) << "four 2-second legs in 9 seconds";
    for (std::size_t i = 0; i < turns.size(); ++i) {
        // The walk begins at the start, so the turns with an even index are at the far end.
        const glm::vec3 expected = i % 2 == 0 ? kEnd : kStart;
        // A turn may be seen up to one frame's walk away from the end point.
        EXPECT_LT(glm::distance(turns[i], expected), kStep * 1.01f) << "turn " << i;
    }
}

TEST_F(EnemyWorld, AHardEnemyWalksOneToFiveSecondsAndStandsOneAndAHalf) {
    Game_Enemy& shadow = Wake(EnemyType::Hard);
    // Holds the position of the last walking frame, which every stopped frame is compared with.
    glm::vec3 stoppedAt{0.0f};
    const Spans spans = Measure(world, 150.0f, [&] {
        if (Stopped()) {
            if (shadow.enemyMotion.IsPlaying() || glm::distance(At(), stoppedAt) > 1e-5f)
                ADD_FAILURE() << "moved while stopped";
        } else {
            stoppedAt = At();
        }
        return Stopped();
    });
    // Walks average about 3 s and stops last 1.5 s, so 150 s holds some 33 rounds; 25 leaves room
    // for a run of long walks.
    ASSERT_GE(spans.whileFalse.size(), 25u);
    for (float stop : spans.whileTrue)
        EXPECT_NEAR(stop, Game_Enemy::kStopSeconds, kFrame * 1.5f);
    for (float walk : spans.whileFalse) {
        // Wake has already run a frame before measuring begins, so the first walk can read one
        // frame short.
        EXPECT_GE(walk, Game_Enemy::kShortestWalkSeconds - kFrame);
        EXPECT_LE(walk, Game_Enemy::kLongestWalkSeconds + kFrame * 1.5f);
    }
    // Spread over the whole range, not bunched at one value.
    const auto [shortest, longest] =
        std::minmax_element(spans.whileFalse.begin(), spans.whileFalse.end());
    // Both bounds lie 0.8 s inside the range of 1 to 5 s, which a spread of 25 or more walks
    // should easily pass.
    EXPECT_LT(*shortest, 1.8f);
    EXPECT_GT(*longest, 4.2f);
}

TEST_F(EnemyWorld, KilledByTheShieldItCannotTouchAtOnceFadesAndNeverComesBack) {
    Game_Enemy& shadow = Wake(EnemyType::Hard);
    // Lets it walk away from its start, so that a death which put it back there would be noticed.
    world.Seconds(0.5);
    const glm::vec3 hitAt = At();
    shadow.KillEnemy();
    // Checked before another frame runs: the enemy must stop being a danger within the call
    // itself.
    EXPECT_FALSE(volume->IsEnabled());
    EXPECT_FALSE(shadow.enemyMotion.IsActive());
    // A quarter of a second in, the fade is under way; by 0.55 s it has ended and the object has
    // switched itself off.
    world.Seconds(0.25);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(object.ActiveSelf());
    world.Seconds(0.3);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_LT(glm::distance(At(), hitAt), 1e-4f) << "the shake leaves it where it was hit";
    world.Seconds(10);  // its stop-and-go timer keeps ticking
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(volume->IsEnabled());
}

TEST_F(EnemyWorld, ScaredByTheCharmItReappearsAtItsStartAndPatrolsAgain) {
    Game_Enemy& shadow = Wake(EnemyType::Easy);
    // Two seconds take it to x 6 and one more brings it back to about x 3.
    world.Seconds(3.0);  // one leg out and half of the way back
    ASSERT_TRUE(shadow.flipped);
    ASSERT_GT(At().x, 2.5f);
    shadow.RunAwayEnemy(nullptr);
    EXPECT_FALSE(volume->IsEnabled());
    // By now it has faded out, moved to its start and begun to fade in again, so it is still less
    // than half visible.
    world.Seconds(0.55);
    EXPECT_LT(glm::distance(At(), kStart), 1e-4f) << "back where it first stood";
    EXPECT_LT(Alpha(), 0.5f);
    EXPECT_FALSE(volume->IsEnabled()) << "still harmless while it fades back in";
    EXPECT_EQ(shadow.animator->GetBool("Flip"), shadow.startingFlip);
    // At 1.05 s after the scare the fade-in is complete, and only then do the collider and the
    // patrol come back.
    world.Seconds(0.5);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(volume->IsEnabled());
    EXPECT_TRUE(shadow.enemyMotion.IsPlaying());
    // About half a second of walking at 3 units a second, which is roughly x 1.5.
    world.Seconds(0.5);
    EXPECT_GT(At().x, 1.0f) << "walking towards the far end again";
    EXPECT_FALSE(shadow.animator->GetBool("Flip")) << "facing the far end";
    // The new patrol has now run for just over 2 s, one full leg, so it has turned once.
    world.Seconds(1.6);
    EXPECT_TRUE(shadow.animator->GetBool("Flip")) << "turned at the far end to walk back";
}

TEST_F(EnemyWorld, AnEnemyScaredInARoomBeingEmptiedStaysStopped) {
    Game_Enemy& shadow = Wake(EnemyType::Easy);
    world.Seconds(1.0);
    shadow.RunAwayEnemy(nullptr);
    world.Seconds(0.2);
    // Called in the middle of the fade, which would otherwise end by moving the enemy and starting
    // its patrol again.
    shadow.StopEnemies();
    object.SetActive(false);
    // Well beyond the one second or so that a scare takes, so a patrol that was still due would
    // have shown up.
    world.Seconds(3);
    EXPECT_FALSE(shadow.enemyMotion.IsActive());
    EXPECT_FALSE(shadow.FadeMotion().IsActive());
    EXPECT_FALSE(volume->IsEnabled());
}

TEST_F(EnemyWorld, SkinZeroKeepsTheTemplatesMirroringEveryOtherSkinMirrorsIt) {
    struct Case {
        bool templateMirrored;
        int skin;
        bool mirrored;
    };
    // Woken flipped, so that facing as at the start means a Flip of true.
    Game_Enemy& shadow = Wake(EnemyType::Easy, true);
    for (const Case& c :
         {Case{false, 0, false}, Case{true, 0, true}, Case{false, 3, true}, Case{true, 5, false}}) {
        // SetUpSkin works from the mirroring it finds, so each case sets the template's value
        // anew. Flip is cleared as well, to prove that the call sets it.
        shadow.sprite->flipX = c.templateMirrored;
        shadow.animator->SetBool("Flip", false);
        shadow.SetUpSkin(c.skin, nullptr);
        EXPECT_EQ(shadow.sprite->flipX, c.mirrored) << "skin " << c.skin;
        EXPECT_EQ(shadow.skin_Index, c.skin);
        EXPECT_TRUE(shadow.animator->GetBool("Flip")) << "dressed facing as at the start";
    }
}

TEST_F(EnemyWorld, OnlyLiveEnemiesAreCounted) {
    Wake(EnemyType::Easy);
    EXPECT_EQ(Game_Enemy::CountActive(world.engine()), 1);
    enemy->KillEnemy();
    // Longer than the death fade, after which the enemy is inactive and drops out of the count.
    world.Seconds(0.6);
    EXPECT_EQ(Game_Enemy::CountActive(world.engine()), 0);
}

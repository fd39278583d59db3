/*
 * Fills one room's slots by chance and clears them again. Awake passes the waypoints to the scroll
 * and copies the thresholds for the current difficulty, so the scene controller must have set that
 * difficulty before it creates the room. Start then fills rooms numbered 0 to 2, while later rooms
 * wait for a call to SpawnStuff. One snapshot of the inputs serves the whole filling: traps, items
 * and grass are handled in one go, enemies by a routine that can span several frames and that
 * DespawnEverything stops before it switches the slots off.
 */
#include "run/Game_Room.h"

#include <array>

#include "host/Engine.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy.h"
#include "run/Game_Items.h"
#include "run/Game_RoomInputs.h"
#include "run/Game_SceneController.h"
#include "run/Game_Trap.h"

namespace {
constexpr std::array<Game_Room::SpawnThresholds, 3> kDifficultyTable{{
    {70, 30, 50},    // Easy
    {100, 50, 50},   // Medium
    {100, 100, 100}  // Hard
}};

bool IsActive(const host::GameObject* object) {
    return object && object->ActiveSelf();
}
}  // namespace

const Game_Room::SpawnThresholds* Game_Room::ThresholdsFor(LevelDifficulty difficulty) {
    // A negative value turns into a huge unsigned index here, so the single size check rejects
    // values on both sides of the table.
    const auto index = static_cast<std::size_t>(difficulty);
    return index < kDifficultyTable.size() ? &kDifficultyTable[index] : nullptr;
}

// With rolls from 0 to 100, weather 0 shows a tuft on 86 of the 101 values (0 to 85) and weather 1
// on 36 of them (0 to 35).
int Game_Room::GrassThresholdFor(int weather) {
    switch (weather) {
        case 0:
            return 85;
        case 1:
            return 35;
        default:
            return -1;
    }
}

// Runs while the room is being created, before the controller has placed and numbered it: the
// path reads the waypoints' positions only once every room stands where it belongs.
void Game_Room::Awake() {
    if (host::GameObject* script = engine().FindWithTag(RunTags::kScript)) {
        scroll = script->GetComponent<Game_BGScroll>();
        scene = script->GetComponent<Game_SceneController>();
    }
    if (scroll) {
        for (host::Transform* point : waypoints) {
            if (point)
                scroll->AddPoints(*point);
        }
    }
    // Without a controller the thresholds keep the values they already had.
    if (!scene)
        return;
    if (const SpawnThresholds* table = ThresholdsFor(scene->currentDifficulty)) {
        easyEnemySpawn = table->easyEnemySpawn;
        hardEnemySpawn = table->hardEnemySpawn;
        trapSpawn = table->trapSpawn;
    }
}

void Game_Room::Start() {
    if (myRoomNumber >= 0 && myRoomNumber < kFirstFilledRooms)
        SpawnStuff();
}

void Game_Room::SpawnStuff() {
    const Game_RoomInputs inputs = Game_RoomInputs::Read();
    // The routine takes its own copy of the inputs, because the local one is gone before a routine
    // that waits across frames can finish.
    enemyRoutine_ = StartCoroutine(SpawnEnemy(inputs));
    SpawnTraps(inputs);
    SpawnItems(inputs);
    SpawnGrass(inputs);
}

// At most one enemy wakes per frame, so a room full of enemies spreads its start-up cost; a
// slot that stays empty costs no wait.
host::Routine Game_Room::SpawnEnemy(Game_RoomInputs inputs) {
    const int skinCount = static_cast<int>(inputs.availableSkins.size());
    std::int64_t lastActivation = -1;
    for (int kind = 0; kind < 2; ++kind) {
        const bool easy = kind == 0;
        // This is a copy, so the loop's iterators stay valid across the waits even if the room's
        // lists change meanwhile.
        const std::vector<host::GameObject*> slots = easy ? enemy_Easy : enemy_Hard;
        for (host::GameObject* slot : slots) {
            randomSkins = engine().GetRandom().Range(0, skinCount);
            // In the tutorial easy enemies get 0, which passes any threshold from 0 up, while hard
            // ones still roll. On Medium the hard threshold is 50, so a roll of 50 fills the slot
            // and 51 does not.
            enemySpawnRate = easy && inputs.tutorial ? 0 : Roll();
            if (!slot || !Fills(enemySpawnRate, easy ? easyEnemySpawn : hardEnemySpawn))
                continue;
            // If a slot woke in frame 200 and the next filled slot is reached in that same frame,
            // it waits for the next one; reached later, it goes ahead at once.
            if (lastActivation == engine().time.frameCount)
                co_await host::NextFrame{};
            lastActivation = engine().time.frameCount;
            slot->SetActive(true);
            // With no skins in the list the count is 0, so a drawn 0 fails this test and the enemy
            // gets skin 0.
            const int skinId = randomSkins < skinCount
                                   ? inputs.availableSkins[static_cast<std::size_t>(randomSkins)]
                                   : 0;
            co_await host::EndOfFrame{};
            DressEnemy(*slot, skinId);
        }
    }
}

void Game_Room::DressEnemy(host::GameObject& enemy, int skinId) {
    Game_Enemy* shadow = enemy.GetComponent<Game_Enemy>();
    if (!shadow)
        return;
    // A skin without an animation set of its own keeps the template's look.
    const bool known = skinId >= 0 && static_cast<std::size_t>(skinId) < skin_Animator.size();
    shadow->SetUpSkin(skinId, known ? skin_Animator[static_cast<std::size_t>(skinId)] : nullptr);
}

void Game_Room::SpawnTraps(const Game_RoomInputs& inputs) {
    for (host::GameObject* slot : traps) {
        trapSpawnRate = inputs.tutorial ? 0 : Roll();
        if (!slot || !Fills(trapSpawnRate, trapSpawn))
            continue;
        if (Game_Trap* trap = slot->GetComponent<Game_Trap>())
            trap->RandomSpawnTrap();
    }
}

void Game_Room::SpawnItems(const Game_RoomInputs& inputs) {
    for (host::GameObject* spot : items) {
        itemSpawnRate = inputs.tutorial ? 0 : Roll();
        // At a clover percentage of 60, a roll of 60 fills the spot and 61 leaves it empty.
        if (!spot || !Fills(itemSpawnRate, inputs.cloverPercentage))
            continue;
        if (Game_Items* offer = spot->GetComponent<Game_Items>())
            offer->SpawnItems();
    }
}

void Game_Room::SpawnGrass(const Game_RoomInputs& inputs) {
    const int threshold = GrassThresholdFor(inputs.weather);
    // Leaving here also spends no random rolls on the tufts.
    if (threshold < 0)
        return;
    for (host::GameObject* tuft : grass) {
        grassSpawn = Roll();
        if (tuft && Fills(grassSpawn, threshold))
            tuft->SetActive(true);
    }
}

void Game_Room::DespawnEverything() {
    // Enemies still queued to wake in this room stay asleep.
    StopCoroutine(enemyRoutine_);
    for (const auto* slots : {&enemy_Easy, &enemy_Hard}) {
        for (host::GameObject* enemy : *slots) {
            if (!IsActive(enemy))
                continue;
            // The enemy is told to stop while it is still active.
            if (Game_Enemy* shadow = enemy->GetComponent<Game_Enemy>())
                shadow->StopEnemies();
            enemy->SetActive(false);
        }
    }
    for (host::GameObject* slot : traps) {
        if (!IsActive(slot))
            continue;
        if (Game_Trap* trap = slot->GetComponent<Game_Trap>())
            trap->StopTraps();
        slot->SetActive(false);
    }
    for (host::GameObject* spot : items) {
        if (IsActive(spot))
            spot->SetActive(false);
    }
}

void Game_Room::SpawnStartdoor() {
    if (startDoor)
        startDoor->SetActive(true);
}

void Game_Room::SpawnEndDoor() {
    if (endDoor)
        endDoor->SetActive(true);
}

int Game_Room::Roll() {
    return engine().GetRandom().Range(0, kRollValues);
}

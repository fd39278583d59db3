#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Routine.h"
#include "host/anim/AnimationSet.h"
#include "run/Game_RoomInputs.h"
#include "run/RunTypes.h"

namespace host {
class Transform;
}
class Game_BGScroll;
class Game_SceneController;

// One room of the night's chain: a copy of a room template whose slots (enemies, traps, item
// spots, grass) fill by chance when the child comes near and empty again once the child is two
// rooms further on. It hands its waypoints to the path as soon as it exists.
class Game_Room : public host::Component {
  public:
    // Percent thresholds for one difficulty; a slot fills when its roll is at most its threshold.
    struct SpawnThresholds {
        int easyEnemySpawn;
        int hardEnemySpawn;
        int trapSpawn;
        bool operator==(const SpawnThresholds&) const = default;
    };
    static constexpr int kRollValues = 101;  // rolls run from 0 to 100 inclusive
    static constexpr int kFirstFilledRooms = 3;

    std::vector<host::GameObject*> enemy_Easy;
    std::vector<host::GameObject*> enemy_Hard;
    std::vector<host::AnimationSetRef> skin_Animator;  // indexed by skin id
    std::vector<host::GameObject*> traps;
    std::vector<host::GameObject*> items;
    std::vector<host::Transform*> waypoints;
    host::GameObject* startDoor = nullptr;
    host::GameObject* endDoor = nullptr;
    std::vector<host::GameObject*> grass;

    int easyEnemySpawn = 0;
    int hardEnemySpawn = 0;
    int trapSpawn = 0;
    int enemySpawnRate = 0;
    int trapSpawnRate = 0;
    int itemSpawnRate = 0;
    int grassSpawn = 0;
    int randomSkins = 0;
    int myRoomNumber = 0;

    Game_BGScroll* scroll = nullptr;
    Game_SceneController* scene = nullptr;

    // The difficulty table; null for a value outside the enumeration.
    static const SpawnThresholds* ThresholdsFor(LevelDifficulty difficulty);
    // Grass chance by weather; negative when that weather shows no grass.
    static int GrassThresholdFor(int weather);
    static bool Fills(int roll, int threshold) { return roll <= threshold; }

    void Awake() override;
    void Start() override;

    void SpawnStuff();
    void DespawnEverything();
    void SpawnStartdoor();
    void SpawnEndDoor();
    void SetRoomNumber(int number) { myRoomNumber = number; }
    int GetRoomNumber() const { return myRoomNumber; }

  private:
    host::Routine SpawnEnemy(Game_RoomInputs inputs);
    void SpawnTraps(const Game_RoomInputs& inputs);
    void SpawnItems(const Game_RoomInputs& inputs);
    void SpawnGrass(const Game_RoomInputs& inputs);
    int Roll();
    // Gives a woken enemy skin `skinId` and that skin's animation set.
    void DressEnemy(host::GameObject& enemy, int skinId);

    host::RoutineHandle enemyRoutine_;
};

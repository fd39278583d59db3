#include "run/Game_Trap.h"

#include "host/Engine.h"
#include "run/Game_RoomInputs.h"

void Game_Trap::RandomSpawnTrap() {
    if (!Game_RoomInputs::Read().tutorial)
        currentTrap = static_cast<TrapType>(engine().GetRandom().Range(0, 2));
    SpawnTrap();
}

void Game_Trap::SpawnTrap() {
    host::GameObject* shown = currentTrap == TrapType::Mud ? trap_Web : trap_Spike;
    if (shown)
        shown->SetActive(true);
}

void Game_Trap::StopTraps() {
    CancelInvoke();
    quicksandTween.Kill();
}

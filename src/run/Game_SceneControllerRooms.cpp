// The run controller's rooms: creating, stacking and numbering the night's chain, and filling
// and emptying rooms as the child moves on.
#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Room.h"
#include "run/Game_SceneController.h"

namespace {
// The height a room takes in the stack: the world height of its first renderer, which room
// templates make span the whole room. A renderer sized by its picture alone has no height here,
// because pictures live with the platform, not the engine.
float RoomHeight(const host::GameObject& room) {
    const auto* renderer = room.GetComponentInChildren<host::SpriteRenderer>();
    if (!renderer)
        return 0.0f;
    return std::abs(renderer->size.y * renderer->gameObject().transform.LossyScale().y);
}

void NameAndNumber(host::GameObject& room, const std::string& name, int number) {
    room.name = name;
    if (Game_Room* script = room.GetComponent<Game_Room>())
        script->SetRoomNumber(number);
}

host::GameObject& CreateAt(host::Engine& engine, const host::Prefab& prefab,
                           const glm::vec3& position) {
    host::GameObject& room = engine.Instantiate(prefab);
    room.transform.SetPosition(position);
    room.transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return room;
}
}  // namespace

void Game_SceneController::SpawnRoom(int roomnumber) {
    if (roomTemplates.empty()) {
        spdlog::error("no room templates: room {} is not built", roomnumber);
        return;
    }
    index = engine().GetRandom().Range(0, static_cast<int>(roomTemplates.size()));
    const glm::vec3 origin = transform().Position();
    // The room wakes here and reads the difficulty before it is moved or numbered.
    instantiatedObject =
        &CreateAt(engine(), roomTemplates[static_cast<std::size_t>(index)], origin);
    if (!previousInstantiateObject) {
        yOffset = 0;
    } else {
        yOffset +=
            (RoomHeight(*previousInstantiateObject) + RoomHeight(*instantiatedObject)) * 0.5f;
    }
    instantiatedObject->transform.SetPosition({origin.x, origin.y + yOffset, 0.0f});
    previousInstantiateObject = instantiatedObject;
    NameAndNumber(*instantiatedObject, "Game_Room_" + std::to_string(roomnumber), roomnumber);
    allRooms.push_back(instantiatedObject);
}

void Game_SceneController::SpawnTutorialRoom() {
    if (!tutorialTemplate) {
        spdlog::error("no tutorial room template: the tutorial room is not built");
        return;
    }
    const glm::vec3 origin = transform().Position();
    instantiatedObject = &CreateAt(engine(), tutorialTemplate, origin);
    yOffset = 0;
    instantiatedObject->transform.SetPosition({origin.x, origin.y, 0.0f});
    NameAndNumber(*instantiatedObject, "Game_Room_Tutorial", 0);
    allRooms.push_back(instantiatedObject);
}

void Game_SceneController::RoomChange(int i) {
    const auto RoomAt = [this](int number) -> Game_Room* {
        if (number < 0 || number >= static_cast<int>(allRooms.size()))
            return nullptr;
        host::GameObject* room = allRooms[static_cast<std::size_t>(number)];
        return room ? room->GetComponent<Game_Room>() : nullptr;
    };
    if (Game_Room* behind = RoomAt(i - 2))
        behind->DespawnEverything();
    if (Game_Room* ahead = RoomAt(i + 1))
        ahead->SpawnStuff();
}

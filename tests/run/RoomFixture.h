#pragma once
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/Engine.h"
#include "host/testing/TestWorld.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Room.h"
#include "run/Game_RoomInputs.h"
#include "run/Game_SceneController.h"
#include "run/RoomTemplate.h"
#include "run/RoomTemplateBuilder.h"

// Installs fixed profile inputs for the rooms for as long as it lives.
class InputsGuard {
  public:
    explicit InputsGuard(Game_RoomInputs inputs)
        : previous_(Game_RoomInputs::Install([inputs] { return inputs; })) {}
    ~InputsGuard() { Game_RoomInputs::Install(std::move(previous_)); }
    InputsGuard(const InputsGuard&) = delete;
    InputsGuard& operator=(const InputsGuard&) = delete;

  private:
    Game_RoomInputs::Source previous_;
};

// A layout with the given number of slots of each kind, all on one small grid inside the room.
inline RoomTemplate SlotLayout(int easy, int hard, int traps, int items, int grass,
                               float height = 18.0f) {
    RoomTemplate room;
    room.name = "Fixture";
    room.size = {10.0f, height};
    room.backdrop = "backdrop_room_0";
    room.playerStart = {0.0f, -height * 0.5f + 0.2f};
    room.waypoints = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < easy; ++i)
        room.easyEnemies.push_back({{-4.0f, 0.0f}, {4.0f, 0.0f}, false});
    for (int i = 0; i < hard; ++i)
        room.hardEnemies.push_back({{4.0f, 1.0f}, {-4.0f, 1.0f}, true});
    for (int i = 0; i < traps; ++i)
        room.traps.push_back({{0.0f, 0.5f}, TrapType::Spike});
    for (int i = 0; i < items; ++i)
        room.items.push_back(
            {{1.0f, 0.0f},
             {ItemType::OilLamp, ItemType::TeddyBear, ItemType::Flower, ItemType::JarOfStars}});
    for (int i = 0; i < grass; ++i)
        room.grass.push_back({-3.0f, 0.0f});
    return room;
}

// A world with the run's "Script" object: the path and the controller, both switched off so
// that only the room operations under test run.
struct RoomWorld {
    host::testing::TestWorld world;
    host::GameObject& script = Inactive(world.Spawn("Script"));
    Game_BGScroll& scroll = script.AddComponent<Game_BGScroll>();
    Game_SceneController& scene = script.AddComponent<Game_SceneController>();
    RoomTemplateBuilder builder;

    RoomWorld() {
        script.tag = RunTags::kScript;
        scroll.SetEnabled(false);
        scene.SetEnabled(false);
        script.SetActive(true);
    }

    static host::GameObject& Inactive(host::GameObject& object) {
        object.SetActive(false);
        return object;
    }

    host::Engine& engine() { return world.engine(); }

    Game_Room& Instantiate(const RoomTemplate& layout) {
        return *engine().Instantiate(builder.Build(layout)).GetComponent<Game_Room>();
    }

    static int CountActive(const std::vector<host::GameObject*>& objects) {
        int active = 0;
        for (const host::GameObject* o : objects)
            active += o->ActiveSelf() ? 1 : 0;
        return active;
    }
};

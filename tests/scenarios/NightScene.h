#pragma once
#include <string>
#include <vector>

#include "Scenario.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"

// A night just past its intro, with the child standing at the start and the finger up, and
// its main parts at hand; tests drop tagged volumes on the child.
struct NightScene {
    // A fresh store starts the tutorial; a normal night is asked for first, so a test's own
    // "FIRST_TIME" line still wins.
    static std::vector<std::string> NormalNight(std::vector<std::string> setup) {
        setup.insert(setup.begin(), "setpref FIRST_TIME int 0");
        return setup;
    }

    explicit NightScene(const std::vector<std::string>& setup = {})
        : game("Game", {2026, 12, 22, 20, 0, 0}, NormalNight(setup)) {
        game.Run("wait 3.2");
        host::GameObject* script = game.engine().FindWithTag("Script");
        scene = script->GetComponent<Game_SceneController>();
        scroll = script->GetComponent<Game_BGScroll>();
        fear = script->GetComponent<Game_Enemy_InnerFear>();
        items = script->GetComponent<Game_ItemManager>();
        child = game.engine().FindWithTag("Player");
        player = child->GetComponent<Game_Player>();
        screen = game.engine().FindWithTag("MainCamera")->GetComponent<Game_PlayerScreen>();
    }

    // An object (with a picture, when one is named) and, one level below it, a volume with the
    // tag, as rooms place them; it stands on the child.
    host::GameObject& Drop(const std::string& tag, const std::string& picture = {}) {
        host::GameObject& thing = game.engine().CreateObject("Thing " + tag);
        if (!picture.empty())
            thing.AddComponent<host::SpriteRenderer>().sprite = picture;
        host::GameObject& volume = game.engine().CreateObject("Volume", &thing);
        volume.tag = tag;
        volume.AddComponent<host::SphereCollider>().radius = 0.3f;
        thing.transform.SetPosition(child->transform.Position() + glm::vec3(0.0f, 0.5f, 0.0f));
        return thing;
    }

    Scenario game;
    Game_SceneController* scene = nullptr;
    Game_BGScroll* scroll = nullptr;
    Game_Enemy_InnerFear* fear = nullptr;
    Game_ItemManager* items = nullptr;
    host::GameObject* child = nullptr;
    Game_Player* player = nullptr;
    Game_PlayerScreen* screen = nullptr;
};

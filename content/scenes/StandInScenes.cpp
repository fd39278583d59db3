/*
 * Builds three simple scenes in code and registers their builders by name, so that loading a scene
 * by that name can run one. Two share a full page with camera, backdrop, moon and title, and add
 * one button that changes the game profile before loading "Game". The third creates no camera,
 * since it lies over a scene that stays loaded, and carries a component that makes the page active
 * and later unloads it.
 */
#include "content/scenes/StandInScenes.h"

#include "content/kit/UiKit.h"
#include "core/GameManager.h"
#include "host/Component.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace {
constexpr glm::vec4 kInk{0.93f, 0.91f, 0.82f, 1.0f};

std::string Term(const std::string& term) {
    return host::Localization::Current().Text(term);
}

// Returns the canvas so that the caller can add its own button. The title is shown as given, so a
// caller that wants it translated passes it through Term first.
host::GameObject& Page(host::Engine& e, const std::string& title) {
    e.CreateObject("Main Camera").AddComponent<host::Camera>();
    host::GameObject& canvas = UiKit::Canvas(e, "Canvas");
    UiKit::Picture(UiKit::Fill(e, "Back", canvas), "", {0.03f, 0.05f, 0.13f, 1.0f});
    UiKit::Picture(UiKit::Element(e, "Moon", canvas, 340, 260, 400, 400), "moon").preserveAspect =
        true;
    UiKit::Label(e, UiKit::Element(e, "Title", canvas, 0, 720, 1080, 200), "Text", title, 110,
                 host::Text::Anchor::MiddleCenter, kInk);
    return canvas;
}

void BuildMainMenu(host::Engine& e, host::Scene&) {
    host::GameObject& canvas = Page(e, "Umbra");
    // The click handler outlives this call, so it keeps a pointer to the engine, which must live
    // as long as the button.
    host::Engine* engine = &e;
    UiKit::TextButton(e, canvas, "ClickPlay", Term("ui_play"), 290, 1200, 500, 140, [engine] {
        // Without a profile the night is still loaded, just with nothing reset.
        if (GameManager* profile = GameManager::instance.Get()) {
            profile->ResetLevel();
            profile->firstDead = true;
        }
        engine->Scenes().LoadScene("Game");
    });
}

// A page loaded on top of another scene: it becomes the active scene when it starts and its
// back button (or the back key) unloads it, so the scene below gets its active-scene change.
class StandInOverlay : public host::Component {
  public:
    std::string sceneName;
    void Start() override {
        if (host::Scene* self = engine().Scenes().GetSceneByName(sceneName))
            engine().Scenes().SetActiveScene(*self);
    }
    void Update() override {
        if (engine().GetInput().GetBackKeyDown())
            Close();
    }
    void Close() {
        // The back key and the button can both ask before the page is gone; only the first request
        // unloads it.
        if (closing_)
            return;
        closing_ = true;
        engine().Scenes().UnloadScene(sceneName);
    }

  private:
    bool closing_ = false;
};

void BuildMemories(host::Engine& e, host::Scene&) {
    // Order 10 puts the page above canvases with a lower order, such as the tutorial's at 5.
    host::GameObject& canvas = UiKit::Canvas(e, "Canvas", 10);
    UiKit::Picture(UiKit::Fill(e, "Back", canvas), "", {0.03f, 0.05f, 0.13f, 0.96f});
    UiKit::Label(e, UiKit::Element(e, "Title", canvas, 0, 720, 1080, 200), "Text",
                 Term("ui_memories"), 96, host::Text::Anchor::MiddleCenter, kInk);
    auto& overlay = canvas.AddComponent<StandInOverlay>();
    // Must match the registered name, because both activating and unloading the page go by it.
    overlay.sceneName = "Memories";
    StandInOverlay* page = &overlay;
    UiKit::TextButton(e, canvas, "ClickBack", Term("ui_back"), 290, 1200, 500, 140,
                      [page] { page->Close(); });
}

void BuildUpgrade(host::Engine& e, host::Scene&) {
    host::GameObject& canvas = Page(e, Term("ui_upgrade_title"));
    host::Engine* engine = &e;
    UiKit::TextButton(e, canvas, "ClickContinue", Term("ui_continue"), 290, 1200, 500, 140,
                      [engine] {
                          if (GameManager* profile = GameManager::instance.Get())
                              profile->IncreaseUpgradeLevel();
                          engine->Scenes().LoadScene("Game");
                      });
}
}  // namespace

void RegisterStandInScenes(host::Engine& engine) {
    // A name that is already taken keeps its builder, so a scene registered earlier wins over the
    // page here.
    if (!engine.Scenes().IsRegistered("MainMenu"))
        engine.Scenes().Register("MainMenu", BuildMainMenu);
    if (!engine.Scenes().IsRegistered("Upgrade"))
        engine.Scenes().Register("Upgrade", BuildUpgrade);
    if (!engine.Scenes().IsRegistered("Memories"))
        engine.Scenes().Register("Memories", BuildMemories);
}

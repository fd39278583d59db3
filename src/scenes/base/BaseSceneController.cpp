/*
 * Ties a scene's controller to the profile and sizes the scene's canvases before the scene's own
 * start code runs. Start goes through registration, fitting and OnStart in that order, and both
 * OnDestroy and the destructor undo the registration. A static search finds the controller among a
 * scene's objects.
 */
#include "scenes/base/BaseSceneController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/Scene.h"

BaseSceneController::~BaseSceneController() {
    Unregister();
}

void BaseSceneController::Start() {
    if (GameManager* profile = GameManager::instance.Get())
        profile->SetScene(this);
    FitCanvases();
    OnStart();
}

void BaseSceneController::OnDestroy() {
    Unregister();
}

void BaseSceneController::Unregister() {
    if (GameManager* profile = GameManager::instance.Get())
        profile->ClearScene(this);
}

void BaseSceneController::FitCanvases() {
    const glm::vec2 screen = engine().GetPlatform().ScreenSize();
    // The smaller ratio keeps the whole reference area on screen: a screen 2 times as wide but 1.5
    // times as high gives 1.5.
    const float fit = std::min(screen.x / referenceWidth, screen.y / referenceHeight);
    for (const auto& ref : canvasScalers) {
        host::CanvasScaler* scaler = ref.Get();
        if (!scaler)
            continue;
        if (scaler->uiScaleMode == host::CanvasScaler::ScaleMode::ConstantPixelSize) {
            scaler->scaleFactor = fit;
        } else {
            scaler->matchWidthOrHeight = 0.0f;
        }
    }
}

BaseSceneController* BaseSceneController::Of(const host::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        std::vector<BaseSceneController*> found;
        root->GetComponentsInChildren(found, true);
        if (!found.empty())
            return found.front();
    }
    return nullptr;
}

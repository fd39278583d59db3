/*
 * Gives UI tests a ready world with a scaled canvas, and lets them place elements and press the
 * screen in one coordinate system. Tests derive from the fixture, build their elements under the
 * canvas object, and then tap. Input goes through the scripted platform in screen pixels, with
 * frames run in between so that the UI can react.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

// A world with one canvas on a 1080 × 1920 screen and helpers to place elements on it by their
// bottom-left corner in canvas units, and to tap the screen.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        canvasObject = &world.Spawn("Canvas");
        canvas = &canvasObject->AddComponent<host::Canvas>();
        canvasObject->AddComponent<host::CanvasScaler>();
    }

    host::GameObject& Element(const std::string& name, host::GameObject& parent, glm::vec2 corner,
                              glm::vec2 size) {
        host::GameObject& o = world.engine().CreateObject(name, &parent);
        auto& rect = o.AddComponent<host::RectTransform>();
        // With anchors and pivot all at the bottom-left, anchoredPosition is the distance between
        // the two bottom-left corners and sizeDelta is the plain size.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        return o;
    }

    host::Button& ButtonAt(const std::string& name, host::GameObject& parent, glm::vec2 corner,
                           glm::vec2 size, int* clicks) {
        host::GameObject& o = Element(name, parent, corner, size);
        o.AddComponent<host::Image>();
        auto& button = o.AddComponent<host::Button>();
        // The listener keeps the pointer, so the counter must outlive any later click on the
        // button.
        button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Canvas units (y up) to screen pixels on the 1080 × 1920 screen.
    static glm::vec2 Screen(glm::vec2 canvasPoint) {
        // Canvas height 100 becomes pixel row 1820.
        return {canvasPoint.x, 1920.0f - canvasPoint.y};
    }

    void Tap(glm::vec2 canvasPoint) { PressRelease(canvasPoint, canvasPoint); }
    void PressRelease(glm::vec2 press, glm::vec2 release) {
        world.platform().Press(Screen(press));
        // Press and release get a frame each, so that they are not seen together in a single one.
        world.Frames(1);
        world.platform().Release(Screen(release));
        world.Frames(1);
    }

    host::testing::TestWorld world;
    host::GameObject* canvasObject = nullptr;
    host::Canvas* canvas = nullptr;
};

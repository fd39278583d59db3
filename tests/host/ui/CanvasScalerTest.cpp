#include "host/render/Camera.h"
#include "tests/host/ui/UiFixture.h"

TEST(CanvasScaler, FactorsForThePortraitScreens) {
    struct Case {
        glm::vec2 screen;
        float fit;  // constant pixel size fitted to the screen
        float byWidth;
        float byHeight;
    };
    const Case cases[] = {
        {{720, 1280}, 0.6667f, 0.6667f, 0.6667f},
        {{1080, 2340}, 1.0f, 1.0f, 1.21875f},
        {{1440, 2560}, 1.3333f, 1.3333f, 1.3333f},
    };
    host::testing::TestWorld world;
    auto& scaler = world.Spawn("Canvas").AddComponent<host::CanvasScaler>();
    for (const Case& c : cases) {
        const float fit = host::CanvasScaler::FitFactor(c.screen, {1080, 1920});
        EXPECT_NEAR(fit, c.fit, 1e-4);
        scaler.uiScaleMode = host::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler.scaleFactor = fit;
        EXPECT_FLOAT_EQ(scaler.FactorFor(c.screen), fit);
        scaler.uiScaleMode = host::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.matchWidthOrHeight = 0.0f;
        EXPECT_NEAR(scaler.FactorFor(c.screen), c.byWidth, 1e-4);
        scaler.matchWidthOrHeight = 1.0f;
        EXPECT_NEAR(scaler.FactorFor(c.screen), c.byHeight, 1e-4);
    }
    scaler.matchWidthOrHeight = 0.5f;  // blends geometrically: sqrt(1 × 1.21875)
    EXPECT_NEAR(scaler.FactorFor({1080, 2340}), std::sqrt(1.21875f), 1e-4);
}

using Layout = UiFixture;

TEST_F(Layout, AnchoredElementsFollowTheScreenAndTheScale) {
    world.platform().SetScreenSize({720, 1280});
    host::GameObject& corner = world.engine().CreateObject("Corner", canvasObject);
    auto& rect = corner.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};  // top right
    rect.pivot = {1.0f, 1.0f};
    rect.anchoredPosition = {-30.0f, -60.0f};
    rect.sizeDelta = {300.0f, 150.0f};
    // A scale of 0.6667: the element is 200 × 100 pixels, 20 from the right and 40 from the top.
    auto area = rect.ScreenRect();
    EXPECT_NEAR(area.rect.min.x, 500.0f, 0.05f);
    EXPECT_NEAR(area.rect.min.y, 40.0f, 0.05f);
    EXPECT_NEAR(area.rect.size.x, 200.0f, 0.05f);
    EXPECT_NEAR(area.rect.size.y, 100.0f, 0.05f);

    // A stretched child of a scaled parent, mirrored by a half turn about y.
    corner.transform.localScale = {2.0f, 0.5f, 1.0f};
    host::GameObject& fill = world.engine().CreateObject("Fill", &corner);
    auto& child = fill.AddComponent<host::RectTransform>();
    child.Stretch();
    fill.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    area = child.ScreenRect();
    EXPECT_TRUE(area.mirrorX);
    EXPECT_FALSE(area.mirrorY);
    EXPECT_NEAR(area.rect.size.x, 400.0f, 0.05f);  // scaled about the parent's pivot (its corner)
    EXPECT_NEAR(area.rect.size.y, 50.0f, 0.05f);
    EXPECT_NEAR(area.rect.Max().x, 700.0f, 0.05f);
    EXPECT_NEAR(area.rect.min.y, 40.0f, 0.05f);
}

TEST_F(Layout, AnImageFollowsAWorldPointThroughTheCamera) {
    host::GameObject& eye = world.Spawn("Main Camera");
    eye.transform.localPosition = {2.0f, 3.0f, -10.0f};
    auto& camera = eye.AddComponent<host::Camera>();
    camera.lensShift = {0.0f, 0.1f};
    host::GameObject& panel = Element("Panel", *canvasObject, {100, 100}, {400, 400});
    host::GameObject& bar = Element("Bar", panel, {0, 0}, {80, 20});
    auto& rect = *bar.GetComponent<host::RectTransform>();
    rect.pivot = {0.5f, 0.5f};

    const glm::vec3 anchor{2.5f, 4.0f, 0.0f};
    const glm::vec3 screen = camera.WorldToScreenPoint(anchor);
    rect.SetScreenPosition({screen.x, screen.y});
    const glm::vec2 centre = rect.ScreenCenter();
    EXPECT_NEAR(centre.x, screen.x, 0.01f);
    EXPECT_NEAR(centre.y, screen.y, 0.01f);
    // Above and right of the camera's axis is up and right on the screen, shifted down by the lens.
    EXPECT_GT(screen.x, 540.0f);
    EXPECT_LT(screen.y, 960.0f + 0.1f * 1920.0f);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen, {1080, 1920});
    EXPECT_NEAR(back.x, anchor.x, 1e-4);
    EXPECT_NEAR(back.y, anchor.y, 1e-4);
    // Twice as far away, the same offset looks half as big.
    EXPECT_NEAR(camera.PixelsPerUnitAt(20.0f, {1080, 1920}) * 2.0f,
                camera.PixelsPerUnitAt(10.0f, {1080, 1920}), 1e-3);
}

/*
 * Drives pointer input through the UI event system and counts the clicks that reach buttons. The
 * tests lay out elements with the fixture's helpers, run a frame, then tap and compare counters,
 * covering draw order, inherited groups, canvas sorting, listener changes and a pointer held by a
 * key. Counters run on through a test, so an expected value is a total so far, not the result of
 * the last tap.
 */
#include "host/ui/UiEventSystem.h"
#include "tests/host/ui/UiFixture.h"

using HitTesting = UiFixture;

TEST_F(HitTesting, TopmostElementTakesTheHitAndClicksOnReleaseInside) {
    int below = 0, above = 0;
    ButtonAt("Below", *canvasObject, {100, 100}, {400, 400}, &below);
    ButtonAt("Above", *canvasObject, {300, 300}, {400, 400}, &above);
    world.Frames(1);

    Tap({350, 350});  // both overlap here; the later one is drawn on top
    Tap({150, 150});  // only the lower one
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // (900, 900) is outside both buttons: Below spans 100 to 500 on each axis and Above 300 to
    // 700. A click needs the press and the release on the button.
    PressRelease({350, 350}, {900, 900});  // released outside: no click
    PressRelease({900, 900}, {350, 350});  // pressed elsewhere: no click
    EXPECT_EQ(above, 1);
}

TEST_F(HitTesting, GroupsAreInheritedThroughNestedPanels) {
    int back = 0, front = 0;
    ButtonAt("Back", *canvasObject, {0, 0}, {1080, 1920}, &back);
    host::GameObject& outer = Element("Outer", *canvasObject, {0, 0}, {1080, 1920});
    auto& outerGroup = outer.AddComponent<host::CanvasGroup>();
    host::GameObject& inner = Element("Inner", outer, {100, 100}, {600, 600});
    auto& innerGroup = inner.AddComponent<host::CanvasGroup>();
    host::Button& button = ButtonAt("Front", inner, {50, 50}, {200, 200}, &front);
    world.Frames(1);
    // Front starts at 100 + 50 = 150 and ends at 350 on both axes, so this point hits it, with
    // Back lying underneath.
    const glm::vec2 onFront{200, 200};

    Tap(onFront);
    EXPECT_EQ(front, 1);

    // Not interactable two levels up: the element still catches the pointer but does not click.
    outerGroup.interactable = false;
    Tap(onFront);
    EXPECT_EQ(front, 1);
    // Zero here shows that the tap was swallowed by Front and did not fall through to Back.
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(button.IsInteractable());

    // Not blocking raycasts: the pointer goes through to what lies beneath.
    outerGroup.interactable = true;
    innerGroup.blocksRaycasts = false;
    Tap(onFront);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(host::UiEventSystem::Hittable(button.gameObject()));

    // A group lower down cannot switch back on what a group above switched off.
    innerGroup.blocksRaycasts = true;
    outerGroup.blocksRaycasts = false;
    innerGroup.blocksRaycasts = true;
    // Blocking holds only if each group up the chain allows it, so inner true under outer false is
    // still false.
    EXPECT_FALSE(host::CanvasGroup::BlocksRaycastsOf(button.gameObject()));
    outerGroup.blocksRaycasts = true;
    EXPECT_TRUE(host::UiEventSystem::Hittable(button.gameObject()));

    // Alphas multiply down the chain: 0.5 × 0.5 = 0.25 for an image whose own colour is opaque.
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    EXPECT_FLOAT_EQ(button.GetComponent<host::Image>()->DrawColor().a, 0.25f);
}

TEST_F(HitTesting, HiddenObjectsDisabledButtonsAndLowerCanvasesDoNotClick) {
    int clicks = 0, overlay = 0;
    host::Button& button = ButtonAt("Button", *canvasObject, {0, 0}, {500, 500}, &clicks);
    world.Frames(1);

    // The two states are tried one at a time: the button is made interactable again before its
    // object is hidden, so the second tap tests only the hiding.
    button.interactable = false;
    Tap({100, 100});
    button.interactable = true;
    button.gameObject().SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    button.gameObject().SetActive(true);

    // A canvas with a higher sorting order covers this one, whatever the creation order.
    host::GameObject& top = world.Spawn("Top");
    top.AddComponent<host::Canvas>().sortingOrder = 5;
    ButtonAt("Overlay", top, {0, 0}, {200, 200}, &overlay);
    canvas->sortingOrder = 1;
    world.Frames(1);
    // (100, 100) lies in both buttons and goes to Overlay on the canvas with order 5. (400, 400)
    // is past Overlay's edge at 200, so it reaches Button on the canvas with order 1.
    Tap({100, 100});
    Tap({400, 400});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTesting, ClickListenersCanBeAddedRemovedAndInvokedByCode) {
    int clicks = 0, other = 0;
    host::Button& button = ButtonAt("Button", *canvasObject, {0, 0}, {500, 500}, &clicks);
    const auto id = button.onClick.AddListener([&other] { ++other; });
    // Invoke runs both listeners, giving 1 and 1. After the removal the tap reaches only the
    // first, hence 2 and 1.
    button.onClick.Invoke();
    button.onClick.RemoveListener(id);
    world.Frames(1);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);

    // A click that hides the whole canvas is delivered once and leaves no stale listener.
    button.onClick.RemoveAllListeners();
    // The listener hides the canvas while its own click is being delivered. The first tap brings
    // clicks to 3, and the second finds no active button.
    button.onClick.AddListener([&] {
        ++clicks;
        canvasObject->SetActive(false);
    });
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
    // Hiding the canvas must also drop its subscriptions to the input events, or presses would
    // still be handled for hidden elements.
    EXPECT_EQ(world.engine().GetInput().pointerPressed.ListenerCount(), 0u);
}

TEST_F(HitTesting, ChildWithoutHandlerPassesTheClickToTheButtonAbove) {
    int clicks = 0;
    host::Button& button = ButtonAt("Button", *canvasObject, {100, 100}, {300, 120}, &clicks);
    host::GameObject& label = Element("Label", button.gameObject(), {0, 0}, {300, 120});
    label.AddComponent<host::Image>();
    world.Frames(1);
    // The label covers the whole button and is the raycast result. The click then climbs from it
    // to the nearest handler, the button.
    EXPECT_EQ(&host::UiEventSystem::Raycast(world.engine(), Screen({200, 150}))->gameObject(),
              &label);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    // Being covered by its own child does not make the button unreachable.
    EXPECT_TRUE(host::UiEventSystem::Hittable(button.gameObject()));
}

TEST_F(HitTesting, AFingerHeldByAKeyTouchesTheScreenButNoButton) {
    int clicks = 0;
    ButtonAt("Everywhere", *canvasObject, {0, 0}, {1080, 1920}, &clicks);
    // Presses and releases go into one list, true and false, so their order is checked as well as
    // their number.
    std::vector<bool> touches;
    host::Input& input = world.engine().GetInput();
    input.pointerPressed.Subscribe(
        [&](const host::PointerEvent& e) { touches.push_back(e.pressed); });
    input.pointerReleased.Subscribe(
        [&](const host::PointerEvent& e) { touches.push_back(e.pressed); });
    world.Frames(1);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The key adds one press and one release to the list but leaves clicks at 1, although the
    // button fills the screen and the pointer's last place is inside it.
    world.platform().HoldFingerKey(true);
    world.Frames(1);
    EXPECT_TRUE(input.IsPointerDown());
    world.platform().HoldFingerKey(false);
    world.Frames(1);
    EXPECT_EQ(clicks, 1) << "a key has no place on the screen to click";
    EXPECT_EQ(touches, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(input.PointerPosition(), Screen({540, 960})) << "the mouse's place is kept";
}

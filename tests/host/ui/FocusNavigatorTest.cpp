/*
 * Drives keyboard focus through the scripted platform and reads back which button UiEventSystem
 * reports as focused. Every key goes in as platform input followed by one frame, and only then is
 * the result read. Focus starts hidden, so the first key in a test merely shows it; tests that
 * need a visible focus spend one move on that.
 */
#include <string>

#include "host/ui/FocusNavigator.h"
#include "host/ui/InputField.h"
#include "host/ui/UiEventSystem.h"
#include "tests/host/ui/UiFixture.h"

using host::NavigationMove;

// A two by two grid over a wide button, as a menu page lays them out:
//   A B
//   C D
//   Wide
class FocusNavigatorTest : public UiFixture {
  protected:
    // Positions have y growing upwards, so A and B at 1500 are the top row. All five buttons share
    // one click counter: it tells that a click happened, not where.
    FocusNavigatorTest() {
        a = &ButtonAt("A", *canvasObject, {100, 1500}, {300, 120}, &clicks);
        b = &ButtonAt("B", *canvasObject, {600, 1500}, {300, 120}, &clicks);
        c = &ButtonAt("C", *canvasObject, {100, 1200}, {300, 120}, &clicks);
        d = &ButtonAt("D", *canvasObject, {600, 1200}, {300, 120}, &clicks);
        wide = &ButtonAt("Wide", *canvasObject, {100, 900}, {800, 120}, &clicks);
        world.Frames(1);
    }

    // An empty string means no button has a visible focus.
    std::string Focused() {
        const host::Button* focused = host::UiEventSystem::FocusedButton(world.engine());
        return focused ? focused->gameObject().name : "";
    }
    std::string After(NavigationMove move) {
        world.platform().Navigate(move);
        world.Frames(1);
        return Focused();
    }
    // Press and release each get their own frame, so a test can look at the state in between or
    // move the focus while the key is held.
    void Confirm(bool down) {
        world.platform().Confirm(down);
        world.Frames(1);
    }

    int clicks = 0;
    host::Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *wide = nullptr;
};

TEST_F(FocusNavigatorTest, TheFirstMoveShowsTheFocusAndTheNextOnesStepToTheNearestButtonThatWay) {
    EXPECT_EQ(Focused(), "") << "no focus shows before a key is used";
    EXPECT_EQ(After(NavigationMove::Down), "A") << "the first key only shows the focus";
    // A move with nothing that way stays put, as Right on B does. Up from Wide is a tie: its
    // centre is at x 500, those of C and D at 250 and 750, and C is expected. Next and Previous
    // wrap round at the ends, from A back to Wide and from Wide on to A.
    const struct {
        NavigationMove move;
        const char* lands;
    } steps[] = {{NavigationMove::Right, "B"},       {NavigationMove::Right, "B"},
                 {NavigationMove::Down, "D"},        {NavigationMove::Down, "Wide"},
                 {NavigationMove::Up, "C"},          {NavigationMove::Left, "C"},
                 {NavigationMove::Up, "A"},          {NavigationMove::Up, "A"},
                 {NavigationMove::Next, "B"},        {NavigationMove::Previous, "A"},
                 {NavigationMove::Previous, "Wide"}, {NavigationMove::Next, "A"}};
    for (const auto& step : steps)
        EXPECT_EQ(After(step.move), step.lands) << static_cast<int>(step.move);
}

TEST_F(FocusNavigatorTest, TheConfirmKeyClicksTheFocusedButtonWhenItComesUpOverIt) {
    Confirm(true);
    Confirm(false);
    EXPECT_EQ(clicks, 0) << "with the focus hidden the key only shows it";
    EXPECT_EQ(Focused(), "A");
    // The focus shows now, so this press holds A down; the click counts only on release.
    Confirm(true);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(clicks, 0);
    Confirm(false);
    EXPECT_EQ(clicks, 1);
    // Pressed on A, moved to B, released there: neither button may count a click, and A must not
    // stay pressed.
    Confirm(true);
    After(NavigationMove::Right);
    Confirm(false);
    EXPECT_EQ(clicks, 1) << "let go over another button, as a finger slid off";
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(FocusNavigatorTest, OnlyButtonsAPressCouldReachTakeTheFocus) {
    // Three different ways to be out of reach, one for each of B, C and D, which leaves only A and
    // Wide.
    b->navigable = false;
    c->interactable = false;
    auto& hidden = d->gameObject().AddComponent<host::CanvasGroup>();
    hidden.blocksRaycasts = false;
    After(NavigationMove::Down);
    EXPECT_EQ(After(NavigationMove::Right), "A");
    EXPECT_EQ(After(NavigationMove::Down), "Wide");
    EXPECT_EQ(After(NavigationMove::Next), "A");
    // Parks the focus on Wide, not on A where a fresh focus would start, so the checks below can
    // tell a remembered focus from a new one.
    EXPECT_EQ(After(NavigationMove::Down), "Wide");

    // A moment with nothing to press, as while a panel fades: the focus waits where it was.
    auto& fading = canvasObject->AddComponent<host::CanvasGroup>();
    // The group sits on the canvas, so it switches off every button beneath it at once.
    fading.interactable = false;
    world.Frames(1);
    EXPECT_EQ(Focused(), "");
    fading.interactable = true;
    world.Frames(1);
    EXPECT_EQ(Focused(), "Wide");

    // A dialog over everything: its backdrop takes the hits, so its button alone is reachable.
    host::GameObject& dialog = Element("Dialog", *canvasObject, {0, 0}, {1080, 1920});
    dialog.AddComponent<host::Image>();
    // A child of the dialog, so it leaves together with it when the dialog is deactivated.
    ButtonAt("Yes", dialog, {400, 800}, {280, 120}, &clicks);
    world.Frames(1);
    EXPECT_EQ(Focused(), "Yes") << "the focus follows the dialog";
    EXPECT_EQ(After(NavigationMove::Up), "Yes");
    dialog.SetActive(false);
    world.Frames(1);
    EXPECT_EQ(Focused(), "Wide") << "back where it was on the page below";
}

TEST_F(FocusNavigatorTest, ThePointerHidesTheFocusAndAFieldTypingKeepsTheConfirmKey) {
    After(NavigationMove::Down);
    Tap({50, 50});  // beside every button
    EXPECT_EQ(Focused(), "");
    host::GameObject& box = Element("Field", *canvasObject, {100, 100}, {600, 100});
    box.AddComponent<host::Image>();
    auto& field = box.AddComponent<host::InputField>();
    world.Frames(1);
    Tap({300, 150});
    ASSERT_TRUE(field.IsFocused());
    // Shows the focus again after the tap hid it. Without this move the confirm after the field
    // lets go would only show the focus, and the last count would stay at 0.
    After(NavigationMove::Down);
    Confirm(true);
    Confirm(false);
    EXPECT_EQ(clicks, 0) << "Enter and Space belong to the field while it types";
    field.DeactivateInputField();
    Confirm(true);
    Confirm(false);
    EXPECT_EQ(clicks, 1);
}

// A dialog's column of switches on the right, under a wide button in the middle: the first
// switch lies straight below the button's end, though its centre lies further aside than down.
TEST_F(UiFixture, TheNextButtonDownIsTheOneBelowAWideButtonsEndNotTheOneAfterIt) {
    // Built on the plain fixture, because the grid's buttons would be candidates too.
    int clicks = 0;
    ButtonAt("Resume", *canvasObject, {300, 1500}, {500, 120}, &clicks);
    // Resume's centre is (550, 1560) and Music's is (770, 1410): 220 aside but only 150 down.
    // Sound is 220 aside and 270 down, so a rule that looked at centres alone and wanted more down
    // than aside would skip Music. The spans settle it: Music starts at x 700, under Resume, which
    // ends at 800.
    ButtonAt("Music", *canvasObject, {700, 1370}, {140, 80}, &clicks);
    ButtonAt("Sound", *canvasObject, {700, 1250}, {140, 80}, &clicks);
    world.Frames(1);
    auto after = [this](NavigationMove move) {
        world.platform().Navigate(move);
        world.Frames(1);
        const host::Button* focused = host::UiEventSystem::FocusedButton(world.engine());
        return focused ? focused->gameObject().name : "";
    };
    // The first key only shows the focus, so the real steps begin with the next one.
    EXPECT_EQ(after(NavigationMove::Down), "Resume");
    EXPECT_EQ(after(NavigationMove::Down), "Music");
    EXPECT_EQ(after(NavigationMove::Down), "Sound");
    EXPECT_EQ(after(NavigationMove::Up), "Music");
    EXPECT_EQ(after(NavigationMove::Up), "Resume");
}

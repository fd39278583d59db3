/*
 * Feeds SDL a virtual gamepad and synthetic key events and checks what the engine makes of them:
 * one shared finger, the back, pause and submit keys, rumble, and a focus that moves between
 * buttons. Each test builds a platform and an engine over it, then changes a device and calls
 * Tick, since the change shows in the input only after the next tick. Touches records presses and
 * releases in order, so a repeated or dropped one shows up. TwoButtons gives the focus somewhere
 * to go and counts clicks.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/sdl/SdlPlatform.h"
#include "host/sdl/VirtualGamepad.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiEventSystem.h"

namespace {

using host::VirtualGamepad;

// What the engine's input saw: the finger's presses (true) and releases (false) in order.
struct Touches {
    // The handlers capture this, so a Touches must stay in place and alive for as long as the
    // engine can raise these events.
    explicit Touches(host::Input& input) {
        input.pointerPressed.Subscribe([this](const host::PointerEvent&) { seen.push_back(true); });
        input.pointerReleased.Subscribe(
            [this](const host::PointerEvent&) { seen.push_back(false); });
    }
    std::vector<bool> seen;
};

class Gamepads : public testing::Test {
  protected:
    Gamepads() {
        // Has to be set before a platform starts SDL's video; the last argument overwrites a
        // driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No window has the keyboard under the offscreen driver; the player's window would.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        options.software = true;
    }

    // A button over the whole screen, so that a finger that reached the interface would click.
    void CoverTheScreenWithAButton(host::Engine& engine) {
        host::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<host::Canvas>();
        canvas.AddComponent<host::CanvasScaler>();
        host::GameObject& face = engine.CreateObject("Everywhere", &canvas);
        auto& rect = face.AddComponent<host::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        face.AddComponent<host::Image>();
        face.AddComponent<host::Button>().onClick.AddListener([this] { ++clicks; });
    }

    host::SdlPlatform::Options options;
    host::ManualClock clock{host::LocalDateTime{2026, 1, 1, 12, 0, 0}};
    int clicks = 0;
};

}  // namespace

TEST_F(Gamepads, APadPluggedInWhileRunningDrivesTheFingerBackAndPauseAndRumbles) {
    host::SdlPlatform platform(options);
    host::Engine engine(platform, clock, 1);
    CoverTheScreenWithAButton(engine);
    Touches touches(engine.GetInput());
    // One tick runs with no pad, so the one made below arrives as a device added to a running
    // engine.
    engine.Tick(1.0 / 60);
    platform.Vibrate(40);  // no pad yet: a log line only

    VirtualGamepad pad;
    engine.Tick(1.0 / 60);
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().IsPointerDown()) << "the south button held is the finger";
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, std::vector<bool>{true}) << "held is one press";
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 0) << "the finger of a pad touches the night, not the interface";

    pad.Set(SDL_CONTROLLER_BUTTON_B, true);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().GetBackKeyDown()) << "east is back";
    pad.Set(SDL_CONTROLLER_BUTTON_B, false);
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(engine.GetInput().GetBackKeyDown()) << "back went down once";
    pad.Set(SDL_CONTROLLER_BUTTON_START, true);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().GetPauseKeyDown()) << "start pauses";

    platform.Vibrate(40);
    // Just one entry: the call made before the pad was plugged in was not kept for it.
    EXPECT_EQ(pad.Rumbles(), std::vector<Uint16>{0xC000});

    // South goes down again and the pad disappears without the test sending a button-up, so the
    // release has to come from the removal itself.
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    engine.Tick(1.0 / 60);
    pad.Unplug();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false, true, false}))
        << "a pad unplugged with its button down lets go of the finger";
    EXPECT_FALSE(engine.GetInput().IsPointerDown());
    // Shut down while the listeners and the platform are still alive; at the end of the test the
    // locals go in reverse order, touches before the engine.
    engine.Shutdown();
}

TEST_F(Gamepads, KeysAndAPadsButtonAndTriggerPressTheFingerOnceAndReleaseItWithTheLast) {
    VirtualGamepad pad;  // present before the platform starts
    host::SdlPlatform platform(options);
    host::Engine engine(platform, clock, 1);
    Touches touches(engine.GetInput());
    engine.Tick(1.0 / 60);
    // Only the scancode is filled in, so the platform has to go by key position and not by
    // keysym.sym. SDL_PushEvent copies the event, so the local may go out of scope.
    auto key = [](Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    };
    // Space presses the finger first. Its repeat, the south button and Enter then arrive in one
    // tick, and the finger is let go only with its last holder, so seen stays at one press until
    // the pad releases.
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    engine.Tick(1.0 / 60);
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1);  // the keyboard's own repeat
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().GetSubmitKeyDown()) << "Enter still submits a field";
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    key(SDL_KEYUP, SDL_SCANCODE_RETURN);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, std::vector<bool>{true}) << "the pad still holds the finger";
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false}));

    // The right trigger is the finger past half its travel and until it is nearly let go (a
    // virtual trigger's travel is the whole range, -32768 at rest).
    for (Sint16 value : {Sint16(-16000), Sint16(SDL_JOYSTICK_AXIS_MAX), Sint16(-14000)}) {
        pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
        engine.Tick(1.0 / 60);
    }
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false, true})) << "one pull, one press";
    // South joins while the trigger holds and the trigger then leaves, so the hold passes between
    // two controls with no new press or release.
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    engine.Tick(1.0 / 60);
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().IsPointerDown()) << "south still holds the finger";
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false, true, false}));

    struct Case {
        SDL_Scancode key;
        bool back, pause;
    };
    for (const Case c : {Case{SDL_SCANCODE_ESCAPE, true, false}, Case{SDL_SCANCODE_P, false, true},
                         Case{SDL_SCANCODE_A, false, false}}) {
        key(SDL_KEYDOWN, c.key);
        engine.Tick(1.0 / 60);
        EXPECT_EQ(engine.GetInput().GetBackKeyDown(), c.back) << c.key;
        EXPECT_EQ(engine.GetInput().GetPauseKeyDown(), c.pause) << c.key;
        // The key-up waits in the queue and is handled in the next pass's tick together with the
        // next key-down, so an answer lingering from Escape would fail the P row.
        key(SDL_KEYUP, c.key);
    }
    engine.Shutdown();
}

namespace {

// Two buttons one above the other, counting their clicks.
struct TwoButtons {
    // Registers references to its own counters with the buttons, so it must not be moved and has
    // to outlive their last click.
    explicit TwoButtons(host::Engine& engine) {
        host::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<host::Canvas>();
        canvas.AddComponent<host::CanvasScaler>();
        upper = &Make(engine, canvas, "Upper", 0.6f, upperClicks);
        lower = &Make(engine, canvas, "Lower", 0.3f, lowerClicks);
    }
    static host::Button& Make(host::Engine& engine, host::GameObject& canvas, const char* name,
                              float height, int& clicks) {
        host::GameObject& o = engine.CreateObject(name, &canvas);
        auto& rect = o.AddComponent<host::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, height};
        rect.sizeDelta = {400.0f, 150.0f};
        o.AddComponent<host::Image>();
        auto& button = o.AddComponent<host::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Gives an empty string when no button has the focus, or one that is not of this pair.
    std::string Focused(const host::Engine& engine) const {
        const host::Button* b = host::UiEventSystem::FocusedButton(engine);
        return b == upper ? "upper" : b == lower ? "lower" : "";
    }
    host::Button* upper = nullptr;
    host::Button* lower = nullptr;
    int upperClicks = 0;
    int lowerClicks = 0;
};

}  // namespace

// The pad's D-pad and left stick move the focus, one step per push, and its south button
// clicks the focused button when it comes up, while still being the finger.
TEST_F(Gamepads, TheDpadAndTheStickMoveTheFocusAndTheSouthButtonClicksIt) {
    VirtualGamepad pad;
    host::SdlPlatform platform(options);
    host::Engine engine(platform, clock, 1);
    TwoButtons ui(engine);
    Touches touches(engine.GetInput());
    engine.Tick(1.0 / 60);
    // Press and release get a tick each, since the focused button is clicked when south comes up
    // and not when it goes down.
    auto tap = [&](SDL_GameControllerButton button) {
        pad.Set(button, true);
        engine.Tick(1.0 / 60);
        pad.Set(button, false);
        engine.Tick(1.0 / 60);
    };
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(ui.Focused(engine), "upper") << "the first step shows the focus";
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(ui.Focused(engine), "lower");
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ui.lowerClicks, 1);
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false})) << "still the finger";
    for (Sint16 value : {Sint16(SDL_JOYSTICK_AXIS_MAX), Sint16(SDL_JOYSTICK_AXIS_MIN)}) {
        pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
        engine.Tick(1.0 / 60);
    }
    EXPECT_EQ(ui.lowerClicks, 1) << "the trigger is the finger only";
    EXPECT_EQ(touches.seen, (std::vector<bool>{true, false, true, false}));

    // Negative is up on SDL's vertical axis. The three values stay far from rest, with -20000
    // still about 61% of the travel, so the wobble counts as one push; the return to 0 below
    // readies the next step.
    for (Sint16 value : {Sint16(-30000), Sint16(-32000), Sint16(-20000)}) {
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, value);
        engine.Tick(1.0 / 60);
    }
    EXPECT_EQ(ui.Focused(engine), "upper") << "one push up is one step";
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    engine.Tick(1.0 / 60);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(ui.Focused(engine), "lower") << "back at rest, the next push steps again";
    engine.Shutdown();
}

// The desktop's keys: arrows and Tab move the focus, Enter and Space click what it stands on.
TEST_F(Gamepads, ArrowsTabAndEnterWorkTheFocusFromTheKeyboard) {
    host::SdlPlatform platform(options);
    host::Engine engine(platform, clock, 1);
    TwoButtons ui(engine);
    engine.Tick(1.0 / 60);
    // Shift travels in the event's own mod field, because a pushed event does not change SDL's
    // keyboard state. Each call sends down and up with a tick after each, so no key is held over
    // into the next call.
    auto key = [&](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
            engine.Tick(1.0 / 60);
        }
    };
    // The first Tab only shows the focus on the upper button, the second moves it, and Shift turns
    // the direction round.
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(ui.Focused(engine), "upper");
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(ui.Focused(engine), "lower");
    key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    EXPECT_EQ(ui.Focused(engine), "upper");
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ui.upperClicks, 1);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_SPACE);
    EXPECT_EQ(ui.lowerClicks, 1);
    engine.Shutdown();
}

/*
 * Checks which object the console's tap command presses when a name is held twice or something
 * lies on top. The tests stack canvases by sorting order in a bare engine, tick once, send "tap
 * Yes" through the console, and then read click counters or expect a ConsoleError.
 */
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/TapCommand.h"

namespace {

struct TapFixture : ::testing::Test {
    // Members are built in this order: the engine takes platform and clock, and the console takes
    // all of them plus the output stream, so they must stay declared above it.
    host::ScriptedPlatform platform;
    host::ManualClock clock;
    host::Engine engine{platform, clock};
    std::ostringstream out;
    host::Console console{engine, platform, clock, out};

    TapFixture() { host::TapCommand::Register(console, engine); }

    host::GameObject& Canvas(const std::string& name, int order) {
        host::GameObject& o = engine.CreateObject(name);
        o.AddComponent<host::Canvas>().sortingOrder = order;
        return o;
    }
    host::GameObject& Filling(host::GameObject& parent, const std::string& name) {
        host::GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<host::RectTransform>().Stretch();
        o.AddComponent<host::Image>();
        return o;
    }
    int& Clicks(host::GameObject& object) {
        clicks.push_back(0);
        int* count = &clicks.back();
        object.AddComponent<host::Button>().onClick.AddListener([count] { ++*count; });
        return *count;
    }
    // A deque, because push_back leaves references to its elements valid. The listeners and the
    // tests hold on to counters while more are added, which a growing vector would invalidate.
    std::deque<int> clicks;
};

}  // namespace

TEST_F(TapFixture, ANameHeldTwiceTapsTheOneAPressWouldReach) {
    host::GameObject& below = Canvas("Below", 0);
    int& hidden = Clicks(Filling(below, "Yes"));
    host::GameObject& above = Canvas("Above", 10);
    host::GameObject& page = Filling(above, "Page");
    int& shown = Clicks(Filling(page, "Yes"));
    engine.Tick(1.0 / 60.0);

    console.Execute("tap Yes");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    page.SetActive(false);
    console.Execute("tap Yes");
    EXPECT_EQ(hidden, 1) << "with the page gone the one below is reached";
}

TEST_F(TapFixture, ACoveredObjectIsStillRefused) {
    host::GameObject& below = Canvas("Below", 0);
    Clicks(Filling(below, "Yes"));
    // The cover has an image but no button, and it still blocks the tap.
    Filling(Canvas("Above", 10), "Cover");
    engine.Tick(1.0 / 60.0);
    EXPECT_THROW(console.Execute("tap Yes"), host::ConsoleError);
}

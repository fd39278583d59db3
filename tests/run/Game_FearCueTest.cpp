#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AccessibilitySettings.h"
#include "core/PrefKeys.h"
#include "host/GameObject.h"
#include "host/prefs/Prefs.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_FearCue.h"
#include "tests/support/PlayerWorld.h"

namespace {

constexpr glm::vec4 kCalm{0.9f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kAfraid{0.7f, 0.6f, 1.0f, 1.0f};

// The cue with its aura and ring, over a fear whose value the test sets by hand (no climb runs,
// so the value stays where it is put).
struct CueWorld {
    PlayerWorld p;
    host::GameObject& script = p.world.Spawn("Script");
    Game_Enemy_InnerFear& fear = script.AddComponent<Game_Enemy_InnerFear>();
    Game_BGScroll& scroll = script.AddComponent<Game_BGScroll>();
    Game_FearCue& cue = script.AddComponent<Game_FearCue>();
    host::SpriteRenderer& aura = p.world.Spawn("FearAura").AddComponent<host::SpriteRenderer>();
    host::Image& ring = p.world.Spawn("img_FearCue").AddComponent<host::Image>();

    CueWorld() {
        cue.fear = &fear;
        cue.scroll = &scroll;
        cue.aura = &aura;
        cue.img_FearCue = &ring;
        cue.calmColor = kCalm;
        cue.fearColor = kAfraid;
        scroll.levelState = LevelState::Normal;
        p.world.Frames(1);
    }
    void StrongForm(bool on) {
        p.world.Spawn("Accessibility").AddComponent<AccessibilitySettings>().SetFearCue(on);
    }
    std::size_t Vibrations() { return p.world.platform().vibrations; }
};

}  // namespace

// The cue follows the fear value alone: calm shows nothing, the aura fades in from the first
// bit of fear, draws in and turns towards the fear's colour, and the heartbeat starts at 30 and
// quickens most near the top.
TEST(FearCue, EachFearValueReadsAsItsOwnStrengthSizeColourAndBeat) {
    CueWorld t;
    Game_FearCue& cue = t.cue;
    const struct {
        float fear;
        float strength;
        float beatSeconds;  // 0: none
    } table[] = {
        {0.0f, 0.0f, 0.0f},    {10.0f, 0.1f, 0.0f},  {29.9f, 0.299f, 0.0f}, {30.0f, 0.3f, 1.0f},
        {65.0f, 0.65f, 0.85f}, {90.0f, 0.9f, 0.56f}, {100.0f, 1.0f, 0.4f},  {130.0f, 1.0f, 0.4f},
    };
    Game_FearCue::Look before;
    for (const auto& row : table) {
        SCOPED_TRACE(row.fear);
        const Game_FearCue::Look look = cue.LookAt(row.fear, false);
        EXPECT_NEAR(look.strength, row.strength, 1e-3f);
        EXPECT_NEAR(look.beatSeconds, row.beatSeconds, 0.01f);
        EXPECT_GE(look.alpha, before.alpha);
        EXPECT_LE(look.diameter, before.diameter);
        EXPECT_GE(cue.LookAt(row.fear, true).alpha, look.alpha) << "the strong form is stronger";
        before = look;
    }
    EXPECT_EQ(cue.LookAt(0.0f, false).alpha, 0.0f);
    EXPECT_GT(cue.LookAt(10.0f, false).alpha, 0.15f) << "visible from the first bit of fear";
    EXPECT_EQ(cue.LookAt(0.0f, false).color, kCalm);
    EXPECT_EQ(cue.LookAt(100.0f, false).color, kAfraid);
    EXPECT_EQ(cue.LookAt(100.0f, false).alpha, Game_FearCue::kPeakAlpha);
    EXPECT_EQ(cue.LookAt(100.0f, false).diameter, Game_FearCue::kTightDiameter);
}

// By default the aura shows whenever there is fear in normal play; the choice adds the ring
// and the felt beat, which the vibration switch still silences; less motion holds the size.
TEST(FearCue, TheChoiceGivesTheStrongFormAndTheSwitchesAreHeard) {
    const struct {
        const char* name;
        bool strong;
        bool vibration;
        bool lessMotion;
    } cases[] = {
        {"default", false, true, false},
        {"strong", true, true, false},
        {"strong without vibration", true, false, false},
        {"less motion", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CueWorld t;
        t.StrongForm(c.strong);
        host::Prefs::SetInt(PrefKeys::VIBRATION_STATUS, c.vibration ? 1 : 0);
        host::Prefs::SetInt(PrefKeys::ACCESS_LESS_MOTION, c.lessMotion ? 1 : 0);
        t.fear.fearMilestone = 100.0f;  // a beat every 0.4 s
        std::vector<float> sizes;
        for (int frame = 0; frame < 120; ++frame) {
            t.p.world.Frames(1);
            sizes.push_back(t.aura.size.x);
        }
        EXPECT_TRUE(t.aura.gameObject().ActiveSelf());
        EXPECT_EQ(t.cue.Beats(), 5) << "at once, then every 0.4 s for 2 s";
        EXPECT_EQ(t.ring.gameObject().ActiveSelf(), c.strong);
        EXPECT_EQ(t.Vibrations(), c.strong && c.vibration ? 5u : 0u);
        const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
        t.fear.fearMilestone = 20.0f;  // below the heartbeat, where the aura stands wider
        t.p.world.Frames(30);
        if (c.lessMotion) {
            EXPECT_EQ(*smallest, *largest) << "no throb";
            EXPECT_EQ(t.aura.size.x, *smallest) << "no drawing in";
        } else {
            EXPECT_GT(*largest, *smallest * 1.05f) << "each beat throbs";
            EXPECT_GT(t.aura.size.x, *largest);
        }
    }
}

TEST(FearCue, NothingShowsOrBeatsWhenCalmOrOutsideNormalPlay) {
    CueWorld t;
    t.StrongForm(true);
    for (const LevelState state :
         {LevelState::Normal, LevelState::Bonus, LevelState::Dead, LevelState::Transition}) {
        t.scroll.levelState = state;
        t.fear.fearMilestone = state == LevelState::Normal ? 0.0f : 80.0f;
        t.p.world.Frames(30);
        EXPECT_FALSE(t.aura.gameObject().ActiveSelf());
        EXPECT_FALSE(t.ring.gameObject().ActiveSelf());
    }
    EXPECT_EQ(t.cue.Beats(), 0);
}

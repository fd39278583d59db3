/*
 * Builds nights from fixed seeds and judges what is drawn in two ways. The room cases compare
 * rectangles in world units: hazards and coins against the floor measured from each room's frame
 * picture, and the child's feet against each hazard. The weather case compares pixels of two
 * offscreen frames, with the same floors projected onto them. Both kinds rely on a night that has
 * run past its loading, so the rooms and the controller exist before anything is measured.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/SceneManager.h"
#include "host/render/Camera.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Room.h"
#include "run/Game_SceneController.h"
#include "run/Game_StarCoin.h"
#include "run/Game_Trap.h"
#include "run/RoomTemplateBuilder.h"

namespace {

// Scales both the offscreen frame and the floors projected onto it; the two must use the same
// factor or pixels would be matched to the wrong places.
constexpr float kDrawScale = 0.25f;

// An axis-aligned rectangle, in world units or in frame pixels depending on who built it; the two
// must not be mixed.
struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // The small tolerance absorbs float rounding, so a picture lying flush with the floor's edge
    // still counts as inside.
    bool Holds(const Area& other) const {
        return other.min.x >= min.x - 1e-4f && other.min.y >= min.y - 1e-4f &&
               other.max.x <= max.x + 1e-4f && other.max.y <= max.y + 1e-4f;
    }
    bool Holds(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << "(" << a.min.x << ", " << a.min.y << ")-(" << a.max.x << ", " << a.max.y << ")";
}

// Where a picture lies in the plane of the rooms, from its size and its pivot.
Area Drawn(const host::SpriteRenderer& renderer) {
    const host::Picture* picture = ArtCatalogue::Library().Get(renderer.sprite);
    // A width of zero means the renderer sets no size of its own, so the picture's natural size is
    // used.
    const glm::vec2 size = renderer.size.x > 0.0f ? renderer.size : picture->WorldSize();
    // The pivot is a fraction of the size: a 2 by 1 picture at (3, 4) with pivot (0.5, 0) covers
    // (2, 4) to (4, 5). Rotation and scale are not considered.
    const glm::vec2 min = glm::vec2(renderer.transform().Position()) - size * picture->pivot;
    return {min, min + size};
}

// A room's floor: its whole width, and its height less half an end wall at each end.
Area Floor(const Game_Room& room) {
    // The first sprite renderer found under the room is taken as its frame, so another picture
    // found ahead of it would change the measured floor.
    const auto* frame = room.gameObject().GetComponentInChildren<host::SpriteRenderer>(true);
    glm::vec2 half = frame->size * 0.5f;
    half.y -= RoomTemplateBuilder::kWallThickness * 0.5f;
    const glm::vec2 centre(room.transform().Position());
    return {centre - half, centre + half};
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Clamping keeps the nearest point on the segment: for a (0, 0), b (4, 0) and p (6, 0), t is
    // 1.5, becomes 1, and the distance is 2. The ends must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(a + ab * t - p);
}

float DistanceToPath(glm::vec2 p, const Game_Room& room) {
    // With fewer than two waypoints this value is returned, so a closeness check fails instead of
    // passing on a missing path.
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < room.waypoints.size(); ++i)
        nearest =
            std::min(nearest, DistanceToSegment(p, glm::vec2(room.waypoints[i]->Position()),
                                                glm::vec2(room.waypoints[i + 1]->Position())));
    return nearest;
}

// A hard night of five rooms, every trap slot filled, drawn from the given seed.
struct DrawnNight {
    explicit DrawnNight(std::uint64_t seed) {
        GameManager::instance->level = 11;
        // Subscribed before the first frames run, so the room count and the seed are in place when
        // the scene loads. The handler keeps this object's address, so the night must stay where
        // it was built.
        game.engine().Scenes().sceneLoaded.Subscribe([this, seed](const host::SceneInfo&) {
            if (Game_SceneController* controller = Controller()) {
                controller->hardRooms = 5;
                game.engine().GetRandom().Seed(seed);
            }
        });
        game.Run("wait 3.2");
        // Stays null if no controller was found, so tests assert it before using the rooms.
        scene = Controller();
    }

    Game_SceneController* Controller() {
        host::GameObject* script = game.engine().FindWithTag("Script");
        return script ? script->GetComponent<Game_SceneController>() : nullptr;
    }
    Game_Room& Room(std::size_t i) { return *scene->allRooms.at(i)->GetComponent<Game_Room>(); }
    // How far above the child's drawn feet (where its picture stands) it touches things.
    float ContactAboveFeet() {
        host::GameObject& child = *game.engine().FindWithTag("Player");
        const auto* picture = child.GetComponentInChildren<host::SpriteRenderer>();
        // Both heights are offsets within the child, so the result does not depend on where it
        // stands.
        return child.GetComponent<host::SphereCollider>()->center.y -
               picture->transform().localPosition.y;
    }

    Scenario game{"Game", {2026, 12, 22, 20, 0, 0}, {"setpref FIRST_TIME int 0"}};
    Game_SceneController* scene = nullptr;
};

// The trap slot showing one kind of trap, whatever the night drew for it.
host::GameObject& Show(Game_Trap& trap, TrapType kind) {
    // Whatever the night started is stopped and both looks are hidden first, so the kind spawned
    // next is the only one left showing.
    trap.StopTraps();
    trap.trap_Spike->SetActive(false);
    trap.trap_Web->SetActive(false);
    trap.currentTrap = kind;
    trap.SpawnTrap();
    // Any kind other than Spike is shown by the web object, which is how Mud is judged here.
    return kind == TrapType::Spike ? *trap.trap_Spike : *trap.trap_Web;
}

class DrawnRooms : public ::testing::TestWithParam<std::uint64_t> {};

// Every slot in both of its looks: each hazard lies on its room's floor, and the child's feet
// are on it at the moment its body touches the hazard's volume.
TEST_P(DrawnRooms, HazardsAndCoinsLieOnTheFloorOfTheirRoomWhereTheChildWalks) {
    DrawnNight night(GetParam());
    ASSERT_NE(night.scene, nullptr);
    ASSERT_EQ(night.scene->allRooms.size(), 5u);
    const float contact = night.ContactAboveFeet();
    int hazards = 0, coins = 0;
    for (std::size_t r = 0; r < night.scene->allRooms.size(); ++r) {
        Game_Room& room = night.Room(r);
        const Area floor = Floor(room);
        const std::string where = room.gameObject().name;
        for (host::GameObject* slot : room.traps) {
            slot->SetActive(true);
            auto& trap = *slot->GetComponent<Game_Trap>();
            for (TrapType kind : {TrapType::Spike, TrapType::Mud}) {
                host::GameObject& shown = Show(trap, kind);
                const Area drawn = Drawn(*shown.GetComponent<host::SpriteRenderer>());
                const auto* volume = shown.GetComponentInChildren<host::Collider>(true);
                // Puts the child's contact point at the volume's centre and drops to its feet: a
                // centre at height 2.0 with a contact of 0.8 gives feet at 1.2.
                const glm::vec2 feet =
                    glm::vec2(volume->WorldBounds().Center()) - glm::vec2(0.0f, contact);
                EXPECT_TRUE(floor.Holds(drawn)) << where << " " << shown.name << " " << drawn;
                EXPECT_TRUE(drawn.Holds(feet)) << where << " " << shown.name << " " << drawn;
                ++hazards;
            }
        }
        // Coins are looked up by number from 0 and the loop ends at the first missing one, so the
        // numbering must have no gaps.
        for (std::size_t i = 0; host::GameObject* coin = room.gameObject().FindDescendant(
                                    "StarCoin_" + std::to_string(i));
             ++i) {
            const Area drawn = Drawn(*coin->GetComponent<Game_StarCoin>()->sprite);
            EXPECT_TRUE(floor.Holds(drawn)) << where << " " << coin->name << " " << drawn;
            EXPECT_LT(DistanceToPath(glm::vec2(coin->transform.Position()), room), 0.05f)
                << where << " " << coin->name;
            ++coins;
        }
    }
    // Guards against passing with nothing to check; each slot counts twice, so 20 hazards need at
    // least ten slots.
    EXPECT_GE(hazards, 20);
    EXPECT_GE(coins, 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnRooms, ::testing::Values(1u, 7u, 12u));

// The frame drawn now, one 32-bit pixel after another.
std::vector<Uint32> Pixels(Scenario& game, int& width) {
    const SDL_Surface* frame = game.platform().DrawOffscreen(kDrawScale);
    std::vector<Uint32> pixels;
    width = frame ? frame->w : 0;
    for (int y = 0; frame && y < frame->h; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than the width times four.
        // Copying them out keeps the first frame comparable after a second is drawn.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                          y * frame->pitch);
        pixels.insert(pixels.end(), row, row + frame->w);
    }
    return pixels;
}

// A room's floor on the drawn frame, a pixel in from its edges.
Area OnFrame(const host::Camera& camera, const Area& floor, glm::vec2 screen) {
    const glm::vec3 a = camera.WorldToScreenPoint({floor.min, 0.0f}, screen);
    const glm::vec3 b = camera.WorldToScreenPoint({floor.max, 0.0f}, screen);
    // The corners are sorted because projection may flip an axis: (100, 800) and (500, 400) become
    // (26, 101) to (124, 199) after scaling and the inset.
    const glm::vec2 low = glm::min(glm::vec2(a), glm::vec2(b)) * kDrawScale + 1.0f;
    const glm::vec2 high = glm::max(glm::vec2(a), glm::vec2(b)) * kDrawScale - 1.0f;
    return {low, high};
}

// Each weather in turn, drawn and then taken away in the same frame: nothing changes over a
// room's floor, and something does around the building.
TEST(DrawnWeather, FallsOnlyOutsideTheRooms) {
    DrawnNight night(3);
    ASSERT_NE(night.scene, nullptr);
    const host::Camera& camera = *host::Camera::Main(night.game.engine());
    const glm::vec2 screen(night.game.engine().GetPlatform().ScreenSize());
    std::vector<Area> floors;
    for (std::size_t r = 0; r < night.scene->allRooms.size(); ++r)
        floors.push_back(OnFrame(camera, Floor(night.Room(r)), screen));
    // All weathers go off first, so each one is judged alone.
    for (host::ParticleSystem* weather : night.scene->particle_weather)
        weather->gameObject().SetActive(false);
    ASSERT_EQ(night.scene->particle_weather.size(), 3u);
    for (host::ParticleSystem* weather : night.scene->particle_weather) {
        weather->gameObject().SetActive(true);
        weather->Play();
        int width = 0;
        const std::vector<Uint32> with = Pixels(night.game, width);
        weather->gameObject().SetActive(false);
        // The game does not run between the two drawings, so only the weather differs; a step
        // between them could move other things and count as a change indoors.
        const std::vector<Uint32> without = Pixels(night.game, width);
        // No frame gives an empty list, which would otherwise compare as equal.
        ASSERT_FALSE(with.empty());
        ASSERT_EQ(with.size(), without.size());
        int indoors = 0, outdoors = 0;
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] == without[i])
                continue;
            // Turns the index into the pixel's centre: index 145 in a frame 100 wide is (45.5,
            // 1.5).
            const glm::vec2 p(static_cast<float>(i % width) + 0.5f,
                              static_cast<float>(i / width) + 0.5f);
            const bool inside = std::any_of(floors.begin(), floors.end(),
                                            [p](const Area& f) { return f.Holds(p); });
            ++(inside ? indoors : outdoors);
        }
        EXPECT_EQ(indoors, 0) << weather->gameObject().name;
        // Without this, a weather that drew nothing at all would pass the indoor check.
        EXPECT_GT(outdoors, 0) << weather->gameObject().name << " shows around the building";
    }
}

}  // namespace

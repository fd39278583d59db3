/*
 * Loads the room files from the source tree's assets folder and measures each layout against
 * limits on its path, walking time, enemies, traps, items and coins. Small geometry helpers turn
 * waypoints into distances and a path length, which CheckPlayable compares with its bounds.
 * Further tests check the order of lessons in the tutorial room and run the folder loader over the
 * same files, expecting no errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "run/Game_BGScroll.h"
#include "run/RoomTemplateLoader.h"

// The room files the game ships, held to what a playable room needs.
namespace {
namespace fs = std::filesystem;

fs::path RoomsFolder() {
    return fs::path(UMBRA_SOURCE_DIR) / "assets" / "rooms";
}

// Projects p onto the line through a and b and clamps to the segment's ends. With a = (0, 0) and b
// = (4, 0), p = (1, 1) gives t = 4/16 = 0.25 and distance 1, while p = (6, 0) gives t = 1.5,
// clamped to 1, and distance 2. The two ends must differ, because their squared distance is the
// divisor.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

float DistanceToPath(glm::vec2 p, const std::vector<glm::vec2>& path) {
    // A path of fewer than two points has no segment and returns this huge value, so the "close to
    // the path" checks fail instead of passing by accident.
    float nearest = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, path[i - 1], path[i]));
    return nearest;
}

// Needs at least one waypoint. For a room 18 high with points (0, -8) and (0, 8), the path is 16
// long and the step to the next room's first point at (0, 10) adds 2, which makes 18.
float PathLength(const RoomTemplate& room) {
    float length = 0;
    for (std::size_t i = 1; i < room.waypoints.size(); ++i)
        length += glm::distance(room.waypoints[i - 1], room.waypoints[i]);
    // The step across into the next room, from this room's last point to its first.
    const glm::vec2 nextFirst = room.waypoints.front() + glm::vec2(0.0f, room.size.y);
    return length + glm::distance(room.waypoints.back(), nextFirst);
}

std::vector<fs::path> RoomFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(RoomsFolder())) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps runs and failure output comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// Uses EXPECT checks throughout, so one run lists all the faults of a room. The tutorial flag
// relaxes only the number of kinds an item spot offers.
void CheckPlayable(const RoomTemplate& room, bool tutorial) {
    SCOPED_TRACE(room.name);
    EXPECT_GE(room.waypoints.size(), 5u);
    EXPECT_LE(room.waypoints.size(), 8u);
    for (std::size_t i = 1; i < room.waypoints.size(); ++i)
        EXPECT_GT(room.waypoints[i].y, room.waypoints[i - 1].y) << "the path winds upward";
    EXPECT_GT(glm::distance(room.playerStart, room.waypoints.front()), 0.1f);
    // For a room 18 high the first waypoint must lie below y = -7.5 and the last above y = 7.5.
    EXPECT_LT(room.waypoints.front().y, -room.size.y * 0.5f + 1.5f) << "enters at the bottom";
    EXPECT_GT(room.waypoints.back().y, room.size.y * 0.5f - 1.5f) << "leaves at the top";
    const float seconds = PathLength(room) / Game_BGScroll::kWalkSpeed;
    EXPECT_GE(seconds, 10.0f);
    EXPECT_LE(seconds, 20.0f);

    EXPECT_GE(room.easyEnemies.size(), 2u);
    EXPECT_LE(room.easyEnemies.size(), 3u);
    EXPECT_GE(room.hardEnemies.size(), 1u);
    EXPECT_LE(room.hardEnemies.size(), 2u);
    // Points at both lists in turn, so easy and hard patrols meet the same length rule without
    // being copied.
    for (const auto* patrols : {&room.easyEnemies, &room.hardEnemies}) {
        for (const auto& patrol : *patrols)
            EXPECT_GT(glm::distance(patrol.from, patrol.to), 2.0f) << "a patrol that walks";
    }
    EXPECT_GE(room.traps.size(), 2u);
    EXPECT_LE(room.traps.size(), 3u);
    for (const auto& trap : room.traps)
        EXPECT_LT(DistanceToPath(trap.at, room.waypoints), 0.3f) << "a trap on the way";
    EXPECT_EQ(room.items.size(), 2u);
    for (const auto& spot : room.items) {
        EXPECT_LT(DistanceToPath(spot.at, room.waypoints), 0.3f) << "an item the child passes";
        if (!tutorial) {
            EXPECT_EQ(spot.kinds.size(), 4u) << "every spot offers the four kinds";
        }
    }
    EXPECT_GE(room.grass.size(), 3u);
    EXPECT_GE(room.coins.size(), 4u);
    for (glm::vec2 coin : room.coins)
        EXPECT_LT(DistanceToPath(coin, room.waypoints), 0.25f) << "coins lie along the path";
}
}  // namespace

TEST(RoomTemplateContent, EveryShippedRoomLoadsAndIsPlayable) {
    std::set<std::string> names;
    int normal = 0;
    bool tutorialSeen = false;
    for (const fs::path& file : RoomFiles()) {
        SCOPED_TRACE(file.filename().string());
        const RoomTemplate room = RoomTemplateLoader::LoadFile(file);
        // The tutorial is recognised by its file name, not by anything inside the file.
        const bool tutorial = file.filename() == RoomTemplateLoader::kTutorialFile;
        // The second part of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(room.name).second) << "room names are unique";
        CheckPlayable(room, tutorial);
        if (tutorial) {
            tutorialSeen = true;
            EXPECT_FALSE(room.tutorialMarkers.empty());
        } else {
            ++normal;
        }
    }
    EXPECT_GE(normal, 5);
    EXPECT_TRUE(tutorialSeen);
}

// The child climbs, so a lower y is reached earlier: the first item must lie below the marker and
// the second above it. The order of items in the file matters too, as they are read by index.
TEST(RoomTemplateContent, TutorialTeachesTheJarBeforeTheMarkerAndTheFlowerAfterIt) {
    const RoomTemplate room = RoomTemplateLoader::LoadFile(RoomsFolder() / "tutorial.json");
    ASSERT_EQ(room.items.size(), 2u);
    ASSERT_EQ(room.tutorialMarkers.size(), 1u);
    EXPECT_EQ(room.items[0].kinds, std::vector<ItemType>{ItemType::JarOfStars});
    EXPECT_EQ(room.items[1].kinds, std::vector<ItemType>{ItemType::Flower});
    EXPECT_LT(room.items[0].at.y, room.tutorialMarkers[0].y);
    EXPECT_GT(room.items[1].at.y, room.tutorialMarkers[0].y);
    // A set drops repeats, so several traps of one type still count as one kind.
    std::set<TrapType> kinds;
    for (const auto& trap : room.traps)
        kinds.insert(trap.type);
    EXPECT_EQ(kinds.size(), 2u) << "the tutorial shows both traps";
}

TEST(RoomTemplateContent, TheGameLoadsEveryShippedRoom) {
    const auto loaded = RoomTemplateLoader::LoadFolder(RoomsFolder(), RoomTemplateBuilder{});
    // The streamed message is evaluated only when the check fails, so front() is read only when
    // there is an error to show.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    // The tutorial file is kept in its own field and not among the rooms, hence one less than the
    // number of files.
    EXPECT_EQ(loaded.rooms.size(), RoomFiles().size() - 1);
    EXPECT_EQ(loaded.tutorial.name, "Room_Tutorial");
}

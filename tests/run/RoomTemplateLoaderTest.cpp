/*
 * Follows a room from JSON to game objects: the parser turns a document into a RoomTemplate or
 * throws an error naming file and field, the loader does this for a folder and falls back where
 * files fail, and the builder makes a prefab that the engine instantiates. GoodRoom supplies the
 * valid document that most tests start from, changed in one place where a fault is wanted. Loader
 * tests write such documents into a scratch folder that lives as long as the test's Folder object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "RoomFixture.h"
#include "host/Collider.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Enemy.h"
#include "run/Game_Items.h"
#include "run/Game_StarCoin.h"
#include "run/Game_Trap.h"
#include "run/RoomTemplateError.h"
#include "run/RoomTemplateLoader.h"
#include "run/RoomTemplateParser.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// Parses a new document on each call, so a test may damage its copy freely. The room spans x from
// -5 to 5 and y from -9 to 9. Some optional fields are given once and left out once, such as
// "flipped" and the trap "type", so that the defaults are covered as well.
json GoodRoom() {
    return json::parse(R"({
        "name": "Room_Good", "size": [10, 18], "backdrop": "backdrop_room_0", "backdropTiles": 2,
        "playerStart": [0, -8.8],
        "waypoints": [[0, -8], [-3, -4], [3, 0], [-3, 4], [0, 8.5]],
        "startDoor": [0, -8.3], "endDoor": [0, 8.3],
        "easyEnemies": [{"from": [-4, -2], "to": [4, -2], "flipped": true}],
        "hardEnemies": [{"from": [4, 2], "to": [-4, 2]}],
        "traps": [{"at": [0, -2]}, {"at": [0, 2], "type": "Mud"}],
        "items": [{"at": [-3, -4], "kinds": ["OilLamp", "TeddyBear", "Flower", "JarOfStars"]}],
        "grass": [[4, -7]],
        "coins": [[-1.5, -6]],
        "tutorialMarkers": [[0, 6]]
    })");
}

// A scratch folder of room files, removed afterwards.
struct Folder {
    // The test's name keeps the folders of different tests apart. current_test_info() is null
    // outside a running test, so a Folder must be made inside one.
    fs::path path =
        fs::temp_directory_path() /
        ("umbra-rooms-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    // Replaces a file of the same name. The temporary stream closes at the end of the statement,
    // so the text is on disk before a loader reads it.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
    }
};
}  // namespace

TEST(RoomTemplateParser, ReadsEverySlotOfAGoodRoom) {
    const RoomTemplate room = RoomTemplateParser::FromDocument(GoodRoom(), "good.json");
    EXPECT_EQ(room.name, "Room_Good");
    EXPECT_EQ(room.waypoints.size(), 5u);
    ASSERT_EQ(room.easyEnemies.size(), 1u);
    EXPECT_TRUE(room.easyEnemies[0].flipped);
    // The hard enemy has no "flipped" in the document, so this checks the default; the first
    // trap's missing type likewise reads as Spike.
    EXPECT_FALSE(room.hardEnemies[0].flipped);
    EXPECT_EQ(room.traps[0].type, TrapType::Spike);
    EXPECT_EQ(room.traps[1].type, TrapType::Mud);
    EXPECT_EQ(room.items[0].kinds, (std::vector<ItemType>{ItemType::OilLamp, ItemType::TeddyBear,
                                                          ItemType::Flower, ItemType::JarOfStars}));
    EXPECT_EQ(room.tutorialMarkers.size(), 1u);
}

TEST(RoomTemplateParser, NamesTheFileAndTheFieldAtFault) {
    // One way to spoil a good room: a label for failure output, the edit made to the document in
    // place, and the field path the error must report.
    struct Case {
        std::string what;
        std::function<void(json&)> breakIt;
        std::string field;
    };
    // Each entry spoils one thing, so the reported path can only come from that edit. Paths join
    // members with dots and count list entries from zero, as in "items[0].kinds[1]". An unknown
    // field is a fault too, which is how a misspelt slot name gets noticed instead of being
    // skipped.
    const std::vector<Case> cases{
        {"missing name", [](json& j) { j.erase("name"); }, "name"},
        {"size not positive",
         [](json& j) {
             // The width stays valid; a height of zero alone is enough to be refused.
             j["size"] = {10, 0};
         },
         "size"},
        {"size of three",
         [](json& j) {
             j["size"] = {10, 18, 1};
         },
         "size"},
        {"backdrop empty", [](json& j) { j["backdrop"] = ""; }, "backdrop"},
        {"no backdrop tiles", [](json& j) { j["backdropTiles"] = 0; }, "backdropTiles"},
        {"half a tile", [](json& j) { j["backdropTiles"] = 1.5; }, "backdropTiles"},
        {"no waypoints", [](json& j) { j.erase("waypoints"); }, "waypoints"},
        {"one waypoint",
         [](json& j) {
             // A path needs at least two points. The list as a whole is blamed here, not one of
             // its entries.
             j["waypoints"] = {{0, 0}};
         },
         "waypoints"},
        {"waypoint as text", [](json& j) { j["waypoints"][2][1] = "up"; }, "waypoints[2][1]"},
        {"waypoint outside",
         [](json& j) {
             // With a height of 18 the room ends at y = 9, so 9.5 lies outside. The error names
             // the point, whereas a coordinate of the wrong type is named down to its own index.
             j["waypoints"][1] = {0, 9.5};
         },
         "waypoints[1]"},
        {"start outside",
         [](json& j) {
             // Half the width is 5, so x = -6 is beyond the left edge.
             j["playerStart"] = {-6, 0};
         },
         "playerStart"},
        {"unknown field", [](json& j) { j["easyEnemeis"] = json::array(); }, "easyEnemeis"},
        {"enemy without end", [](json& j) { j["easyEnemies"][0].erase("to"); },
         "easyEnemies[0].to"},
        {"flipped as number", [](json& j) { j["hardEnemies"][0]["flipped"] = 1; },
         "hardEnemies[0].flipped"},
        {"unknown slot field", [](json& j) { j["hardEnemies"][0]["speed"] = 2; },
         "hardEnemies[0].speed"},
        {"trap type", [](json& j) { j["traps"][1]["type"] = "Web"; }, "traps[1].type"},
        {"item kind", [](json& j) { j["items"][0]["kinds"][1] = "Teddy"; }, "items[0].kinds[1]"},
        {"item spot without kinds", [](json& j) { j["items"][0].erase("kinds"); },
         "items[0].kinds"},
        {"trap without place", [](json& j) { j["traps"][0].erase("at"); }, "traps[0].at"},
        {"item kind twice", [](json& j) { j["items"][0]["kinds"][1] = "OilLamp"; },
         "items[0].kinds[1]"},
        {"no item kinds", [](json& j) { j["items"][0]["kinds"] = json::array(); },
         "items[0].kinds"},
        {"coins not a list", [](json& j) { j["coins"] = 3; }, "coins"},
        {"grass outside",
         [](json& j) {
             // Only x is out of range, 5.5 against a half width of 5; slots are held to the same
             // bounds as waypoints.
             j["grass"][0] = {5.5, 0};
         },
         "grass[0]"},
    };
    for (const Case& c : cases) {
        // A new document for each case, so that one edit cannot hide or cause the next error.
        json document = GoodRoom();
        c.breakIt(document);
        // Caught by hand because the error's file and field are checked afterwards; reaching
        // ADD_FAILURE means the parser accepted the broken room.
        try {
            RoomTemplateParser::FromDocument(document, "rooms/broken.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RoomTemplateError& e) {
            EXPECT_EQ(e.File(), "rooms/broken.json") << c.what;
            EXPECT_EQ(e.Field(), c.field) << c.what << ": " << e.what();
            // The message text must carry both parts as well, since the folder loader reports its
            // errors as plain strings.
            EXPECT_NE(std::string(e.what()).find("rooms/broken.json"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos);
        }
    }
}

TEST(RoomTemplateParser, RejectsTextThatIsNotJsonOrNotAnObject) {
    // The first text breaks off halfway and the second is well-formed JSON with a list at the top.
    // Both must surface as RoomTemplateError; the JSON library's own exception would escape the
    // handler below and fail the test.
    for (const std::string text : {"{\"name\": ", "[1, 2]", ""}) {
        try {
            RoomTemplateParser::Parse(text, "odd.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const RoomTemplateError& e) {
            EXPECT_EQ(e.File(), "odd.json");
            EXPECT_EQ(e.Field(), "");
        }
    }
}

TEST(RoomTemplateLoader, LeavesBrokenFilesOutAndKeepsTheRest) {
    Folder folder;
    folder.Write("a.json", GoodRoom().dump());
    json broken = GoodRoom();
    // One unknown item kind is enough to leave the whole file out, not just that item spot.
    broken["items"][0]["kinds"][0] = "Lamp";
    folder.Write("b.json", broken.dump());
    json other = GoodRoom();
    // A different name lets the checks below tell which file each loaded room came from.
    other["name"] = "Room_Other";
    folder.Write("c.json", other.dump());
    // Without the .json extension the file yields neither a room nor an error.
    folder.Write("notes.txt", "not a room");
    folder.Write(RoomTemplateLoader::kTutorialFile, GoodRoom().dump());

    const auto loaded = RoomTemplateLoader::LoadFolder(folder.path, RoomTemplateBuilder{});
    // Five files give two rooms: b.json is broken, notes.txt is passed over and the tutorial goes
    // into its own field. Stopping here on a wrong count keeps the indexing below within bounds.
    ASSERT_EQ(loaded.rooms.size(), 2u);
    EXPECT_EQ(loaded.rooms[0].name, "Room_Good");
    EXPECT_EQ(loaded.rooms[1].name, "Room_Other");
    EXPECT_TRUE(static_cast<bool>(loaded.tutorial));
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("b.json"), std::string::npos);
    EXPECT_NE(loaded.errors[0].find("items[0].kinds[0]"), std::string::npos);
}

TEST(RoomTemplateLoader, FallsBackToABuiltInRoomAndTheFirstRoomForTheTutorial) {
    Folder folder;
    // Neither file is usable: this one is not JSON and the tutorial is a list. That accounts for
    // the two errors, and with no room left the built-in one stands in for both uses.
    folder.Write("a.json", "{ broken");
    folder.Write(RoomTemplateLoader::kTutorialFile, "[]");
    const auto loaded = RoomTemplateLoader::LoadFolder(folder.path, RoomTemplateBuilder{});
    ASSERT_EQ(loaded.rooms.size(), 1u);
    EXPECT_EQ(loaded.rooms[0].name, RoomTemplateLoader::BuiltInRoom().name);
    EXPECT_EQ(loaded.tutorial.name, loaded.rooms[0].name);
    EXPECT_EQ(loaded.errors.size(), 2u);

    // This subfolder was never created. Loading must still return a room to play and report the
    // problem rather than throw.
    const auto missing =
        RoomTemplateLoader::LoadFolder(folder.path / "absent", RoomTemplateBuilder{});
    EXPECT_EQ(missing.rooms.size(), 1u);
    EXPECT_FALSE(missing.errors.empty());
}

// Writes the built-in room back out as a document and parses it, so it has to obey the same rules
// as a room from a file. The check reaches the fields copied below.
TEST(RoomTemplateLoader, BuiltInRoomPassesTheSchema) {
    const RoomTemplate room = RoomTemplateLoader::BuiltInRoom();
    // The library reads a list of pairs that each begin with a string as an object, while a pair
    // of numbers stays an array, so "size" comes out as [width, height].
    json document{{"name", room.name},
                  {"size", {room.size.x, room.size.y}},
                  {"backdrop", room.backdrop},
                  {"backdropTiles", room.backdropTiles},
                  {"playerStart", {room.playerStart.x, room.playerStart.y}},
                  {"startDoor", {room.startDoor.x, room.startDoor.y}},
                  {"endDoor", {room.endDoor.x, room.endDoor.y}},
                  {"waypoints", json::array()},
                  {"coins", json::array()}};
    // Pushing two numbers in braces appends one [x, y] entry, which is the form the parser expects
    // for a point.
    for (glm::vec2 p : room.waypoints)
        document["waypoints"].push_back({p.x, p.y});
    for (glm::vec2 p : room.coins)
        document["coins"].push_back({p.x, p.y});
    EXPECT_NO_THROW(RoomTemplateParser::FromDocument(document, "built-in"));
}

TEST(RoomTemplateBuilder, BuildsTheRoomTreeWiredIntoItsRoom) {
    RoomWorld rooms;
    const RoomTemplate layout = RoomTemplateParser::FromDocument(GoodRoom(), "good.json");
    // Build only returns a prefab; the objects looked at below exist once the engine has
    // instantiated it.
    host::GameObject& root = rooms.engine().Instantiate(rooms.builder.Build(layout));
    Game_Room& room = *root.GetComponent<Game_Room>();

    EXPECT_EQ(root.tag, RunTags::kRoom);
    auto* volume = root.GetComponent<host::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->size.y, 18.0f);
    // The search returns the first renderer it meets, so the one spanning the room has to come
    // before the backdrop tiles, which are only 9 high.
    const auto* frame = root.GetComponentInChildren<host::SpriteRenderer>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size, glm::vec2(10.0f, 18.0f)) << "the first renderer spans the room";
    // Two tiles share the height of 18, so each is 9 high. The room is centred on its origin,
    // which puts the tile centres at -9 + 4.5 = -4.5 and at 4.5.
    const auto* lower = root.FindDescendant("Backdrop_0")->GetComponent<host::SpriteRenderer>();
    const auto* upper = root.FindDescendant("Backdrop_1")->GetComponent<host::SpriteRenderer>();
    EXPECT_EQ(lower->sprite, "backdrop_room_0");
    EXPECT_EQ(upper->size, glm::vec2(10.0f, 9.0f));
    EXPECT_FLOAT_EQ(lower->transform().localPosition.y, -4.5f);
    EXPECT_FLOAT_EQ(upper->transform().localPosition.y, 4.5f);

    ASSERT_EQ(room.waypoints.size(), 5u);
    EXPECT_EQ(room.waypoints[2]->localPosition, glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NE(root.FindDescendant("PlayerStart"), nullptr);
    EXPECT_FALSE(room.startDoor->ActiveSelf());
    EXPECT_FALSE(room.endDoor->ActiveSelf());

    ASSERT_EQ(room.enemy_Easy.size(), 1u);
    ASSERT_EQ(room.enemy_Hard.size(), 1u);
    const Game_Enemy& easy = *room.enemy_Easy[0]->GetComponent<Game_Enemy>();
    EXPECT_EQ(easy.myType, EnemyType::Easy);
    EXPECT_TRUE(easy.flipped);
    EXPECT_EQ(easy.endpoint->transform.localPosition, glm::vec3(4.0f, -2.0f, 0.0f));
    EXPECT_NE(easy.endpoint->Parent(), room.enemy_Easy[0]) << "the end point must not walk along";
    EXPECT_EQ(room.enemy_Hard[0]->GetComponent<Game_Enemy>()->myType, EnemyType::Hard);
    // The tag sits on the enemy's first child and not on the enemy's root; traps, items and coins
    // follow the same pattern below.
    EXPECT_EQ(room.enemy_Easy[0]->GetChild(0).tag, "Enemy");
    EXPECT_FALSE(room.enemy_Easy[0]->ActiveSelf());

    ASSERT_EQ(room.traps.size(), 2u);
    // This trap holds both a mud and a spike object, with currentTrap telling which applies. The
    // mud object is kept in the field trap_Web, as its child's tag shows.
    const Game_Trap& mud = *room.traps[1]->GetComponent<Game_Trap>();
    EXPECT_EQ(mud.currentTrap, TrapType::Mud);
    EXPECT_FALSE(mud.trap_Web->ActiveSelf());
    EXPECT_EQ(mud.trap_Web->GetChild(0).tag, "Traps - Mud");
    EXPECT_EQ(mud.trap_Spike->GetChild(0).tag, "Traps - Spike");

    ASSERT_EQ(room.items.size(), 1u);
    const Game_Items& spot = *room.items[0]->GetComponent<Game_Items>();
    // Comparing whole vectors checks the order as well as the content. The kind JarOfStars carries
    // the tag "Items - StarJar".
    std::vector<std::string> tags;
    for (host::GameObject* item : spot.allItems) {
        EXPECT_FALSE(item->ActiveSelf());
        tags.push_back(item->GetChild(0).tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"Items - OilLamp", "Items - TeddyBear",
                                              "Items - Flower", "Items - StarJar"}));

    ASSERT_EQ(room.grass.size(), 1u);
    EXPECT_FALSE(room.grass[0]->ActiveSelf());
    host::GameObject* coin = root.FindDescendant("StarCoin_0");
    ASSERT_NE(coin, nullptr);
    // Coins are active as soon as the room is built, while enemies, items and grass start hidden.
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_NE(coin->GetComponent<Game_StarCoin>()->sprite, nullptr);
    EXPECT_EQ(coin->GetChild(0).tag, RunTags::kStarCoin);
    // The document gives a coin only x and y; its depth comes from the coin's own resting
    // constant.
    EXPECT_FLOAT_EQ(coin->transform.Position().z, Game_StarCoin::kRestZ);
    EXPECT_EQ(root.FindDescendant("TutorialMarker_0")->tag, "Tutorial");
}

/*
 * Boots the game's persistent objects on a temporary data directory and drives them with console
 * commands, reading the answers as JSON. Commands go through BootedConsole::Run, which returns
 * what one command printed. The tests look at the stored prefs and the profile after a fresh
 * start, after a start on an unreadable database and after a restart on the same directory. Frames
 * have to be run after the boot before the first skin and the item stats are expected in the
 * store.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/ConsoleProfile.h"
#include "host/Console.h"
#include "host/testing/TestWorld.h"
#include "tests/support/TempDir.h"

namespace {

// The game's persistent objects on a data dir, driven through the console.
struct BootedConsole {
    // The objects are created on the data directory first, then the profile commands are
    // registered on the console for the same engine.
    explicit BootedConsole(const std::filesystem::path& dataDir) {
        GameContext context;
        context.dataDir = dataDir;
        context.locale = "en_US";
        CreatePersistentObjects(world.engine(), context);
        RegisterProfileConsole(console, world.engine());
    }
    // Clears the buffer first, so the parsed text belongs to this command alone. A command that
    // prints nothing gives a null JSON value, and a ConsoleError passes through to the test.
    nlohmann::json Run(const std::string& line) {
        out.str("");
        console.Execute(line);
        return out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    }

    // The order of these three members matters: console is built from world and out, so both must
    // be constructed before it and destroyed after it.
    host::testing::TestWorld world;
    std::ostringstream out;
    host::Console console{world.engine(), world.platform(), world.clock(), out};
};

// Written out rather than taken from PrefKeys, so a change to one of those constants would fail
// here.
const char* const kStatKeys[] = {"PREF_KEY_LOCAL_SHIELD_TEDDY",
                                 "PREF_KEY_LOCAL_USAGE_OILLAMP",
                                 "PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS",
                                 "PREF_KEY_LOCAL_PICKUP_DANDELION",
                                 "PREF_KEY_LOCAL_FEARENDURANCE_STORYBOOK",
                                 "PREF_KEY_LOCAL_PERCENTAGE_CLOVER",
                                 "PREF_KEY_LOCAL_PERCENTAGE_CHARM"};

// The prefs command lists each value as an object with one entry, whose key is the stored type. A
// value of the right size but the wrong type therefore fails too.
void ExpectFreshStore(const nlohmann::json& prefs) {
    EXPECT_EQ(prefs["AVAILABLE_SKINS.Count"], (nlohmann::json{{"int", 1}}));
    EXPECT_EQ(prefs["AVAILABLE_SKINS[0]"], (nlohmann::json{{"int", 0}}));
    for (const char* key : kStatKeys)
        EXPECT_TRUE(prefs.contains(key)) << key;
    // Read back as a float, because 0.14f has no exact decimal form.
    EXPECT_FLOAT_EQ(prefs["PREF_KEY_LOCAL_SHIELD_TEDDY"]["float"].get<float>(), 0.14f);
    EXPECT_EQ(prefs["PREF_KEY_LOCAL_PERCENTAGE_CLOVER"], (nlohmann::json{{"int", 60}}));
    EXPECT_EQ(prefs["PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS"], (nlohmann::json{{"int", 4}}));
}

}  // namespace

TEST(ProfileConsole, AFreshDataDirHoldsTheFirstSkinAndLevelOneStatsAfterTwoFrames) {
    TempDir dir;
    BootedConsole game(dir.path());
    game.Run("frames 2");
    ExpectFreshStore(game.Run("prefs")["prefs"]);
}

TEST(ProfileConsole, AGarbageStoreIsKeptAsideAndTheGameStartsFresh) {
    TempDir dir;
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the game opens the file.
    std::ofstream(dir.path() / "prefs.sqlite3") << "garbage, not a database";
    BootedConsole game(dir.path());
    game.Run("frames 2");
    const nlohmann::json prefs = game.Run("prefs")["prefs"];
    ExpectFreshStore(prefs);
    // Adds one for each file name with the prefix. Exactly one is expected, so the bad file must
    // be neither lost nor set aside twice.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
    EXPECT_EQ(aside, 1);
}

TEST(ProfileConsole, SetprefWritesTypedValuesThatLastAcrossARestart) {
    TempDir dir;
    {
        BootedConsole game(dir.path());
        game.Run("setpref PREF_KEY_LOCAL_CURRENCY string 120");
        // The quotes let a key contain a space.
        game.Run("setpref \"Upgrade Level\" int 3");
        game.Run("setpref F float -0.5");
        // The bytes ff and fe cannot occur in UTF-8, while c3 a9 is a valid character. The listing
        // replaces each bad byte with U+FFFD, written EF BF BD below, and leaves the valid
        // character as it is.
        game.Run("setpref \"bad \xff\" string \"caf\xc3\xa9 \xfe\"");
        game.Run("frames 1");
        const nlohmann::json prefs = game.Run("prefs")["prefs"];
        EXPECT_EQ(prefs["PREF_KEY_LOCAL_CURRENCY"], (nlohmann::json{{"string", "120"}}));
        EXPECT_EQ(prefs["Upgrade Level"], (nlohmann::json{{"int", 3}}));
        EXPECT_EQ(prefs["F"], (nlohmann::json{{"float", -0.5}}));
        EXPECT_EQ(prefs["bad \xEF\xBF\xBD"],
                  (nlohmann::json{{"string", "caf\xC3\xA9 \xEF\xBF\xBD"}}))
            << "bytes that are not UTF-8 still list";
        // In order: a fraction for an int, a number beyond 32 bits, a missing value, an unknown
        // type, a float that is not a number, trailing letters, and an argument for a command that
        // takes none.
        for (const char* bad :
             {"setpref K int 1.5", "setpref K int 99999999999", "setpref K int", "setpref K bool 1",
              "setpref K float nan", "setpref K int 12x", "prefs extra"})
            EXPECT_THROW(game.Run(bad), host::ConsoleError) << bad;
    }
    // The first game was destroyed with its block, so the value can come only from the data
    // directory.
    BootedConsole restarted(dir.path());
    EXPECT_EQ(restarted.Run("prefs")["prefs"]["Upgrade Level"], (nlohmann::json{{"int", 3}}));
}

TEST(ProfileConsole, DumpDescribesTheProfile) {
    TempDir dir;
    BootedConsole game(dir.path());
    game.Run("setpref LOCAL_GACHA_TIMES int 6");
    game.Run("frames 2");
    const nlohmann::json profile = game.Run("dump")["profile"];
    EXPECT_EQ(profile["level"], 1);
    EXPECT_EQ(profile["currentscore"], 0);
    EXPECT_EQ(profile["firstDead"], true);
    EXPECT_EQ(profile["Skin_CurrentID"], 0);
    EXPECT_EQ(profile["availableSkins_ID"], nlohmann::json::array({0}));
    // One skin is owned from the start and seven are not.
    EXPECT_EQ(profile["unavailableSkins_ID"].size(), 7u);
    EXPECT_EQ(profile["upgradelevel"], 1);
    // Only the presence of these two is required, so their values can change without failing the
    // test.
    EXPECT_TRUE(profile.contains("gachaTimes") && profile.contains("skinPrice"));
    EXPECT_GT(profile["adTime"].get<double>(), 0.0);
}

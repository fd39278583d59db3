/*
 * Starts whole games through Scenario with chosen stored preferences, runs short command scripts
 * and checks the JSON replies.
 */
#include <gtest/gtest.h>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/DeviceIdentifier.h"

TEST(Boot, TheDefaultStartSceneLoadsInTheFirstFrameAndFramesAreCounted) {
    Scenario game({}, {2026, 12, 22, 20, 0, 0}, {"setpref NOT_REAL_FIRST_TIME int 0"});
    // Run returns a list of replies; the last one belongs to the dump command.
    const nlohmann::json dump = game.Run("frames 60\ndump").back();
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_EQ(dump["activeScene"], GameSetup::DefaultStartScene());
}

TEST(Boot, TheDeviceIdentifierLivesInAFileOfItsOwnAndAnOlderStoredOneIsTakenOver) {
    Scenario game({}, {2026, 12, 22, 20, 0, 0},
                  {"setpref HOST_DEVICE_UNIQUE_IDENTIFIER string 0123abcd"});
    game.Run("frames 2");
    EXPECT_EQ(GameManager::instance->GetAccountID(), "0123abcd") << "the account is kept";
    // Taking over the old identifier must also remove it from the preferences, otherwise two
    // copies would exist.
    const nlohmann::json prefs = game.Run("prefs").back()["prefs"];
    EXPECT_FALSE(prefs.contains("HOST_DEVICE_UNIQUE_IDENTIFIER")) << "not among the player's data";
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / host::DeviceIdentifier::kFileName));
}

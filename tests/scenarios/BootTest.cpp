#include <gtest/gtest.h>

#include "Scenario.h"

TEST(Boot, TheDefaultStartSceneLoadsInTheFirstFrameAndFramesAreCounted) {
    Scenario game;
    const nlohmann::json dump = game.Run("frames 60\ndump").back();
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_EQ(dump["activeScene"], GameSetup::DefaultStartScene());
}

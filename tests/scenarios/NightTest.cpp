#include <gtest/gtest.h>

#include "Scenario.h"
#include "host/GameObject.h"
#include "host/ui/Text.h"
#include "run/Game_PlayerScreen.h"

namespace {
float PromptAlpha(Scenario& game) {
    auto* screen = game.engine().Find("Main Camera")->GetComponent<Game_PlayerScreen>();
    return screen->text_Start->color.a;
}
}  // namespace

TEST(Night, ThePromptFadesOnTheFirstPress) {
    Scenario game("Game");
    game.Run("wait 3.5");
    EXPECT_FLOAT_EQ(PromptAlpha(game), 1.0f);
    game.Run("press\nwait 1.5");
    EXPECT_FLOAT_EQ(PromptAlpha(game), 0.0f);
}

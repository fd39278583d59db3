#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scenario.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"
#include "services/StandInAds.h"

namespace {

using nlohmann::json;

const std::vector<std::string> kPlayer = {"setpref FIRST_TIME int 0",
                                          "setpref NOT_REAL_FIRST_TIME int 1"};

StandInAds& Networks(Scenario& game) {
    return *game.engine().Find("StandInAds")->GetComponent<StandInAds>();
}

// What the player could press, by name: a dialog that opened would add its buttons.
std::vector<std::string> Pressable(Scenario& game) {
    std::vector<std::string> names;
    const json buttons = game.Run("buttons").back()["buttons"];
    for (const json& button : buttons)
        names.push_back(button["name"]);
    return names;
}

std::string TextOf(Scenario& game, const std::string& object) {
    return game.engine().Find(object)->GetComponentInChildren<host::Text>()->text;
}

}  // namespace

// Escape over an advertisement skips it and is spent there: the scene under it sees no back
// press, whatever the scene and whatever the kind of advertisement.
TEST(Advertisement, ABackPressThatClosesAnAdvertisementReachesNothingElse) {
    const char* scenes[] = {"MainMenu", "Game", "Upgrade", "Memories", "Gacha"};
    const char* kinds[] = {"Interstitial", "Rewarded", "Video video", "Video rewardedVideo"};
    for (const char* scene : scenes) {
        for (const char* kind : kinds) {
            SCOPED_TRACE(std::string(scene) + " / " + kind);
            Scenario game(scene, {2026, 12, 22, 20, 0, 0}, kPlayer);
            game.Run("wait 4");
            const json before = game.Dump();
            const std::vector<std::string> pressable = Pressable(game);
            bool skipped = false;
            ASSERT_TRUE(Networks(game).Show(&game, kind, [&](bool done) { skipped = !done; }));
            game.Run("frames 1\nback\nframes 3");
            EXPECT_TRUE(skipped);
            const json after = game.Dump();
            EXPECT_EQ(after["ads"]["showing"], nullptr);
            EXPECT_EQ(after["scenes"], before["scenes"]);
            EXPECT_EQ(after["activeScene"], before["activeScene"]);
            EXPECT_EQ(after["controller"].value("states", json()),
                      before["controller"].value("states", json()));
            EXPECT_EQ(Pressable(game), pressable);
        }
    }
}

// The networks outlive every scene; their panel and banner change language with everything
// else, and name what the advertisement is in the player's words.
TEST(Advertisement, ThePanelAndTheBannerFollowALanguageSwitchAndNameTheKindInWords) {
    Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0}, kPlayer);
    game.Run("wait 2");
    ASSERT_TRUE(host::Localization::Current().SetLanguage("de"));
    game.Run("frames 1");
    ASSERT_TRUE(Networks(game).Show(&game, "Video rewardedVideo", nullptr));
    game.Run("frames 1");
    EXPECT_EQ(TextOf(game, "AdTitle"), "Werbung");
    EXPECT_EQ(TextOf(game, "text_AdKind"), "Bis zum Ende ansehen für deine Belohnung");
    EXPECT_EQ(TextOf(game, "text_Countdown"), "Schließt in 5 s");
    EXPECT_EQ(TextOf(game, "canvas_Banner"), "Werbung");
    game.Run("ads skip");
    ASSERT_TRUE(host::Localization::Current().SetLanguage("es"));
    ASSERT_TRUE(Networks(game).Show(&game, "Interstitial", nullptr));
    game.Run("wait 5.1");
    EXPECT_EQ(TextOf(game, "AdTitle"), "Anuncio");
    EXPECT_EQ(TextOf(game, "text_AdKind"), "Una breve pausa");
    EXPECT_EQ(TextOf(game, "ClickCloseAdvertisement"), "Cerrar");
}

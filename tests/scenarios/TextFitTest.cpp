#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EveryScreen.h"
#include "Scenario.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Upgrade_SceneController.h"
#include "scenes/base/BaseSceneController.h"

namespace {

const char* const kLanguages[] = {"en", "es", "de"};
// The reference screen and the half-size window a small laptop screen gives.
const float kScales[] = {1.0f, 0.5f};

const std::string kReturning = "setpref NOT_REAL_FIRST_TIME int 1";

const char* const kLevelKeys[] = {
    "PREF_KEY_LOCAL_LEVEL_TEDDY",      "PREF_KEY_LOCAL_LEVEL_OILLAMP",
    "PREF_KEY_LOCAL_LEVEL_JAROFSTARS", "PREF_KEY_LOCAL_LEVEL_DANDELION",
    "PREF_KEY_LOCAL_LEVEL_STORYBOOK",  "PREF_KEY_LOCAL_LEVEL_CLOVER",
    "PREF_KEY_LOCAL_LEVEL_CHARM"};

const char* const kCards[] = {"object_Teddy",     "object_OilLamp",   "object_JarOfStars",
                              "object_Dandelion", "object_StoryBook", "object_Clover",
                              "object_Charm"};

// Every item one level below the top, where its line is longest ("… > … (MAX)").
std::vector<std::string> ItemsBelowTheTop() {
    std::vector<std::string> lines{kReturning};
    for (const char* key : kLevelKeys)
        lines.push_back(std::string("setpref ") + key + " int 3");
    return lines;
}

Scenario& Speaking(Scenario& game, const char* language) {
    EXPECT_TRUE(host::Localization::Current().SetLanguage(language));
    return game;
}

host::UiRect RectOf(const host::GameObject& object) {
    return object.GetComponent<host::RectTransform>()->ScreenRect().rect;
}

host::UiRect RectOf(Scenario& game, const char* name) {
    const host::GameObject* object = game.engine().Find(name);
    EXPECT_TRUE(object) << name;
    return object ? RectOf(*object) : host::UiRect{};
}

bool Intersect(const host::UiRect& a, const host::UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The border of a card at the end of its pulse: its box as built, grown to the pulse's scale
// about its centre.
host::UiRect LargestBorder(const host::GameObject& card) {
    const host::GameObject* border = card.FindDescendant(Upgrade_SceneController::kBorderName);
    const host::UiRect now = RectOf(*border);
    const float grown = Upgrade_SceneController::kBorderPulseScale / border->transform.localScale.x;
    return {now.Center() - now.size * grown * 0.5f, now.size * grown};
}

}  // namespace

// Each screen, and the night's own display, in each language at the reference size and at half
// of it: every text fits the box it was given.
TEST(TextFit, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
    for (const ScreenVisit& s : EveryScreen()) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(s.screen) + " in " + language);
            Scenario game(s.start, {2026, 12, 22, 20, 0, 0}, {kReturning});
            Speaking(game, language).Run(s.script);
            for (float scale : kScales)
                EXPECT_EQ(game.OverflowingTexts(scale), std::vector<std::string>{}) << scale;
        }
    }
}

// All seven cards at once, each with its longest line, in each language and at both sizes.
TEST(TextFit, EveryUpgradeCardFitsItsWordsInEveryLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        Scenario game("Upgrade", {2026, 12, 22, 20, 0, 0}, ItemsBelowTheTop());
        Speaking(game, language).Run("wait 2.5");
        for (const char* card : kCards)
            game.engine().Find(card)->GetComponent<host::CanvasGroup>()->alpha = 1.0f;
        for (float scale : kScales)
            EXPECT_EQ(game.OverflowingTexts(scale), std::vector<std::string>{}) << scale;
    }
}

// The two offered cards, "or" between them, the title and the reroll button with its video badge
// each keep to their own place, and the pulsing border grows into none of them.
TEST(TextFit, UpgradeCardsTitleOrAndBadgeNeverOverlap) {
    const struct {
        const char* language;
        const char* starRate;  // the top star rate, in the culture's own numbers
    } cases[] = {{"en", "0.4/s (MAX)"}, {"es", "0,4/s (MAX)"}, {"de", "0,4/s (MAX)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Scenario game("Upgrade", {2026, 12, 22, 20, 0, 0}, ItemsBelowTheTop());
        Speaking(game, c.language).Run("wait 2.5");
        const std::string starRate =
            game.engine().Find("text_Dandelion")->GetComponentInChildren<host::Text>()->text;
        EXPECT_NE(starRate.find(c.starRate), std::string::npos) << starRate;

        auto* scene = dynamic_cast<Upgrade_SceneController*>(
            BaseSceneController::Of(*game.engine().Scenes().GetActiveScene()));
        ASSERT_TRUE(scene && scene->leftPlaceholder && scene->rightPlaceholder);
        const host::GameObject* cards[] = {scene->leftPlaceholder, scene->rightPlaceholder};
        struct Box {
            std::string name;
            host::UiRect rect;
        };
        std::vector<Box> boxes = {{"Title", RectOf(game, "Title")},
                                  {"text_OR", RectOf(game, "text_OR")},
                                  {"AdBadge", RectOf(game, "AdBadge")},
                                  {"button_Memorize", RectOf(game, "button_Memorize")}};
        boxes.push_back({"reroll label",
                         RectOf(*game.engine().Find("button_Reroll")->FindDescendant("Label"))});
        for (const host::GameObject* card : cards) {
            const std::string item = card->name.substr(std::string("object_").size());
            boxes.push_back({item + " name", RectOf(*card->FindDescendant("Name"))});
            boxes.push_back({item + " stat", RectOf(*card->FindDescendant("text_" + item))});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Intersect(boxes[i].rect, boxes[j].rect))
                    << boxes[i].name << " and " << boxes[j].name;
            }
        }
        for (int side = 0; side < 2; ++side) {
            const host::UiRect border = LargestBorder(*cards[side]);
            EXPECT_FALSE(Intersect(border, boxes[0].rect)) << "border over the title";
            EXPECT_FALSE(Intersect(border, boxes[1].rect)) << "border over or";
            EXPECT_FALSE(Intersect(border, RectOf(*cards[1 - side]))) << "border over the other";
            EXPECT_FALSE(Intersect(border, boxes[3].rect)) << "border over the button";
        }
    }
}

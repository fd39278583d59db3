/*
 * Checks the texts that Upgrade_ItemStatus writes for the teddy, clover and charm, and which of
 * their cards stay in the scene controller's upgradeChoice. A test stores an item level in the
 * preferences, then calls Build, which spawns the ItemManager, loads a small upgrade scene and
 * asks for the item stats once. The results are read from the text components and the pool.
 * Levels, and a culture where one matters, must therefore be in place before Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ItemManager.h"
#include "core/PrefKeys.h"
#include "host/GameObject.h"
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/testing/TestWorld.h"
#include "host/ui/Text.h"
#include "scenes/Upgrade_ItemStatus.h"
#include "scenes/Upgrade_SceneController.h"

namespace {

// The item manager with stored levels, and the item texts of an upgrade scene with no terms
// loaded, so each text starts with its term as it stands.
struct Fixture {
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::testing::TestWorld world;
    Upgrade_SceneController* scene = nullptr;
    Upgrade_ItemStatus* status = nullptr;

    // Call once, after the levels are stored: the texts are written at the end of this method and
    // not refreshed later.
    void Build() {
        world.Spawn("ItemManager").AddComponent<ItemManager>();
        world.LoadScene("Upgrade", [this](host::Engine& e, host::Scene&) {
            host::GameObject& script = e.CreateObject("SceneController");
            status = &script.AddComponent<Upgrade_ItemStatus>();
            // Not started: the texts are written by the test's own call.
            scene = &script.AddComponent<Upgrade_SceneController>();
            scene->SetEnabled(false);
            status->scene = scene;
            // Pairs of member pointers tie each card to its text, so one loop can create and
            // assign all three items.
            const std::pair<host::GameObject * Upgrade_ItemStatus::*,
                            host::Text * Upgrade_ItemStatus::*>
                items[] = {{&Upgrade_ItemStatus::object_Teddy, &Upgrade_ItemStatus::text_Teddy},
                           {&Upgrade_ItemStatus::object_Clover, &Upgrade_ItemStatus::text_Clover},
                           {&Upgrade_ItemStatus::object_Charm, &Upgrade_ItemStatus::text_Charm}};
            for (const auto& [object, text] : items) {
                host::GameObject& card = e.CreateObject("card", &script);
                status->*object = &card;
                status->*text = &e.CreateObject("text", &card).AddComponent<host::Text>();
                (status->*text)->text = "untouched";
                // All three cards start in the pool, so one that is absent after GetItemStats was
                // taken out by that call.
                scene->upgradeChoice.push_back(&card);
            }
        });
        // Frames run first, so the scene is loaded and status is set before it is used below.
        world.Frames(2);
        status->GetItemStats();
    }
    // Compares addresses, so it asks for this very card and not for one like it.
    bool InPool(const host::GameObject* card) const {
        const auto& pool = scene->upgradeChoice;
        return std::find(pool.begin(), pool.end(), card) != pool.end();
    }
};

}  // namespace

TEST(Upgrade_ItemStatus, WritesTheStatNowAndNextInTheLevelsColoursAndDropsTopLevelItems) {
    // Each text shows the present value and the next one, and the colour belongs to the level, not
    // to the side. For the teddy, level 1 is 15cm without colour and each level takes off 1.5cm,
    // so level 3 reads 12cm and then 10.5cm, marked MAX as level 4. A charm at level 4 has no next
    // value and leaves the pool. Levels 0 and 5 are outside the range: the text stays as it was
    // and the card stays in the pool.
    const struct {
        const char* levelKey;
        int level;
        // Member pointers rather than plain ones, because the table is made before any fixture and
        // each case builds its own objects.
        host::GameObject* Upgrade_ItemStatus::*object;
        host::Text* Upgrade_ItemStatus::*text;
        const char* expected;  // empty: the text is left as it was
        // Whether the card is still in upgradeChoice afterwards.
        bool offered;
    } cases[] = {
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, 1, &Upgrade_ItemStatus::object_Teddy,
         &Upgrade_ItemStatus::text_Teddy,
         "item_teddy_radius \n15cm > <color=#FFF799>13.5cm</color>", true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, 3, &Upgrade_ItemStatus::object_Teddy,
         &Upgrade_ItemStatus::text_Teddy,
         "item_teddy_radius \n<color=#B9B2F2>12cm</color> > <color=#F26D7D>10.5cm (MAX)</color>",
         true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_CLOVER, 1, &Upgrade_ItemStatus::object_Clover,
         &Upgrade_ItemStatus::text_Clover,
         "item_clover_charm_effectiveness \n60% > <color=#FFF799>70%</color>", true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_CLOVER, 2, &Upgrade_ItemStatus::object_Clover,
         &Upgrade_ItemStatus::text_Clover,
         "item_clover_charm_effectiveness\n<color=#FFF799>70%</color> > <color=#B9B2F2>80%</color>",
         true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_CHARM, 1, &Upgrade_ItemStatus::object_Charm,
         &Upgrade_ItemStatus::text_Charm,
         "item_clover_charm_effectiveness\n5% > <color=#FFF799>10%</color>", true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_CHARM, 4, &Upgrade_ItemStatus::object_Charm,
         &Upgrade_ItemStatus::text_Charm, "", false},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, 0, &Upgrade_ItemStatus::object_Teddy,
         &Upgrade_ItemStatus::text_Teddy, "", true},
        {PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, 5, &Upgrade_ItemStatus::object_Teddy,
         &Upgrade_ItemStatus::text_Teddy, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.levelKey) + " = " + std::to_string(c.level));
        Fixture f;
        // Stored after the fixture has put its preferences in use and before Build reads them.
        host::Prefs::SetInt(c.levelKey, c.level);
        f.Build();
        // An empty entry stands for the marker that Build put in the text, which proves that
        // nothing was written.
        const std::string expected = *c.expected ? c.expected : "untouched";
        EXPECT_EQ((f.status->*c.text)->text, expected);
        EXPECT_EQ(f.InPool(f.status->*c.object), c.offered);
        // The count shows that no other card was dropped along with, or instead of, the one under
        // test.
        EXPECT_EQ(f.scene->upgradeChoice.size(), c.offered ? 3u : 2u);
    }
}

// A decimal is written the way the culture writes it; whole values keep no decimals.
TEST(Upgrade_ItemStatus, WritesDecimalsInTheCulturesOwnForm) {
    // The comma must appear in the next value at level 1 and also beside the MAX mark at level 3,
    // while 15cm and 12cm stay whole in every culture.
    const struct {
        const char* locale;
        int level;
        const char* expected;
    } cases[] = {
        {"de_DE", 1, "item_teddy_radius \n15cm > <color=#FFF799>13,5cm</color>"},
        {"es_ES", 3,
         "item_teddy_radius \n<color=#B9B2F2>12cm</color> > <color=#F26D7D>10,5cm (MAX)</color>"},
        {"en_US", 2,
         "item_teddy_radius \n<color=#FFF799>13.5cm</color> > <color=#B9B2F2>12cm</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        host::Culture culture(c.locale);
        // Put in use before the fixture is built, so it is the current culture when Build has the
        // texts written.
        host::Culture::Use useCulture(culture);
        Fixture f;
        host::Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY, c.level);
        f.Build();
        EXPECT_EQ(f.status->text_Teddy->text, c.expected);
    }
}

/*
 * Binds Text components to terms and checks that they follow the language of the installed
 * Localization. The checks after a switch run without another frame, so the text has to change
 * within the SetLanguage, Bind or SetActive call itself.
 */
#include <gtest/gtest.h>

#include "host/i18n/Localization.h"
#include "host/i18n/LocalizedText.h"
#include "host/testing/TestWorld.h"
#include "host/ui/Text.h"

namespace {

struct LocalizedTextFixture : ::testing::Test {
    // Members are destroyed in reverse order: the world and its labels go first, then the
    // installation, and the texts they both use go last.
    host::Localization texts;
    host::Localization::Use installed{texts};
    host::testing::TestWorld world;

    void SetUp() override {
        texts.LoadLanguage("en", "term,text\nnight,Night {0}\nplay,Play\n");
        texts.LoadLanguage("es", "term,text\nnight,Noche {0}\nplay,Jugar\n");
    }

    host::Text& Label(const std::string& term, std::vector<std::string> arguments = {}) {
        host::Text& text = world.Spawn(term).AddComponent<host::Text>();
        host::LocalizedText::Bind(text, term, std::move(arguments));
        return text;
    }
};

}  // namespace

TEST_F(LocalizedTextFixture, ShownTextsFollowEverySwitchOfLanguage) {
    host::Text& play = Label("play");
    host::Text& night = Label("night", {"4"});
    world.Frames(1);
    EXPECT_EQ(play.text, "Play");
    EXPECT_EQ(night.text, "Night 4");

    texts.SetLanguage("es");
    EXPECT_EQ(play.text, "Jugar");
    EXPECT_EQ(night.text, "Noche 4");

    host::LocalizedText::Bind(night, "night", {"5"});
    EXPECT_EQ(night.text, "Noche 5") << "binding again replaces the term and its arguments";
    // Binding twice must reuse the component, or two of them would write to the same text.
    EXPECT_EQ(night.gameObject().GetComponents<host::LocalizedText>().size(), 1u);
}

TEST_F(LocalizedTextFixture, AHiddenTextCatchesUpWhenShownAndAGoneOneIsNotCalled) {
    host::Text& hidden = Label("play");
    host::Text& gone = Label("night", {"1"});
    world.Frames(1);
    hidden.gameObject().SetActive(false);
    // The frame that follows lets the object go before the language switches.
    world.engine().Destroy(gone.gameObject());
    world.Frames(1);

    texts.SetLanguage("es");
    EXPECT_EQ(hidden.text, "Play") << "an inactive text is left alone";
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hidden.text, "Jugar");
    // The one listener left belongs to the text that was shown again; the destroyed one must have
    // unsubscribed.
    EXPECT_EQ(texts.languageChanged.ListenerCount(), 1u);
}

/*
 * Tests text entry into an InputField: focus, typing, the character limit, Enter and backspace.
 * The fixture puts a field with a text label and a placeholder on the canvas and logs onEndEdit.
 * Input queued on the scripted platform takes effect when a frame runs, so the tests queue, step
 * and then check. The backspace test works without the fixture, on an engine built around its own
 * platform subclass.
 */
#include <utility>

#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "tests/host/ui/UiFixture.h"

class InputFieldTest : public UiFixture {
  protected:
    InputFieldTest() {
        host::GameObject& box = Element("Field", *canvasObject, {100, 100}, {600, 100});
        box.AddComponent<host::Image>();
        field = &box.AddComponent<host::InputField>();
        host::GameObject& label = Element("Text", box, {0, 0}, {600, 100});
        shown = &label.AddComponent<host::Text>();
        // The label covers the whole field, so it is taken out of hit testing and does not catch
        // taps meant for the field.
        shown->raycastTarget = false;
        host::GameObject& hint = Element("Placeholder", box, {0, 0}, {600, 100});
        placeholder = &hint.AddComponent<host::Text>();
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
        world.Frames(1);
    }

    void Type(const std::string& text) {
        world.platform().Type(text);
        world.Frames(1);
    }

    host::InputField* field = nullptr;
    host::Text* shown = nullptr;
    host::Text* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesOnlyWhileFocusedAndEndsTheEditOnAPressElsewhere) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->IsEnabled());

    Tap({300, 150});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(placeholder->IsEnabled());
    Type("Mo<b>");
    EXPECT_EQ(field->GetText(), "Mo<b>");
    EXPECT_FALSE(shown->richText);  // typed markup is shown as typed

    // The field spans x 100 to 700 and y 100 to 200, so this press lands outside and ends the
    // edit, while (300, 150) above lands inside.
    Tap({900, 1500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Mo<b>"});
    EXPECT_EQ(shown->text, "Mo<b>");
}

TEST_F(InputFieldTest, LimitCountsCharactersAndSetTextIsCutToo) {
    field->characterLimit = 4;
    field->ActivateInputField();
    // The cut keeps four characters in five bytes; a limit on bytes would have dropped the last
    // "l". When changing such literals, note that a hex escape swallows following hex digits, so a
    // letter from a to f right after \xA9 would break it.
    Type("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    EXPECT_EQ(field->GetText(), "h\xC3\xA9ll");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcd");
}

TEST_F(InputFieldTest, EnterSubmitsTheTextTypedInTheSameFrameAndKeepsTheEditGoing) {
    std::vector<std::string> submitted;
    field->onSubmit.Subscribe([&](const std::string& t) { submitted.push_back(t); });
    world.platform().PressSubmit();
    world.Frames(1);
    EXPECT_TRUE(submitted.empty());  // not focused: Enter belongs to nobody

    Tap({300, 150});
    // The line break is dropped from typed text and does not submit. Text is applied before Enter
    // within a frame, so the submitted value already holds it.
    world.platform().Type("Pasted\nname");
    world.platform().PressSubmit();
    world.Frames(1);
    EXPECT_EQ(submitted, std::vector<std::string>{"Pastedname"});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ended.empty());
}

namespace {

// A scripted platform with a backspace key.
class KeyboardPlatform : public host::ScriptedPlatform {
  public:
    int backspaces = 0;
    host::PlatformEvents Poll() override {
        host::PlatformEvents events = ScriptedPlatform::Poll();
        // The count is handed over and reset in one step, so each request is reported by one poll
        // only.
        events.backspaces = std::exchange(backspaces, 0);
        return events;
    }
};

}  // namespace

TEST(InputFieldKeys, BackspaceRemovesWholeCharactersAndStopsAtEmpty) {
    KeyboardPlatform platform;
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    host::GameObject& box = engine.CreateObject("Field");
    auto& field = box.AddComponent<host::InputField>();
    field.SetText("a\xC3\xA9");
    field.ActivateInputField();
    std::vector<std::string> changes;
    field.onValueChanged.Subscribe([&changes](const std::string& t) { changes.push_back(t); });

    // One backspace removes both bytes of the "é", leaving "a".
    platform.backspaces = 1;
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(field.GetText(), "a");
    // The first of the three erases "a" and the other two find nothing to remove; then "z" is
    // added.
    platform.backspaces = 3;
    platform.Type("z");  // erased first, then typed
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(field.GetText(), "z");
    // Listeners hear one change per frame, with the final text: the empty state between "a" and
    // "z" is not reported. SetText ran before the subscription, so it cannot appear here.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "z"}));
}

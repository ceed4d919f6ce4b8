// Typing into an input field: focus, content types, the character limit, and the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace oto::test {
namespace {

// Drives an input field as a user would: a tap gives it focus, and injected text and keys reach it
// through the event system in the next frame. The field shows its text in a label, and two
// listeners record the value changes and the finished edits. The tests compare the stored text,
// the label and these records, which pile up over a whole test.
class UiInputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        events = AddEventSystem();
        Canvas* canvas = AddCanvas("Canvas");
        Image* box = AddImage(canvas->transform(), "Field", {200, 200}, {300, 60});
        label = AddRect(box->transform(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    ->gameObject()
                    ->AddComponent<Text>();
        // The label covers the whole box, so it must let the pointer through for taps to hit the
        // field's own image.
        label->raycastTarget = false;
        field = box->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->onValueChanged.Add(this, 0, [this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add(this, 1, [this](const std::string& s) { ends.push_back(s); });
        // Something else to press, well away from the field.
        AddImage(canvas->transform(), "Elsewhere", {600, 600}, {100, 100});
        Frame();
    }
    void Type(const std::string& s) {
        // The whole string is injected before the frame runs, so it arrives as one step.
        EventSystem::InjectText(s);
        Frame();
    }
    void Key(UiKey k) {
        EventSystem::InjectKey(k);
        Frame();
    }
    EventSystem* events = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(UiInputFieldTest, TypingNeedsFocusAndEndsWithReturnOrAnotherSelection) {
    Type("abc");
    EXPECT_EQ(field->text(), "");
    Tap({200, 200});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(events->wantsTextInput());
    Type("ab");
    Type("c");
    Key(UiKey::Backspace);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(label->text(), "ab");
    // One change for each injected step, not for each character: "ab" is reported once. The
    // earlier "abc", typed without focus, left no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"}));
    Key(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    Type("zzz");
    EXPECT_EQ(field->text(), "ab");

    // Escape puts back what the edit started with.
    Tap({200, 200});
    Type("cd");
    Key(UiKey::Escape);
    EXPECT_EQ(field->text(), "ab");
    // Pressing elsewhere ends the edit too.
    Tap({200, 200});
    Type("x");
    Tap({600, 600});
    EXPECT_FALSE(field->isFocused());
    // Only the last entry is checked, so the test does not settle whether Escape reports an end as
    // well.
    EXPECT_EQ(ends.back(), "abx");
}

TEST_F(UiInputFieldTest, ContentTypeAndCharacterLimitFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed;
        std::string text;
        std::string shown;
    };
    using C = InputField::ContentType;
    // A limit of 0 means no limit. In "-12a-3.5" the leading minus stays, while the letter, the
    // second minus and the point are dropped, which gives "-1235". A pin keeps its digits in the
    // text and shows stars only in the label.
    const Case cases[] = {
        {C::IntegerNumber, 0, "-12a-3.5", "-1235", "-1235"},
        {C::IntegerNumber, 3, "98765", "987", "987"},
        {C::DecimalNumber, 0, "1.5.2", "1.52", "1.52"},
        {C::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l", "h\xC3\xA9l"},  // three characters, four bytes
        {C::Standard, 0, "one\ntwo", "onetwo", "onetwo"},
        {C::Pin, 0, "12-34", "1234", "****"},
        {C::Alphanumeric, 0, "a_b 9!", "ab9", "ab9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Empties the field before the tap, so that each case starts from nothing and a minus can
        // come first.
        field->SetTextWithoutNotify("");
        Tap({200, 200});
        Type(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(label->text(), c.shown);
        // Ends the edit, so the next case changes type and limit while the field has no focus.
        Key(UiKey::Return);
    }
    // Text set by code goes through the same filter.
    field->contentType = C::IntegerNumber;
    field->characterLimit = 0;
    // The field has no focus here, so the filter does not depend on an edit being under way.
    field->SetText("4x2");
    EXPECT_EQ(field->text(), "42");
}

}  // namespace
}  // namespace oto::test

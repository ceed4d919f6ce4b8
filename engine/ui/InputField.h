#pragma once
// A one-line text entry. Clicking it (or selecting it) starts editing; while editing, keyboard
// text from the event system is appended at the end, filtered by the content type and cut at
// the character limit (in characters, not bytes), and Backspace removes the last character.
// Return ends the edit, Escape ends it and puts back the text it started with; so does
// selecting anything else. onValueChanged follows every change, onEndEdit every end of an
// edit. The text shows in textComponent (as asterisks for passwords and pins), the placeholder
// while the text is empty.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace oto {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    char asteriskChar = '*';
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return m_Text; }
    // Filtered and cut like typed text; raises onValueChanged when the text changes.
    void SetText(const std::string& value) { Assign(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Assign(value, false); }

    [[nodiscard]] bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyInput(UiKey key) override;

    void Fields(FieldReader& r) override;

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void Assign(const std::string& value, bool notify);
    // Appends what the content type accepts of `utf8`; true when anything was added.
    bool Append(std::string_view utf8);
    [[nodiscard]] bool Accepts(char32_t c) const;
    void UpdateLabel();

    std::string m_Text;
    std::string m_OriginalText;
    bool m_Focused = false;
};

template <>
struct EnumNames<InputField::ContentType> {
    static std::optional<InputField::ContentType> FromName(std::string_view name);
};

}  // namespace oto

/*
 * Edits one line of text held in m_Text, with m_Focused deciding whether typed input counts.
 * Typed, assigned and loaded text all pass through Append, which applies the content filter and
 * the character limit. Activation saves the text so that Escape can restore it, and deactivation
 * raises onEndEdit. A change to m_Text shows only once UpdateLabel has run; loading leaves that to
 * Start.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

namespace oto {
namespace {

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    // Everything beyond ASCII counts as a letter, which admits accented letters and other scripts
    // but also symbols.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c > 0x7F;
}

// The first byte tells the length and each later byte carries six bits. U+00E9 becomes 0xC0 | 3 =
// 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<InputField::ContentType> EnumNames<InputField::ContentType>::FromName(std::string_view name) {
    using C = InputField::ContentType;
    static constexpr std::pair<std::string_view, C> kNames[] = {{"Standard", C::Standard},
                                                                {"Autocorrected", C::Autocorrected},
                                                                {"IntegerNumber", C::IntegerNumber},
                                                                {"DecimalNumber", C::DecimalNumber},
                                                                {"Alphanumeric", C::Alphanumeric},
                                                                {"Name", C::Name},
                                                                {"EmailAddress", C::EmailAddress},
                                                                {"Password", C::Password},
                                                                {"Pin", C::Pin},
                                                                {"Custom", C::Custom}};
    return EnumFromName(name, kNames);
}

// Judges c as the next character after the present m_Text. Text only grows at its end, so an empty
// m_Text means c would come first, the one place a minus is allowed in numbers.
bool InputField::Accepts(char32_t c) const {
    // U+FFFD, the Unicode replacement character, is refused for every content type too.
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;  // control characters, line breaks
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && m_Text.empty());
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return m_Text.empty();
            // One separator in all, point or comma: after "1.5" a further "," is refused.
            if (c == '.' || c == ',') return m_Text.find_first_of(".,") == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c);
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            // IsLetter alone would let non-ASCII characters through.
            return IsDigit(c) || (c < 0x80 && IsLetter(c)) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
        default:
            return true;
    }
}

bool InputField::Append(std::string_view utf8) {
    bool changed = false;
    for (std::size_t at = 0; at < utf8.size();) {
        // The loop has no step of its own and relies on this call to move `at` forward.
        const char32_t c = utf8::Next(utf8, at);
        // Refused characters do not use up the limit: with a limit of 3, a Pin given "1a23"
        // becomes "123".
        if (characterLimit > 0 && utf8::Length(m_Text) >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c)) continue;
        AppendUtf8(m_Text, c);
        changed = true;
    }
    return changed;
}

void InputField::Assign(const std::string& value, bool notify) {
    const std::string before = m_Text;
    // Emptied before Append, which would otherwise add to the old text, count it against the limit
    // and refuse a leading minus.
    m_Text.clear();
    Append(value);
    UpdateLabel();
    // Compared after filtering, so a value that is cut back to the old text raises no event.
    if (notify && m_Text != before) onValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One mask character for each character, not each byte, so the label does not show a
        // longer text than was typed.
        label->SetText(hidden ? std::string(utf8::Length(m_Text), asteriskChar) : m_Text);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(m_Text.empty());
}

void InputField::ActivateInputField() {
    // A click and a selection can both lead here; the focus test keeps the second from overwriting
    // m_OriginalText in the middle of an edit.
    if (m_Focused || readOnly || !IsInteractable()) return;
    m_Focused = true;
    m_OriginalText = m_Text;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a handler that ends the edit again returns at once and
    // onEndEdit is not raised twice.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnTextInput(const std::string& utf8) {
    // readOnly is public and may be switched on during an edit, so it is tested here as well as on
    // activation.
    if (!m_Focused || readOnly) return;
    if (Append(utf8)) {
        UpdateLabel();
        onValueChanged.Invoke(m_Text);
    }
}

void InputField::OnKeyInput(UiKey key) {
    if (!m_Focused) return;
    switch (key) {
        case UiKey::Backspace:
            if (readOnly || m_Text.empty()) return;
            utf8::PopBack(m_Text);
            UpdateLabel();
            onValueChanged.Invoke(m_Text);
            return;
        case UiKey::Return:
            DeactivateInputField();
            return;
        case UiKey::Escape:
            // The text is restored before the edit ends, so onEndEdit passes on the original text
            // and not the abandoned one.
            if (m_Text != m_OriginalText) {
                m_Text = m_OriginalText;
                UpdateLabel();
                onValueChanged.Invoke(m_Text);
            }
            DeactivateInputField();
            return;
        default:
            return;
    }
}

void InputField::Fields(FieldReader& r) {
    Selectable::Fields(r);
    std::string asterisk(1, asteriskChar);
    r("textComponent", textComponent)("placeholder", placeholder)("characterLimit", characterLimit);
    r("contentType", contentType)("readOnly", readOnly)("asteriskChar", asterisk)("text", m_Text);
    if (!asterisk.empty()) asteriskChar = asterisk[0];
    // The text is filtered only after the whole set of fields is read, because Append needs the
    // content type and the limit. No event is raised.
    const std::string given = m_Text;
    m_Text.clear();
    Append(given);
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field ends a running edit, with onEndEdit raised as usual.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace oto

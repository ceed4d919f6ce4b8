/*
 * Raises onClick for left clicks and for calls from code, both through the usability check in
 * Press.
 */
#include "engine/ui/Button.h"

namespace oto {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace oto

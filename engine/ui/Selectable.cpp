/*
 * Reduces the interactable, pointer and selection flags to one visual state and fades the target
 * graphic to that state's colour. Event handlers change a flag and call EvaluateAndTransition,
 * while Update evaluates again each frame to notice changes in the canvas groups. Both routes end
 * in ApplyState, which remembers the last state in m_Applied and acts only on a difference.
 * Enabling and disabling clear that memory, so the next state is applied afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace oto {

std::optional<Selectable::Transition> EnumNames<Selectable::Transition>::FromName(std::string_view name) {
    using T = Selectable::Transition;
    static constexpr std::pair<std::string_view, T> kNames[] = {{"None", T::None},
                                                                {"ColorTint", T::ColorTint},
                                                                {"SpriteSwap", T::SpriteSwap},
                                                                {"Animation", T::Animation}};
    return EnumFromName(name, kNames);
}

void Selectable::ColorBlock::Fields(FieldReader& r) {
    r("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor", pressedColor);
    r("selectedColor", selectedColor)("disabledColor", disabledColor)("colorMultiplier", colorMultiplier);
    r("fadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    if (!value) {
        // A control that stops being interactable gives up the selection, but only when it holds
        // it, so another object's selection survives.
        if (EventSystem* es = EventSystem::current();
            es != nullptr && es->currentSelectedGameObject() == gameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests sets the priority: a control both selected and under the pointer shows
// Selected, not Highlighted, and a disabled one ignores its other flags.
Selectable::SelectionState Selectable::StateFor(bool interactable) const {
    if (!interactable) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable: StateFor tests that first, so it shows
    // Disabled, and it turns Pressed if it becomes interactable while the button is still held.
    m_PointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_PointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    m_HasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    m_HasSelection = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    if (!isActiveAndEnabled()) return;
    ApplyState(currentSelectionState());
}

void Selectable::ApplyState(SelectionState state) {
    // Without this check the call from Update would start the fade again every frame.
    if (m_Applied == state) return;
    m_Applied = state;
    DoStateTransition(state);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, colors.fadeDuration, true, true);
}

void Selectable::Update() {
    // The groups as the last UI pass saw them: walking up every frame for every control costs.
    const RectTransform* rt = m_RectTransform.get();
    // A control without a RectTransform counts as allowed by its groups.
    ApplyState(StateFor(m_Interactable && (rt == nullptr || rt->groupsAllowInteraction)));
}

void Selectable::Fields(FieldReader& r) {
    // Reading writes m_Interactable directly, without the deselection and transition of
    // SetInteractable; the value takes effect at the next evaluation.
    r("interactable", m_Interactable)("transition", transition)("colors", colors)("targetGraphic",
                                                                                  targetGraphic);
}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on this object is tinted.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    m_RectTransform = GetComponent<RectTransform>();
}

void Selectable::OnEnable() {
    // A remembered state equal to the new one would make ApplyState return early and leave the
    // graphic untinted.
    m_Applied.reset();
    EvaluateAndTransition();
}

void Selectable::OnDisable() {
    // The flags are cleared so that a press, hover or selection from before does not show when the
    // control is enabled again.
    m_PointerDown = false;
    m_PointerInside = false;
    m_HasSelection = false;
    if (transition == Transition::ColorTint) {
        // The normal colour is set with zero duration because EvaluateAndTransition does nothing
        // for an inactive control, which would otherwise keep its last tint.
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(colors.normalColor, 0, true, true);
    }
    m_Applied.reset();
}

}  // namespace oto

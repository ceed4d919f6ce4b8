/*
 * Set carries a change through in a fixed order: the group's rule, the flag, the other members,
 * the graphic, then the event. Membership follows the enabled state, since OnEnable registers and
 * OnDisable unregisters, so a disabled toggle neither counts as on for its group nor is turned off
 * by it. When one member comes on, the group writes the other members' m_IsOn directly instead of
 * going through Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace oto {

// Leaves the old group before joining the new one. An inactive toggle just stores the handle, and
// OnEnable registers it later. A toggle that joins while on wins over the members already on.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.get()) old->Unregister(this);
    m_Group = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->Register(this);
        if (m_IsOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (m_IsOn == value) return;
    ToggleGroup* g = m_Group.get();
    // In a group that needs one toggle on, the last one on cannot be turned off by itself.
    if (!value && g != nullptr && isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyTogglesOnExcept(this))
        return;
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on; their false events come before this one's true.
    m_IsOn = value;
    if (g != nullptr && value && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get())
        g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, toggleTransition == ToggleTransition::None ? 0 : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::Fields(FieldReader& r) {
    Selectable::Fields(r);
    // Read through an int that starts from the current value; any number but 0 becomes Fade.
    int transitionValue = static_cast<int>(toggleTransition);
    r("isOn", m_IsOn)("graphic", graphic)("group", m_Group)("toggleTransition", transitionValue);
    toggleTransition = transitionValue == 0 ? ToggleTransition::None : ToggleTransition::Fade;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.get()) {
        g->Register(this);
        if (m_IsOn) g->NotifyToggleOn(this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.get()) g->Unregister(this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [except](const Handle<Toggle>& t) { return t && t.get() != except && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    // Walks a copy, because a listener may enable, disable or regroup toggles and so change
    // m_Toggles.
    for (const auto& t : std::vector<Handle<Toggle>>(m_Toggles)) {
        if (Toggle* toggle = t.get()) toggle->Set(false, sendCallback);
    }
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Handle<Toggle>(t)) == m_Toggles.end())
        m_Toggles.emplace_back(t);
}

// Drops handles whose toggle is gone along with t.
void ToggleGroup::Unregister(Toggle* t) {
    m_Toggles.erase(std::remove_if(m_Toggles.begin(), m_Toggles.end(),
                                   [t](const Handle<Toggle>& h) { return !h || h.get() == t; }),
                    m_Toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (const auto& h : std::vector<Handle<Toggle>>(m_Toggles)) {
        Toggle* t = h.get();
        if (t == nullptr || t == on || !t->m_IsOn) continue;
        t->m_IsOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Fields(FieldReader& r) {
    r("allowSwitchOff", allowSwitchOff);
}

}  // namespace oto

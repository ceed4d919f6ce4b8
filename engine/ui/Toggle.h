#pragma once
// An on/off selectable: a click flips isOn, shows or hides its check graphic and raises
// onValueChanged. Toggles in one ToggleGroup are exclusive: turning one on turns the others off,
// and the last one on stays on unless the group allows switching off.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace oto {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Handle<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    [[nodiscard]] ToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldReader& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool m_IsOn = true;
    Handle<ToggleGroup> m_Group;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] bool AnyTogglesOnExcept(const Toggle* except) const;
    void SetAllTogglesOff(bool sendCallback = true);
    void Fields(FieldReader& r) override;

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<Handle<Toggle>> m_Toggles;
};

}  // namespace oto

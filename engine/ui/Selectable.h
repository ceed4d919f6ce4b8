#pragma once
// The base of the controls the pointer works (buttons, toggles, input fields): whether it can be
// used, and a colour transition of its target graphic between normal, highlighted (pointer over
// it), pressed, selected and disabled. It cannot be used when it is not interactable or a canvas
// group above it is not. Transitions are immediate; sprite swaps and animations are not done.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
        void Fields(FieldReader& r);
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    [[nodiscard]] bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Interactable, and every canvas group above allows it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState currentSelectionState() const { return StateFor(IsInteractable()); }
    // Makes it the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas groups that change what can be used.
    void Update() override;
    virtual void DoStateTransition(SelectionState state);
    void EvaluateAndTransition();
    [[nodiscard]] SelectionState StateFor(bool interactable) const;
    void ApplyState(SelectionState state);

    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;

  private:
    bool m_Interactable = true;
    std::optional<SelectionState> m_Applied;
    Handle<RectTransform> m_RectTransform;
};

template <>
struct EnumNames<Selectable::Transition> {
    static std::optional<Selectable::Transition> FromName(std::string_view name);
};

}  // namespace oto

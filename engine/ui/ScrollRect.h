#pragma once
// A scroll view: dragging moves the content inside the viewport, horizontally and/or vertically.
// Movement is unrestricted, elastic (the content may be pulled past its edges and springs back)
// or clamped (it stops at its edges); after a drag the content glides on with inertia and slows
// by the deceleration rate per second. The normalized position runs from 0 (left, bottom) to 1
// (right, top). Runs on unscaled time, in LateUpdate, as the common engine does.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // its own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    [[nodiscard]] const Vector2& velocity() const { return m_Velocity; }
    void SetVelocity(const Vector2& v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {0, 0}; }
    [[nodiscard]] bool isDragging() const { return m_Dragging; }

    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    [[nodiscard]] float horizontalNormalizedPosition();
    [[nodiscard]] float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        [[nodiscard]] Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    [[nodiscard]] RectTransform* viewRect() const;
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 m_Velocity{0, 0};
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vector2 m_PointerStartLocalCursor{0, 0};
    Vector2 m_ContentStartPosition{0, 0};
    Bounds m_ViewBounds, m_ContentBounds, m_PrevViewBounds, m_PrevContentBounds;
    Vector2 m_PrevPosition{0, 0};
    bool m_HasPrev = false;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static std::optional<ScrollRect::MovementType> FromName(std::string_view name);
};

}  // namespace oto

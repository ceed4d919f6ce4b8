/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel, inertia and calls
 * that set a normalized position. UpdateBounds measures both rectangles in the viewport's space,
 * and CalculateOffset uses those stored bounds to find how far the content must move back to cover
 * the view, so the bounds have to be refreshed after a change of position. The drag and wheel
 * handlers move the content at once, while LateUpdate does the spring-back and glide, derives the
 * velocity from a drag and raises onValueChanged when something differs from the stored previous
 * values.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace oto {

std::optional<ScrollRect::MovementType> EnumNames<ScrollRect::MovementType>::FromName(std::string_view name) {
    using M = ScrollRect::MovementType;
    static constexpr std::pair<std::string_view, M> kNames[] = {
        {"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}};
    return EnumFromName(name, kNames);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (view == nullptr) return;
    const Rect vr = view->rect();
    m_ViewBounds = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (c == nullptr) {
        m_ContentBounds = {};
        return;
    }
    // The content's corners in the view's space.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform* vt = view->transform();
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        const Vector3 p = vt->InverseTransformPoint(w);
        mn = glm::min(mn, Vector2{p.x, p.y});
        mx = glm::max(mx, Vector2{p.x, p.y});
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = mx - mn;
    Vector2 centre = (mn + mx) * 0.5f;
    const Vector2 excess = m_ViewBounds.size() - size;
    const Vector2 pivot = c->pivot();
    // Content from -50 to -10 with pivot 0, in a view from -50 to 50, has an excess of 60: the
    // centre moves from -30 to 0 and the bounds become -50 to 50, so small content resting at its
    // pivot's side shows no gap.
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_ViewBounds.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_ViewBounds.size().y;
    }
    m_ContentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that would close the gap between content and view edges after a move by delta;
// zero means there is none. With the view at 0 to 100 and the content at 10 to 210, the left gap
// gives -10. Gaps within 0.001 are ignored, and a disabled axis yields 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = m_ContentBounds.min, mx = m_ContentBounds.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = m_ViewBounds.max.x - mx.x;
        const float minOffset = m_ViewBounds.min.x - mn.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = m_ViewBounds.max.y - mx.y;
        const float minOffset = m_ViewBounds.min.y - mn.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Damps an overstretch so that it approaches viewSize without passing it, keeping the sign: 100
// past the edge of a view 100 wide gives about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A disabled axis keeps its current coordinate whatever the caller computed, so callers may fill
// in both.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Halts a glide still under way; OnBeginDrag leaves the velocity alone.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    m_Velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || content.get() == nullptr) return;
    UpdateBounds();
    m_PointerStartLocalCursor = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr,
                                                             m_PointerStartLocalCursor);
    // OnDrag adds the whole pointer travel to this start position instead of summing steps, so the
    // damping at an edge does not pile up and moving the pointer back moves the content back.
    m_ContentStartPosition = content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || !isActiveAndEnabled() || content.get() == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr,
                                                                  local))
        return;
    UpdateBounds();
    const Vector2 pointerDelta = local - m_PointerStartLocalCursor;
    Vector2 position = m_ContentStartPosition + pointerDelta;
    // The bounds belong to the current position, so the proposed one is passed as a difference
    // from it.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The content has just been put back on its edge, and offset points inward; subtracting
        // its damped value lets the content pass the edge in the direction pulled.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || content.get() == nullptr) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel down is positive; the UI's up is positive.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it: for vertical only, a
        // delta of (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    // Makes the next LateUpdate spring back over three times the usual smoothing time, since an
    // elastic wheel step may leave the content past its edge.
    m_Scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    // Layout can change the content's size, so it runs before the bounds are measured.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!m_Dragging && dt > 0 && (offset != Vector2{0, 0} || m_Velocity != Vector2{0, 0})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_Velocity[axis];
                float smoothTime = elasticity;
                if (m_Scrolling) smoothTime *= 3.0f;
                position[axis] = math::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                  smoothTime, dt, math::Infinity);
                if (std::fabs(speed) < 1) speed = 0;
                m_Velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt keeps the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second. Below 1 unit per second it is set
                // to zero so the glide ends.
                m_Velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_Velocity[axis]) < 1) m_Velocity[axis] = 0;
                position[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 o = CalculateOffset(position - c->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && inertia && dt > 0) {
        // The velocity moves towards the latest drag speed by ten times dt, a fifth of the way at
        // 0.02 s. This smooths uneven pointer steps, and holding still before the release lets the
        // velocity fade.
        const Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = m_Velocity + (newVelocity - m_Velocity) * std::min(1.0f, dt * 10.0f);
    }
    // m_HasPrev is false after enabling, so the first pass reports the position even if nothing
    // moved.
    if (!m_HasPrev || !(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        c->anchoredPosition() != m_PrevPosition) {
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    m_Scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.get()) m_PrevPosition = c->anchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
    m_HasPrev = true;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = m_ContentBounds.size().x - m_ViewBounds.size().x;
    if (hidden <= 0.001f) return m_ViewBounds.min.x > m_ContentBounds.min.x ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -50 to 250 hides 200, so 50 / 200 gives 0.25. The
    // check above keeps the divisor from being zero.
    return (m_ViewBounds.min.x - m_ContentBounds.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = m_ContentBounds.size().y - m_ViewBounds.size().y;
    if (hidden <= 0.001f) return m_ViewBounds.min.y > m_ContentBounds.min.y ? 1.0f : 0.0f;
    return (m_ViewBounds.min.y - m_ContentBounds.min.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// Inverts the normalized getters: 0.25 with 200 hidden puts the content's lower edge 50 before the
// view's. The position is written directly, so this also moves an axis on which dragging is
// disabled, and value is not limited to 0..1.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    const float hidden = m_ContentBounds.size()[axis] - m_ViewBounds.size()[axis];
    const float contentMin = m_ViewBounds.min[axis] - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    const float target = anchored[axis] + contentMin - m_ContentBounds.min[axis];
    if (std::fabs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        c->SetAnchoredPosition(anchored);
        m_Velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::Fields(FieldReader& r) {
    r("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
    r("movementType", movementType)("elasticity", elasticity)("inertia", inertia);
    r("decelerationRate", decelerationRate)("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::Awake() {
    ui::RequireRectTransform(gameObject());
}

void ScrollRect::OnEnable() {
    m_HasPrev = false;
}

void ScrollRect::OnDisable() {
    // OnDrag ignores events unless m_Dragging is set, so a drag cut off here does not resume when
    // the component is enabled again.
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {0, 0};
}

}  // namespace oto

#pragma once
// Conversions between screen points and rectangles. Screen-space canvases put their elements on
// the screen's pixels, so the camera argument of the common signatures is accepted and unused.
#include "engine/math/Math3D.h"

namespace oto {

class Component;
class RectTransform;

namespace RectTransformUtility {

// The point in the rectangle's own space (the plane of its rectangle); false when the
// rectangle is degenerate (scaled to nothing).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                        const Component* camera, Vector2& localPoint);
// The point in world space on the rectangle's plane; false when degenerate.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                        const Component* camera, Vector3& worldPoint);
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                const Component* camera = nullptr);
// Screen pixels of a world point under a screen-space canvas.
[[nodiscard]] Vector2 WorldToScreenPoint(const Component* camera, const Vector3& worldPoint);

}  // namespace RectTransformUtility
}  // namespace oto

/*
 * Converts between screen points and an element's own space, treating world x and y as screen
 * pixels and ignoring the camera. The containment test and the world conversion both build on the
 * local conversion and fail when it does.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace oto::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                        const Component* /*camera*/, Vector2& localPoint) {
    if (rect == nullptr) return false;
    const Matrix4& m = rect->transform()->localToWorldMatrix();
    // The matrix is indexed by column, then row. Only its x and y part is inverted: at scale 2 and
    // position (100, 50), the point (120, 60) becomes (10, 5).
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    // An element scaled to nothing or seen edge-on has no inverse; localPoint is then left
    // unwritten.
    if (std::fabs(det) < 1e-9f) return false;
    const float x = screenPoint.x - m[3][0], y = screenPoint.y - m[3][1];
    localPoint = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                        const Component* camera, Vector3& worldPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Going through local space gives the point the depth of the element's plane.
    worldPoint = rect->transform()->TransformPoint({local.x, local.y, 0});
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                  const Component* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return ui::Contains(rect->rect(), local);
}

Vector2 WorldToScreenPoint(const Component* /*camera*/, const Vector3& worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace oto::RectTransformUtility

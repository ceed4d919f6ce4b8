#pragma once
// Small value types shared by the UI toolkit: rectangle helpers over oto::Rect, text and child
// alignment, padding, and the axis and edge names the layout operations take.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/device/Application.h"
#include "engine/math/Math3D.h"

namespace oto {

class FieldReader;
class GameObject;
class RectTransform;

// Names for enumerations read from templates (the primary template lives with FieldReader).
template <class T>
struct EnumNames;

// Looks a name up in a table of (name, value) pairs.
template <class E, std::size_t N>
std::optional<E> EnumFromName(std::string_view name, const std::pair<std::string_view, E> (&table)[N]) {
    for (const auto& [n, v] : table) {
        if (n == name) return v;
    }
    return std::nullopt;
}

namespace ui {

inline float XMax(const Rect& r) {
    return r.x + r.width;
}
inline float YMax(const Rect& r) {
    return r.y + r.height;
}
inline Vector2 Min(const Rect& r) {
    return {r.x, r.y};
}
inline Vector2 Max(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline Vector2 Size(const Rect& r) {
    return {r.width, r.height};
}
inline Vector2 Center(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
inline bool Contains(const Rect& r, const Vector2& p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
inline bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(XMax(a), XMax(b)), y1 = std::min(YMax(a), YMax(b));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
inline Rect FromMinMax(const Vector2& mn, const Vector2& mx) {
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// The object's rect transform, added when it has none (every UI component needs one).
RectTransform* RequireRectTransform(GameObject* go);

// The screen's dots per inch when the device layer knows them (0: unknown). Physical-size
// canvas scaling and the drag threshold follow it.
inline float screenDpi = 0.0f;

}  // namespace ui

// Where text sits in its rectangle, and where a layout group puts its children.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// 0 for left, 0.5 for centre, 1 for right; and 0 top, 0.5 middle, 1 bottom (the layout groups
// measure from the top).
inline float HorizontalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float VerticalAlignmentFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// Padding inside a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    void Fields(FieldReader& r);
};

template <>
struct EnumNames<TextAnchor> {
    static std::optional<TextAnchor> FromName(std::string_view name);
};

}  // namespace oto

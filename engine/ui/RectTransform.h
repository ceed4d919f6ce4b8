#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot,
// anchored position and size delta, as the common engine does. It works beside the object's
// Transform: the anchored position lives in the Transform's local position (offset by the
// anchors' reference point), so tweens and code that move the Transform move the element, and
// scale and rotation are the Transform's.
//
// The rectangle is computed lazily from the root canvas down and cached: a node is recomputed
// when one of its own values changed or its parent's rectangle did. When the anchors' reference
// point moves (the parent was resized, the anchors or pivot changed), the local position moves
// with it, so the anchored position stays what it was.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    [[nodiscard]] const Vector2& anchorMin() const { return m_AnchorMin; }
    [[nodiscard]] const Vector2& anchorMax() const { return m_AnchorMax; }
    [[nodiscard]] const Vector2& pivot() const { return m_Pivot; }
    [[nodiscard]] const Vector2& sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);

    // The pivot's position relative to the anchors' reference point, in the parent's units.
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in the object's own space (x and y measured from the pivot).
    [[nodiscard]] Rect rect() const;
    // Corners in the object's space and in world space (screen pixels for screen-space canvases):
    // bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Sets the size along one axis while keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Brings the cached rectangle (and those above it) up to date now.
    void ForceUpdateRectTransforms() const { EnsureUpToDate(); }

    // The parent's rect transform, or null when the parent has none.
    [[nodiscard]] RectTransform* parentRectTransform() const;

    void Fields(FieldReader& r) override;

    // ---- for the toolkit ----
    // The UI components on the same object, each set by its component while it is enabled on
    // an active object, so that the toolkit's passes need no component look-ups.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        RectMask2D* rectMask = nullptr;
        Mask* mask = nullptr;
    };
    Parts parts;
    // Whether the canvas groups above allow interaction, as of the last UI pass (selectables'
    // per-frame look; events ask the groups themselves).
    bool groupsAllowInteraction = true;

    // Recomputes this node alone, assuming its parent is up to date (the layout pass walks down).
    void RefreshFromParent() const;
    // The rectangle as last computed (the layout pass reads it right after RefreshFromParent).
    [[nodiscard]] const Rect& cachedRect() const { return m_Rect; }
    // Counts the changes of the rectangle, so that children know when to follow.
    [[nodiscard]] std::uint32_t rectVersion() const { return m_Version; }
    // Sets anchors, size and anchored position in one go (layout groups), assuming the parent is
    // up to date; nothing changes when the values are already there.
    void SetLayoutDriven(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta,
                         const Vector2& anchoredPosition, int axisMask);

  private:
    void EnsureUpToDate() const;
    void Recompute(const RectTransform* parent) const;
    void DriveAsRootCanvas() const;
    void MarkDirty() { m_Dirty = true; }

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};

    // The cache.
    mutable Rect m_Rect{-50, -50, 100, 100};
    mutable Vector2 m_AnchorRef{0, 0};  // the anchors' reference point in the parent's space
    mutable bool m_RefKnown = false;    // false until the first computation
    mutable bool m_Dirty = true;
    mutable std::uint32_t m_Version = 1;
    mutable std::uint32_t m_SeenParentVersion = 0;
    mutable const RectTransform* m_SeenParent = nullptr;
    mutable const Transform* m_ParentTransform = nullptr;
    mutable Handle<RectTransform> m_ParentRect;
    // An anchored position read from a template before any layout: applied at the first
    // computation unless code has moved the Transform since.
    mutable bool m_HasPendingAnchored = false;
    Vector2 m_PendingAnchored{0, 0};
    Vector2 m_LocalAtFields{0, 0};
};

}  // namespace oto

/*
 * Computes rectangles from anchors, pivot and size delta, and keeps each element's Transform in
 * step with its anchors. Setters only mark the node dirty; reading a rectangle or an anchored
 * position refreshes the chain of ancestors from the top down, and each node compares its parent's
 * version with the one it last saw. Screen-space root canvases take their values from the screen
 * instead. The cache is mutable because const getters fill it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace oto {
namespace {

// Bounds the stack array in EnsureUpToDate, which refreshes a node and at most its 63 nearest
// ancestors.
constexpr int kMaxDepth = 64;

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Setting an equal value leaves the cache valid, so code may call the setters every frame
    // without forcing a recomputation.
    if (v == m_AnchorMin) return;
    m_AnchorMin = v;
    MarkDirty();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (v == m_AnchorMax) return;
    m_AnchorMax = v;
    MarkDirty();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == m_Pivot) return;
    m_Pivot = v;
    MarkDirty();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v == m_SizeDelta) return;
    m_SizeDelta = v;
    MarkDirty();
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* pt = transform()->parent();
    // The look-up is repeated after a change of parent or while the handle is empty, so a
    // RectTransform added to the parent later is still found.
    if (pt != m_ParentTransform || (pt != nullptr && !m_ParentRect)) {
        m_ParentTransform = pt;
        m_ParentRect = pt != nullptr ? pt->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return m_ParentRect.get();
}

void RectTransform::EnsureUpToDate() const {
    const RectTransform* chain[kMaxDepth];
    int n = 0;
    for (const RectTransform* r = this; r != nullptr && n < kMaxDepth; r = r->parentRectTransform())
        chain[n++] = r;
    // Parents go first, because each node reads its parent's cached rectangle and version.
    for (int i = n - 1; i >= 0; --i) chain[i]->RefreshFromParent();
}

void RectTransform::RefreshFromParent() const {
    if (parts.canvas != nullptr && parts.canvas->renderMode != CanvasRenderMode::WorldSpace &&
        parts.canvas->isRootCanvas()) {
        // Done on each refresh without a dirty check, since the screen size or scale factor can
        // change without this node being marked.
        DriveAsRootCanvas();
        return;
    }
    const RectTransform* parent = parentRectTransform();
    const std::uint32_t pv = parent != nullptr ? parent->m_Version : 0;
    // The parent pointer is compared as well as the version, because a new parent may happen to
    // carry the same version number.
    if (!m_Dirty && m_RefKnown && parent == m_SeenParent && pv == m_SeenParentVersion) return;
    Recompute(parent);
}

void RectTransform::Recompute(const RectTransform* parent) const {
    const Rect pr = parent != nullptr ? parent->m_Rect : Rect{};
    const Vector2 psize{pr.width, pr.height};
    // With a parent 200 wide starting at x -100, anchors 0 to 1, pivot 0.5 and size delta -20, the
    // width is 200 - 20 = 180, the rectangle starts at -90 and the reference point is -100 + 100 =
    // 0.
    const Vector2 size = psize * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    const Rect r{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    const Vector2 ref = Vector2{pr.x, pr.y} + psize * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);

    Transform* t = transform();
    const Vector3 local = t->localPosition();
    if (!m_RefKnown) {
        // The first computation: a template's anchored position is placed now; otherwise the
        // Transform's position stands as it is.
        if (m_HasPendingAnchored && XY(local) == m_LocalAtFields) {
            t->SetLocalPosition({ref.x + m_PendingAnchored.x, ref.y + m_PendingAnchored.y, local.z});
        }
        m_HasPendingAnchored = false;
        m_RefKnown = true;
    } else if (ref != m_AnchorRef) {
        // Shifting by the reference point's own movement keeps local minus reference, the anchored
        // position, constant.
        t->SetLocalPosition({local.x + ref.x - m_AnchorRef.x, local.y + ref.y - m_AnchorRef.y, local.z});
    }
    m_AnchorRef = ref;
    if (!ui::SameRect(r, m_Rect)) {
        m_Rect = r;
        // The version counts changes of the rectangle only; a mere move reaches the children
        // through their Transforms, without recomputing them.
        ++m_Version;
    }
    m_Dirty = false;
    m_SeenParent = parent;
    m_SeenParentVersion = parent != nullptr ? parent->m_Version : 0;
}

void RectTransform::DriveAsRootCanvas() const {
    // A screen-space root canvas covers the screen: its units are pixels divided by the scale
    // factor, and its Transform puts that rectangle on the screen's pixels.
    Canvas* canvas = parts.canvas;
    canvas->UpdateScaleFactor();
    const float s = canvas->scaleFactor();
    const Vector2 screen = canvas->screenSize();
    // A 1920 by 1080 screen at scale 2 gives 960 by 540 units, with the rectangle starting at
    // (-480, -270) around a pivot placed at pixel (960, 540).
    const Vector2 size = screen / s;
    // The root's own values are driven too; components are never const objects.
    auto* self = const_cast<RectTransform*>(this);
    self->m_AnchorMin = {0, 0};
    self->m_AnchorMax = {0, 0};
    self->m_Pivot = {0.5f, 0.5f};
    self->m_SizeDelta = size;
    const Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (!ui::SameRect(r, m_Rect)) {
        m_Rect = r;
        ++m_Version;
    }
    Transform* t = transform();
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    if (t->parent() == nullptr) {
        // Each value is compared first so that an unchanged canvas does not touch its Transform at
        // every refresh.
        if (t->localPosition() != centre) t->SetLocalPosition(centre);
        if (t->localScale() != Vector3{s, s, s}) t->SetLocalScale({s, s, s});
        if (t->localRotation() != math::Identity()) t->SetLocalRotation(math::Identity());
    } else {
        if (t->position() != centre) t->SetPosition(centre);
        if (t->rotation() != math::Identity()) t->SetRotation(math::Identity());
        const Vector3 parentScale = t->parent()->lossyScale();
        // Dividing by the parent's scale leaves the canvas at s overall: s 2 under a parent scale
        // of 4 needs 0.5. A zero parent scale cannot be divided out, so s is used directly.
        const Vector3 want{parentScale.x != 0 ? s / parentScale.x : s,
                           parentScale.y != 0 ? s / parentScale.y : s,
                           parentScale.z != 0 ? s / parentScale.z : s};
        if (t->localScale() != want) t->SetLocalScale(want);
    }
    m_AnchorRef = {0, 0};
    m_RefKnown = true;
    m_Dirty = false;
    // Forgetting the parent makes the next ordinary refresh under a parent rectangle recompute,
    // should this stop being a driven root.
    m_SeenParent = nullptr;
    m_SeenParentVersion = 0;
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureUpToDate();
    return XY(transform()->localPosition()) - m_AnchorRef;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // The reference point must be current before the position is built on it; z is left as it was.
    EnsureUpToDate();
    const Vector3 local = transform()->localPosition();
    const Vector3 want{m_AnchorRef.x + v.x, m_AnchorRef.y + v.y, local.z};
    if (want != local) transform()->SetLocalPosition(want);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_SizeDelta * m_Pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_SizeDelta * (Vector2{1, 1} - m_Pivot);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Measured before the size changes, since offsetMin depends on it. The upper-right corner
    // stays put: from size 100 at position 0 with pivot 0.5, moving the minimum from -50 to -30
    // gives size 80 and position 10, so the maximum is still 50.
    const Vector2 offset = v - offsetMin();
    SetSizeDelta(m_SizeDelta - offset);
    SetAnchoredPosition(anchoredPosition() + offset * (Vector2{1, 1} - m_Pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    SetSizeDelta(m_SizeDelta + offset);
    SetAnchoredPosition(anchoredPosition() + offset * m_Pivot);
}

Rect RectTransform::rect() const {
    EnsureUpToDate();
    return m_Rect;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // This comes before the matrix is read, because refreshing the rectangle may move the
    // Transform.
    GetLocalCorners(corners);
    const Matrix4& m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(corners[i], 1.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRectTransform();
    const float parentSize =
        parent != nullptr ? (i == 0 ? parent->rect().width : parent->rect().height) : 0.0f;
    Vector2 sd = m_SizeDelta;
    // Only the part beyond the anchors' span is stored: size 150 in a parent of 200 with anchors 0
    // to 1 gives -50. Without a parent rectangle it is the size itself.
    sd[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 mn = m_AnchorMin, mx = m_AnchorMax, sd = m_SizeDelta;
    mn[axis] = anchor;
    mx[axis] = anchor;
    sd[axis] = size;
    SetAnchorMin(mn);
    SetAnchorMax(mx);
    SetSizeDelta(sd);
    // Read after the setters so that it is relative to the new anchors; the other axis keeps its
    // value.
    Vector2 pos = anchoredPosition();
    // From the top or right edge, inwards is negative: inset 10, size 100 and pivot 0.5 give -10 -
    // 50 = -60.
    pos[axis] = end ? -inset - size * (1.0f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    SetAnchoredPosition(pos);
}

void RectTransform::SetLayoutDriven(const Vector2& anchorMin, const Vector2& anchorMax,
                                    const Vector2& sizeDelta, const Vector2& anchoredPosition, int axisMask) {
    Vector2 mn = m_AnchorMin, mx = m_AnchorMax, sd = m_SizeDelta;
    for (int a = 0; a < 2; ++a) {
        if ((axisMask & (1 << a)) == 0) continue;
        mn[a] = anchorMin[a];
        mx[a] = anchorMax[a];
        sd[a] = sizeDelta[a];
    }
    SetAnchorMin(mn);
    SetAnchorMax(mx);
    SetSizeDelta(sd);
    // Brings the reference point in line with the new anchors before the position is derived from
    // it. Only this node is refreshed, so the caller must have updated the parent.
    RefreshFromParent();
    const Vector3 local = transform()->localPosition();
    Vector3 want = local;
    for (int a = 0; a < 2; ++a) {
        if ((axisMask & (1 << a)) != 0) want[a] = m_AnchorRef[a] + anchoredPosition[a];
    }
    if (want != local) transform()->SetLocalPosition(want);
}

void RectTransform::Fields(FieldReader& r) {
    Vector2 anchored = m_PendingAnchored;
    const bool hasAnchored = r.json().contains("anchoredPosition");
    r("anchorMin", m_AnchorMin)("anchorMax", m_AnchorMax)("pivot", m_Pivot)("sizeDelta", m_SizeDelta);
    r("anchoredPosition", anchored);
    // Offsets are another way to say size delta and anchored position.
    const bool hasOffsets = r.json().contains("offsetMin") || r.json().contains("offsetMax");
    if (hasOffsets) {
        // Both offsets start from the values already read, so giving just one keeps the other
        // corner. A minimum of 10 and a maximum of -10 give a size delta of -20 and, with pivot
        // 0.5, a position of 0.
        Vector2 om = anchored - m_SizeDelta * m_Pivot;
        Vector2 oM = anchored + m_SizeDelta * (Vector2{1, 1} - m_Pivot);
        r("offsetMin", om)("offsetMax", oM);
        m_SizeDelta = oM - om;
        anchored = om + m_SizeDelta * m_Pivot;
    }
    if (hasAnchored || hasOffsets) {
        m_PendingAnchored = anchored;
        m_HasPendingAnchored = true;
        m_LocalAtFields = XY(transform()->localPosition());
        // A node that has been computed before gets the position at once, as the pending value is
        // only looked at in the first computation.
        if (m_RefKnown) {
            m_HasPendingAnchored = false;
            SetAnchoredPosition(anchored);
        }
    }
    // The reader wrote the members without the setters, so the node is marked here; if the
    // reference point then moves, the next refresh carries the position along.
    MarkDirty();
}

}  // namespace oto

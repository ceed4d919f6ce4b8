/*
 * Pages a scroll view by setting its content's local position. Selecting a child stores its index
 * and target position and reports the index; InitScroll then jumps there, while MovePos and the
 * end of a drag raise the gliding flag, on which Update eases the content closer frame by frame.
 * MovePos does nothing until InitScroll or a finished drag has counted the children, as the last
 * index starts at -1.
 */
#include "src/ui/NuvScrollRectHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void NuvScrollRectHelper::Awake() {
    if (!scrollRect) scrollRect = GetComponent<oto::ScrollRect>();
}

oto::Transform* NuvScrollRectHelper::Content() const {
    oto::ScrollRect* scroll = scrollRect.get();
    oto::RectTransform* content = scroll != nullptr ? scroll->content.get() : nullptr;
    return content != nullptr ? content->transform() : nullptr;
}

// The content moves opposite to the child: a child at x = 300 needs the content at x = -300. An
// axis that does not scroll keeps its current value, and an index outside the children gives back
// the current target.
oto::Vector3 NuvScrollRectHelper::TargetFor(int pIndex) const {
    oto::Transform* content = Content();
    if (content == nullptr || pIndex < 0 || pIndex >= content->childCount()) return m_Target;
    oto::Vector3 target = content->localPosition();
    const oto::Vector3 child = content->GetChild(pIndex)->localPosition();
    const oto::ScrollRect* scroll = scrollRect.get();
    if (scroll->horizontal) target.x = -child.x;
    if (scroll->vertical) target.y = -child.y;
    return target;
}

float NuvScrollRectHelper::SqrDistance(const oto::Vector3& a, const oto::Vector3& b) const {
    const oto::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The callback runs once index and target are stored but before the caller moves the content, and
// also when the same child is selected again.
void NuvScrollRectHelper::Select(int pIndex) {
    m_CurIndex = pIndex;
    m_Target = TargetFor(pIndex);
    if (curItemChangeAc) curItemChangeAc(pIndex);
}

void NuvScrollRectHelper::InitScroll(int pIndex) {
    oto::Transform* content = Content();
    if (content == nullptr) return;
    m_LastIndex = content->childCount() - 1;
    if (m_LastIndex < 0) return;
    Select(std::clamp(pIndex, 0, m_LastIndex));
    m_Gliding = false;
    content->SetLocalPosition(m_Target);
}

void NuvScrollRectHelper::MovePos(int pStep) {
    if (Content() == nullptr || m_LastIndex < 0) return;
    Select(std::clamp(m_CurIndex + pStep, 0, m_LastIndex));
    m_Gliding = true;
}

void NuvScrollRectHelper::OnBeginDrag(oto::PointerEventData& /*eventData*/) {
    m_Gliding = false;
}

void NuvScrollRectHelper::OnEndDrag(oto::PointerEventData& /*eventData*/) {
    oto::ScrollRect* scroll = scrollRect.get();
    oto::Transform* content = Content();
    if (content == nullptr) return;
    // With inertia left on, the scroll view's own movement would compete with the glide.
    scroll->inertia = false;
    scroll->StopMovement();
    m_LastIndex = content->childCount() - 1;
    const oto::Vector3 here = content->localPosition();
    int nearest = -1;
    // Squared units: 1000 is a reach of about 31.6. If no child is that close, the selection and
    // the content stay as they are.
    float best = kSnapSqrDistance;
    for (int i = 0; i <= m_LastIndex; ++i) {
        const float d = SqrDistance(here, TargetFor(i));
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest < 0) return;
    Select(nearest);
    m_Gliding = true;
}

void NuvScrollRectHelper::Update() {
    if (!m_Gliding) return;
    oto::Transform* content = Content();
    if (content == nullptr) {
        m_Gliding = false;
        return;
    }
    // Each frame covers a share of what remains, a fifth at 0.02 s, so the steps keep shrinking
    // and a small stop distance has to end the glide.
    const oto::Vector3 next =
        oto::math::Lerp(content->localPosition(), m_Target, kGlideRate * oto::Time::deltaTime());
    content->SetLocalPosition(next);
    if (SqrDistance(next, m_Target) < kStopSqrDistance) m_Gliding = false;
}

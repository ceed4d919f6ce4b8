#pragma once
// Snaps a scroll view to its content's children, one page per child: after a drag the child
// nearest to the view's origin (within a squared distance of 1000) is selected and the content
// glides there; MovePos steps the selection. Sits beside the ScrollRect it drives.
#include <functional>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

class NuvScrollRectHelper : public oto::Component,
                            public oto::IBeginDragHandler,
                            public oto::IEndDragHandler {
  public:
    static constexpr float kSnapSqrDistance = 1000.0f;
    static constexpr float kGlideRate = 10.0f;
    static constexpr float kStopSqrDistance = 0.00005f;

    oto::Handle<oto::ScrollRect> scrollRect;  // the one on this object when not set
    std::function<void(int)> curItemChangeAc;

    // Takes the view's content, selects the child and jumps there.
    void InitScroll(int pIndex);
    // Moves the selection by pStep children, within the children, and glides there.
    void MovePos(int pStep);
    [[nodiscard]] int curIndex() const { return m_CurIndex; }
    [[nodiscard]] int lastIndex() const { return m_LastIndex; }
    [[nodiscard]] bool isGliding() const { return m_Gliding; }

    void OnBeginDrag(oto::PointerEventData& eventData) override;
    void OnEndDrag(oto::PointerEventData& eventData) override;

    // Fields: scrollRect.
    void Fields(oto::FieldReader& r) override { r("scrollRect", scrollRect); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    oto::Transform* Content() const;
    // The content position that brings the child to the view's origin.
    [[nodiscard]] oto::Vector3 TargetFor(int pIndex) const;
    [[nodiscard]] float SqrDistance(const oto::Vector3& a, const oto::Vector3& b) const;
    void Select(int pIndex);

    int m_CurIndex = 0;
    int m_LastIndex = -1;
    bool m_Gliding = false;
    oto::Vector3 m_Target{0, 0, 0};
};

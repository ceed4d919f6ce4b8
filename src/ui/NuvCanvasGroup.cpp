/*
 * Fades or slides a canvas in answer to global events that address it by name. Awake fills in
 * missing references and subscribes; the list versions check for the name and then hand over to
 * the single ones. Fades run on the canvas group and moves on the root's transform, so the two can
 * overlap, but both switch the same raycast flag. Hiding turns that flag off at once, while
 * showing turns it on only at the end.
 */
#include "src/ui/NuvCanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvEaseField.h"

void NuvCanvasGroup::Fields(oto::FieldReader& r) {
    r("SelfName", SelfName)("SelfCanvas", SelfCanvas)("MoveRoot", MoveRoot)("ShowPos", ShowPos)("HidePos",
                                                                                                HidePos);
    NuvFramework::ReadEase(r, "ShowEase", ShowEase);
    NuvFramework::ReadEase(r, "HideEase", HideEase);
}

void NuvCanvasGroup::Awake() {
    if (!SelfCanvas) {
        SelfCanvas = GetComponent<oto::CanvasGroup>();
        // An element without a canvas group gets one, so fades have something to work on.
        if (!SelfCanvas) SelfCanvas = gameObject()->AddComponent<oto::CanvasGroup>();
    }
    if (!MoveRoot) MoveRoot = gameObject();
    NuvEvents::SetCanvasAlphaAc.Add(this, &NuvCanvasGroup::SetCanvasAlpha);
    NuvEvents::SetListCanvasAlphaAc.Add(this, &NuvCanvasGroup::SetListCanvasAlpha);
    NuvEvents::MoveCanvasAc.Add(this, &NuvCanvasGroup::MoveCanvas);
    NuvEvents::MoveListCanvasAc.Add(this, &NuvCanvasGroup::MoveListCanvas);
}

void NuvCanvasGroup::OnDestroy() {
    // Mirrors the four subscriptions in Awake; one left behind would let an event reach a
    // destroyed component.
    NuvEvents::SetCanvasAlphaAc.Remove(this, &NuvCanvasGroup::SetCanvasAlpha);
    NuvEvents::SetListCanvasAlphaAc.Remove(this, &NuvCanvasGroup::SetListCanvasAlpha);
    NuvEvents::MoveCanvasAc.Remove(this, &NuvCanvasGroup::MoveCanvas);
    NuvEvents::MoveListCanvasAc.Remove(this, &NuvCanvasGroup::MoveListCanvas);
}

bool NuvCanvasGroup::Answers(const std::string& pName) const {
    return pName == SelfName || pName == kAllCanvas;
}

bool NuvCanvasGroup::Listed(const std::vector<std::string>& pNames) const {
    // Only the exact name counts here; kAllCanvas inside a list does not address every canvas.
    return std::find(pNames.begin(), pNames.end(), SelfName) != pNames.end();
}

oto::CanvasGroup* NuvCanvasGroup::Group() {
    return SelfCanvas.get();
}

oto::Transform* NuvCanvasGroup::Root() {
    oto::GameObject* go = MoveRoot.get();
    return go != nullptr ? go->transform() : nullptr;
}

void NuvCanvasGroup::SetCanvasAlpha(const std::string& pName, bool pRaycast, float pValue, float pAnimTime) {
    if (!Answers(pName)) return;
    oto::CanvasGroup* group = Group();
    if (group == nullptr) return;
    // Stops a running fade first, so that two tweens do not drive the same alpha.
    oto::DOKill(group);
    if (!pRaycast) group->blocksRaycasts = false;
    // With no time to animate, the value and the raycast flag are set within this call and no
    // tween is made.
    if (pAnimTime <= 0) {
        group->SetAlpha(pValue);
        if (pRaycast) group->blocksRaycasts = true;
        return;
    }
    // The group may be destroyed before the fade ends, so the callback holds a handle and checks
    // it.
    oto::Handle<oto::CanvasGroup> target(group);
    auto fade = oto::DOFade(group, pValue, pAnimTime);
    if (pRaycast) {
        fade.OnComplete([target] {
            if (oto::CanvasGroup* g = target.get()) g->blocksRaycasts = true;
        });
    }
}

void NuvCanvasGroup::SetListCanvasAlpha(const std::vector<std::string>& pNames, bool pRaycast, float pValue,
                                        float pAnimTime) {
    // Passes its own name, which Answers accepts, so each listed canvas changes only itself.
    if (Listed(pNames)) SetCanvasAlpha(SelfName, pRaycast, pValue, pAnimTime);
}

void NuvCanvasGroup::MoveCanvas(const std::string& pName, bool pShow, float pAnimTime) {
    if (!Answers(pName)) return;
    oto::Transform* root = Root();
    if (root == nullptr) return;
    oto::DOKill(root);
    // The group may be missing here: the root still moves, and only the raycast switching is
    // skipped.
    oto::Handle<oto::CanvasGroup> target(Group());
    if (!pShow && target) target->blocksRaycasts = false;
    if (pAnimTime <= 0) {
        root->SetLocalPosition(pShow ? ShowPos : HidePos);
        if (pShow && target) target->blocksRaycasts = true;
        return;
    }
    // Showing and hiding each have their own end position and ease.
    auto move =
        oto::DOLocalMove(root, pShow ? ShowPos : HidePos, pAnimTime).SetEase(pShow ? ShowEase : HideEase);
    if (pShow) {
        // Input is accepted only once the canvas has arrived at ShowPos.
        move.OnComplete([target] {
            if (oto::CanvasGroup* g = target.get()) g->blocksRaycasts = true;
        });
    }
}

void NuvCanvasGroup::MoveListCanvas(const std::vector<std::string>& pNames, bool pShow, float pAnimTime) {
    if (Listed(pNames)) MoveCanvas(SelfName, pShow, pAnimTime);
}

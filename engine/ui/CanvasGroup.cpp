/*
 * Walks from an object up through its parents to combine the enabled groups it meets, giving one
 * answer each for interaction, alpha and raycasts. The walk itself is shared; each query's
 * callback decides when it stops, so the nearest groups are asked first. Enabling also records the
 * group in its RectTransform's parts, which these queries do not read.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace oto {
namespace {

// Visits the enabled groups from `go` up; `visit` returns false to stop.
template <class F>
void ForEachGroupUp(const GameObject* go, F&& visit) {
    for (const Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g != nullptr && g->enabled() && !visit(*g)) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool allowed = true;
    // A group that ignores its parents still counts itself before it ends the walk.
    ForEachGroupUp(go, [&](const CanvasGroup& g) {
        if (!g.interactable) allowed = false;
        return allowed && !g.ignoreParentGroups;
    });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroupUp(go, [&](const CanvasGroup& g) {
        // Clamped again because code can write the public field without SetAlpha. An alpha of 0.5
        // under a parent's 0.8 gives 0.4.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return !g.ignoreParentGroups;
    });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool allowed = true;
    ForEachGroupUp(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) allowed = false;
        return allowed && !g.ignoreParentGroups;
    });
    return allowed;
}

void CanvasGroup::Fields(FieldReader& r) {
    r("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
    r("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Awake() {
    ui::RequireRectTransform(gameObject());
}

void CanvasGroup::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->parts.group = this;
}

void CanvasGroup::OnDisable() {
    // Clears the slot only while it holds this group.
    if (auto* rt = GetComponent<RectTransform>(); rt != nullptr && rt->parts.group == this)
        rt->parts.group = nullptr;
}

}  // namespace oto

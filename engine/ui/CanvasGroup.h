#pragma once
// Alpha and touch switches for a whole subtree. The alpha that a graphic is drawn with is the
// product of every enabled group above it (a group that ignores its parent groups restarts the
// product); raycasts pass through a subtree whose group (or any group above it, up to one that
// ignores its parents) does not block them; selectables under a group that is not interactable
// ignore the pointer.
//
// Fades drive a group through AlphaTarget.
#include "engine/core/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace oto {

class GameObject;

class CanvasGroup : public Component, public AlphaTarget {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    [[nodiscard]] float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }

    // Whether the groups above (and on) `go` let its selectables be used.
    static bool AllowsInteraction(const GameObject* go);
    // The product of the groups' alphas above (and on) `go`.
    static float EffectiveAlpha(const GameObject* go);
    // Whether raycasts may hit graphics on `go`.
    static bool AllowsRaycasts(const GameObject* go);

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace oto

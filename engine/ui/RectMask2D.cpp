/*
 * Publishes the mask in its RectTransform's parts while enabled, and clears the slot on disabling
 * only if it still holds this mask. It has no fields to read.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace oto {

void RectMask2D::Fields(FieldReader& /*r*/) {}

void RectMask2D::Awake() {
    ui::RequireRectTransform(gameObject());
}

void RectMask2D::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->parts.rectMask = this;
}

void RectMask2D::OnDisable() {
    if (auto* rt = GetComponent<RectTransform>(); rt != nullptr && rt->parts.rectMask == this) {
        rt->parts.rectMask = nullptr;
    }
}

}  // namespace oto

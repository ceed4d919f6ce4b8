/*
 * Publishes the mask in its RectTransform's parts while enabled. Disabling clears the slot only if
 * it still holds this mask, so another mask's registration is kept.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace oto {

void Mask::Fields(FieldReader& r) {
    r("showMaskGraphic", showMaskGraphic);
}

void Mask::Awake() {
    ui::RequireRectTransform(gameObject());
}

void Mask::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->parts.mask = this;
}

void Mask::OnDisable() {
    if (auto* rt = GetComponent<RectTransform>(); rt != nullptr && rt->parts.mask == this)
        rt->parts.mask = nullptr;
}

}  // namespace oto

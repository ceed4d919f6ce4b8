/*
 * Loads an element's size wishes from field data and, while enabled, registers itself with the
 * RectTransform on the same object.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace oto {

void LayoutElement::Fields(FieldReader& r) {
    r("ignoreLayout", ignoreLayout)("minWidth", minWidth)("minHeight", minHeight);
    r("preferredWidth", preferredWidth)("preferredHeight", preferredHeight);
    r("flexibleWidth", flexibleWidth)("flexibleHeight", flexibleHeight);
}

void LayoutElement::Awake() {
    ui::RequireRectTransform(gameObject());
}

void LayoutElement::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->parts.layoutElement = this;
}

void LayoutElement::OnDisable() {
    // Clears the slot only while it still points here, so another LayoutElement that has since
    // taken it stays registered.
    if (auto* rt = GetComponent<RectTransform>(); rt != nullptr && rt->parts.layoutElement == this) {
        rt->parts.layoutElement = nullptr;
    }
}

}  // namespace oto

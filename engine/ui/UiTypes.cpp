/*
 * Reads padding fields, turns alignment names into TextAnchor values and makes sure that an object
 * has a rect transform.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace oto {

void RectOffset::Fields(FieldReader& r) {
    r("left", left)("right", right)("top", top)("bottom", bottom);
}

std::optional<TextAnchor> EnumNames<TextAnchor>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    // The match is exact, case included: "UpperLeft" is found, while "upperleft" gives nullopt.
    return EnumFromName(name, kNames);
}

namespace ui {

// Null passes through as null. Calling it again returns the component found, so no second one is
// added.
RectTransform* RequireRectTransform(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace ui
}  // namespace oto

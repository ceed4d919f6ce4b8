#include "src/ui/NuvUIAnchor.h"

#include <utility>

#include "engine/ui/UiTypes.h"

// Looks the name up in a table of the nine positions, which is how field data can spell an anchor
// as text; a new enum value needs a row here to be readable by name.
std::optional<UIAnchorPos> oto::EnumNames<UIAnchorPos>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, UIAnchorPos> kNames[] = {
        {"TopLeft", UIAnchorPos::TopLeft},        {"Top", UIAnchorPos::Top},
        {"TopRight", UIAnchorPos::TopRight},      {"MiddleLeft", UIAnchorPos::MiddleLeft},
        {"Middle", UIAnchorPos::Middle},          {"MiddleRight", UIAnchorPos::MiddleRight},
        {"BottomLeft", UIAnchorPos::BottomLeft},  {"Bottom", UIAnchorPos::Bottom},
        {"BottomRight", UIAnchorPos::BottomRight}};
    return oto::EnumFromName(name, kNames);
}

#pragma once
// Where on the screen a UI element belongs; layouts read it, it does nothing itself.
#include <optional>
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

enum class UIAnchorPos {
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    MiddleLeft = 4,
    Middle = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    Bottom = 8,
    BottomRight = 9
};

template <>
struct oto::EnumNames<UIAnchorPos> {
    static std::optional<UIAnchorPos> FromName(std::string_view name);
};

class NuvUIAnchor : public oto::Component {
  public:
    UIAnchorPos anchorPos = UIAnchorPos::Middle;

    void Fields(oto::FieldReader& r) override { r("anchorPos", anchorPos); }
};

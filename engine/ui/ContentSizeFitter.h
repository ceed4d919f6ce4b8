#pragma once
// Sizes its own rectangle to what its content asks for (the children of its layout group, its
// text, its image), along either axis, keeping the anchors. Typical use: a scroll view's
// content growing with its list.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the sizes now (the UI pass calls it before laying out the object).
    void SetLayout();
    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static std::optional<ContentSizeFitter::FitMode> FromName(std::string_view name);
};

}  // namespace oto

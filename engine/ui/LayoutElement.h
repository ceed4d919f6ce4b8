#pragma once
// Overrides the sizes an element asks of its layout group; a value below 0 leaves it to the
// element's content. ignoreLayout takes the element out of its parent's layout altogether.
#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace oto {

class LayoutElement : public Component, public ILayoutElement {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    [[nodiscard]] float minSize(int axis) override { return axis == 0 ? minWidth : minHeight; }
    [[nodiscard]] float preferredSize(int axis) override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    [[nodiscard]] float flexibleSize(int axis) override { return axis == 0 ? flexibleWidth : flexibleHeight; }

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace oto

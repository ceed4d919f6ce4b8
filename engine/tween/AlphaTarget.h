#pragma once
// What fades and colour tweens drive: a canvas group's alpha, an image's or a material's colour.
// The class implementing it should also derive from oto::Object (a component, a material):
// tweens then find that object and end quietly once it is destroyed. A target that is no
// Object cannot be watched, and its tweens must be killed before it goes away.
#include "engine/math/Math3D.h"

namespace oto {

class AlphaTarget {
  public:
    virtual ~AlphaTarget() = default;
    [[nodiscard]] virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// A coloured target fades through its colour's alpha unless it says otherwise.
class ColorTarget : public AlphaTarget {
  public:
    [[nodiscard]] virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;

    [[nodiscard]] float GetAlpha() const override { return GetColor().a; }
    void SetAlpha(float alpha) override {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }
};

}  // namespace oto

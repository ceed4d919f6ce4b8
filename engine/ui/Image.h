#pragma once
// A sprite on the UI: simple (stretched over the rectangle, or kept in proportion), sliced
// (nine slices: the sprite's border keeps its size, the middle stretches), or filled (a part of
// the sprite shown by a fill amount: horizontally, vertically, or radially about a corner, an
// edge's middle or the centre). Without a sprite it is a plain quad in its colour (filled types
// still cut it). Tiled draws as sliced. In templates the image type is the field "imageType"
// ("type" is the component's class).
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace oto {

class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0,
    // Left 1 (Right 1 for Radial360), Top 2, Right 3 (Left 3 for Radial360).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    [[nodiscard]] Type type() const { return m_Type; }
    void SetType(Type t);
    [[nodiscard]] bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v);
    [[nodiscard]] bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool v);
    [[nodiscard]] FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    [[nodiscard]] int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    [[nodiscard]] float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    [[nodiscard]] bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool v);
    [[nodiscard]] float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    [[nodiscard]] float pixelsPerUnit() const;
    // The sprite's size in canvas units, anchors collapsed onto anchorMin.
    void SetNativeSize() override;

    [[nodiscard]] float preferredSize(int axis) override;
    void FillTexture(UiDrawCommand& command) const override;
    void Fields(FieldReader& r) override;

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& r) override;
    [[nodiscard]] float MeshKey() const override;

  private:
    [[nodiscard]] Vector4 DrawingDimensions(const Rect& r, bool preserveAspect) const;
    void GenerateSimple(UiMesh& mesh, const Rect& r) const;
    void GenerateSliced(UiMesh& mesh, const Rect& r) const;
    void GenerateFilled(UiMesh& mesh, const Rect& r) const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    float m_PixelsPerUnitMultiplier = 1.0f;
};

template <>
struct EnumNames<Image::Type> {
    static std::optional<Image::Type> FromName(std::string_view name);
};
template <>
struct EnumNames<Image::FillMethod> {
    static std::optional<Image::FillMethod> FromName(std::string_view name);
};

}  // namespace oto

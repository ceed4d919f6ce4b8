#pragma once
// Sets its canvas's scale factor from the screen, as the common engine does. Scale-with-screen-
// size blends the width and height ratios on a logarithmic scale:
//   factor = 2 ^ lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
// so a match of 0 follows the width, 1 the height, and 0.5 their geometric mean. Expand takes
// the smaller ratio (all of the reference fits), Shrink the larger.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math3D.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    // The game's canvases are designed in portrait at 768 x 1366.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{768, 1366};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // constant pixel size
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    [[nodiscard]] float ComputeScaleFactor(const Vector2& screen) const;
    // The same, remembered until the screen or a setting changes (it is asked on every layout).
    [[nodiscard]] float ScaleFactorFor(const Vector2& screen);
    [[nodiscard]] float ComputeReferencePixelsPerUnit() const;

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Inputs {
        Vector2 screen{-1, -1};
        ScaleMode mode{};
        Vector2 reference{0, 0};
        ScreenMatchMode match{};
        float weight = 0, factor = 0, dpi = 0, fallback = 0;
        Unit unit{};
        bool operator==(const Inputs&) const = default;
    };
    Inputs m_Last;
    float m_LastFactor = 1.0f;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static std::optional<CanvasScaler::ScaleMode> FromName(std::string_view name);
};
template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static std::optional<CanvasScaler::ScreenMatchMode> FromName(std::string_view name);
};
template <>
struct EnumNames<CanvasScaler::Unit> {
    static std::optional<CanvasScaler::Unit> FromName(std::string_view name);
};

}  // namespace oto

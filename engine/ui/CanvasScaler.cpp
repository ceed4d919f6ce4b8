/*
 * Turns a screen size and the scaler's settings into a canvas scale factor, through one of three
 * modes. ScaleFactorFor wraps the calculation with a one-entry cache keyed on the inputs that the
 * factor depends on. Enabling hands this scaler to the Canvas on the same object, and disabling
 * takes it back and restores the canvas defaults.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace oto {
namespace {

// How many of the unit make one inch, so dividing a screen's dots per inch by it gives the pixels
// per unit.
float TargetDpi(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters:
            return 2.54f;
        case CanvasScaler::Unit::Millimeters:
            return 25.4f;
        case CanvasScaler::Unit::Inches:
            return 1.0f;
        case CanvasScaler::Unit::Points:
            return 72.0f;
        case CanvasScaler::Unit::Picas:
            return 6.0f;
    }
    return 72.0f;
}

}  // namespace

std::optional<CanvasScaler::ScaleMode> EnumNames<CanvasScaler::ScaleMode>::FromName(std::string_view name) {
    using M = CanvasScaler::ScaleMode;
    static constexpr std::pair<std::string_view, M> kNames[] = {
        {"ConstantPixelSize", M::ConstantPixelSize},
        {"ScaleWithScreenSize", M::ScaleWithScreenSize},
        {"ConstantPhysicalSize", M::ConstantPhysicalSize}};
    return EnumFromName(name, kNames);
}

std::optional<CanvasScaler::ScreenMatchMode> EnumNames<CanvasScaler::ScreenMatchMode>::FromName(
    std::string_view name) {
    using M = CanvasScaler::ScreenMatchMode;
    static constexpr std::pair<std::string_view, M> kNames[] = {
        {"MatchWidthOrHeight", M::MatchWidthOrHeight}, {"Expand", M::Expand}, {"Shrink", M::Shrink}};
    return EnumFromName(name, kNames);
}

std::optional<CanvasScaler::Unit> EnumNames<CanvasScaler::Unit>::FromName(std::string_view name) {
    using U = CanvasScaler::Unit;
    static constexpr std::pair<std::string_view, U> kNames[] = {{"Centimeters", U::Centimeters},
                                                                {"Millimeters", U::Millimeters},
                                                                {"Inches", U::Inches},
                                                                {"Points", U::Points},
                                                                {"Picas", U::Picas}};
    return EnumFromName(name, kNames);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            // A zero or negative setting falls back to 1, so the canvas never divides the screen
            // size by it.
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps the ratios positive, since neither a division by zero nor the logarithm of
            // zero gives a usable factor. Written as a negation so that NaN also ends up at 1.
            if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0))
                return 1.0f;
            const float rx = screen.x / referenceResolution.x;
            const float ry = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                    // On a 1536 x 1366 screen with a 768 x 1366 reference, rx is 2 and ry is 1. A
                    // match of 0.5 gives 1 + (0 - 1) * 0.5 = 0.5, and 2 ^ 0.5 is about 1.41.
                    const float logWeighted = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t;
                    return std::exp2(logWeighted);
                }
                case ScreenMatchMode::Expand:
                    return std::min(rx, ry);
                case ScreenMatchMode::Shrink:
                    return std::max(rx, ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = ui::screenDpi > 0 ? ui::screenDpi : fallbackScreenDPI;
            // At 144 dots per inch with points the factor is 144 / 72 = 2, so one canvas unit is
            // one point.
            return dpi > 0 ? dpi / TargetDpi(physicalUnit) : 1.0f;
        }
    }
    return 1.0f;
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) {
    // The order must follow the members of Inputs. A new setting that affects the factor has to be
    // added here too, or changing it leaves the old factor in use.
    const Inputs now{screen,      uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
                     scaleFactor, ui::screenDpi,   fallbackScreenDPI,   physicalUnit};
    // m_Last starts with a screen of -1 x -1, so the first real screen size is computed.
    if (!(now == m_Last)) {
        m_Last = now;
        m_LastFactor = ComputeScaleFactor(screen);
    }
    return m_LastFactor;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize && defaultSpriteDPI > 0) {
        // With 100 pixels per unit, points and a sprite DPI of 96, this is 100 * 72 / 96 = 75.
        return referencePixelsPerUnit * TargetDpi(physicalUnit) / defaultSpriteDPI;
    }
    return referencePixelsPerUnit;
}

void CanvasScaler::Fields(FieldReader& r) {
    r("uiScaleMode", uiScaleMode)("referenceResolution", referenceResolution)("screenMatchMode",
                                                                              screenMatchMode);
    r("matchWidthOrHeight", matchWidthOrHeight)("scaleFactor", scaleFactor);
    r("referencePixelsPerUnit", referencePixelsPerUnit)("physicalUnit", physicalUnit);
    r("fallbackScreenDPI", fallbackScreenDPI)("defaultSpriteDPI", defaultSpriteDPI);
}

void CanvasScaler::Awake() {
    // OnEnable has nothing to attach to without a Canvas, so one is added when absent.
    if (GetComponent<Canvas>() == nullptr) gameObject()->AddComponent<Canvas>();
}

void CanvasScaler::OnEnable() {
    if (auto* c = GetComponent<Canvas>()) c->SetScaler(this);
}

void CanvasScaler::OnDisable() {
    // Another scaler may have taken the canvas since; its settings are then left alone.
    if (auto* c = GetComponent<Canvas>(); c != nullptr && c->scaler() == this) {
        c->SetScaler(nullptr);
        c->SetScaleFactor(1.0f);
        c->referencePixelsPerUnit = 100.0f;
    }
}

}  // namespace oto

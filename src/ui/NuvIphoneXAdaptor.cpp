/*
 * Converts a safe area in pixels into anchor fractions for a panel. Start records the template's
 * anchors and calls Refresh, which gets the area for the current screen and passes it to
 * ApplySafeArea if it has changed. Sides outside the fit mode keep their recorded anchors.
 */
#include "src/ui/NuvIphoneXAdaptor.h"

#include <utility>

#include "engine/device/Application.h"
#include "engine/ui/UiTypes.h"

std::optional<NuvFramework::FitMode> oto::EnumNames<NuvFramework::FitMode>::FromName(std::string_view name) {
    using NuvFramework::FitMode;
    static constexpr std::pair<std::string_view, FitMode> kNames[] = {{"Left", FitMode::Left},
                                                                      {"Right", FitMode::Right},
                                                                      {"Top", FitMode::Top},
                                                                      {"Bottom", FitMode::Bottom},
                                                                      {"All", FitMode::All}};
    return oto::EnumFromName(name, kNames);
}

namespace NuvFramework {

void NuvIphoneXAdaptor::Fields(oto::FieldReader& r) {
    r("selfPanel", selfPanel)("fitMode", fitMode);
}

bool NuvIphoneXAdaptor::Fits(FitMode side) const {
    // The modes are bit flags: a fitMode of 5 is Left and Top, so 5 & 4 is non-zero and fits Top,
    // while 5 & 2 is 0 and leaves Right alone.
    return (static_cast<int>(fitMode) & static_cast<int>(side)) != 0;
}

oto::Rect NuvIphoneXAdaptor::SimulatedSafeArea(int w, int h) {
    oto::Rect n{0, 0, 1, 1};
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // Compares the long side with the short one. 1080 x 1920 gives 1.78, below the limit, and
    // keeps the full screen; 1125 x 2436 gives 2.17 and loses about 117 pixels at the top and at
    // the bottom. A zero side skips the division.
    if (w > h && fh > 0 && fw / fh > SAFE_AREA_ASPECT) {
        n = NSA_iPhoneX[1];
    } else if (h >= w && fw > 0 && fh / fw > SAFE_AREA_ASPECT) {
        n = NSA_iPhoneX[0];
    }
    return {n.x * fw, n.y * fh, n.width * fw, n.height * fh};
}

oto::Rect NuvIphoneXAdaptor::GetSafeArea(int w, int h) {
    if (oto::Application::platform() == oto::RuntimePlatform::IPhonePlayer) return oto::Screen::safeArea();
    return SimulatedSafeArea(w, h);
}

void NuvIphoneXAdaptor::Start() {
    if (!selfPanel) selfPanel = GetComponent<oto::RectTransform>();
    if (oto::RectTransform* panel = selfPanel.get()) {
        // Recorded before Refresh overwrites them, so later refreshes start from the template's
        // values.
        originalAnchorMin = panel->anchorMin();
        originalAnchorMax = panel->anchorMax();
    }
    Refresh();
}

void NuvIphoneXAdaptor::Refresh() {
    const int w = oto::Screen::width();
    const int h = oto::Screen::height();
    const oto::Rect area = GetSafeArea(w, h);
    if (oto::ui::SameRect(area, LastSafeArea)) return;
    LastSafeArea = area;
    ApplySafeArea(area, w, h);
}

void NuvIphoneXAdaptor::ApplySafeArea(const oto::Rect& area, int w, int h) {
    oto::RectTransform* panel = selfPanel.get();
    if (panel == nullptr || w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    oto::Vector2 min = originalAnchorMin;
    oto::Vector2 max = originalAnchorMax;
    if (Fits(FitMode::Left)) min.x = area.x / fw;
    if (Fits(FitMode::Right)) max.x = (area.x + area.width) / fw;
    // Y runs upwards, so the top edge is max.y. For 1125 x 2436 the area spans 117 to 2319, giving
    // anchors of about 0.048 and 0.952.
    if (Fits(FitMode::Top)) max.y = (area.y + area.height) / fh;
    if (Fits(FitMode::Bottom)) min.y = area.y / fh;
    panel->SetAnchorMin(min);
    panel->SetAnchorMax(max);
}

}  // namespace NuvFramework

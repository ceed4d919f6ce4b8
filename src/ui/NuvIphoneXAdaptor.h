#pragma once
// Keeps a panel inside the screen's safe area by moving its anchors, on the sides its fit mode
// names. iPhones use the safe area the device reports; every other platform a simulated one:
// tall screens get a notch-sized strip taken off at the top and bottom (portrait) or at the
// sides (landscape), as on a notched iPhone, whatever cut-out the device reports.
#include <array>
#include <optional>
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/ui/RectTransform.h"

namespace NuvFramework {

enum class FitMode { Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };

class NuvIphoneXAdaptor : public oto::Component {
  public:
    static constexpr float SAFE_AREA_ASPECT = 1.7977529f;
    // Normalised x, y, width, height: [0] portrait, [1] landscape.
    static constexpr std::array<oto::Rect, 2> NSA_iPhoneX = {
        oto::Rect{0.0f, 0.048029557f, 1.0f, 0.9039409f},
        oto::Rect{0.048029557f, 0.061333332f, 0.9039409f, 0.93866664f}};

    oto::Handle<oto::RectTransform> selfPanel;  // its own when not set
    oto::Rect LastSafeArea{0, 0, 0, 0};
    FitMode fitMode = FitMode::All;
    oto::Vector2 originalAnchorMin{0, 0};
    oto::Vector2 originalAnchorMax{1, 1};

    // The safe area in pixels for a screen of w x h on the running platform.
    static oto::Rect GetSafeArea(int w, int h);
    // The notch-sized simulation for a screen of w x h.
    static oto::Rect SimulatedSafeArea(int w, int h);
    // Applies the current safe area (done once at start).
    void Refresh();

    // Fields: selfPanel, fitMode (a name or the flags' number).
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    [[nodiscard]] bool Fits(FitMode side) const;
    void ApplySafeArea(const oto::Rect& area, int w, int h);
};

}  // namespace NuvFramework

template <>
struct oto::EnumNames<NuvFramework::FitMode> {
    static std::optional<NuvFramework::FitMode> FromName(std::string_view name);
};

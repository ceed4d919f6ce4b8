#pragma once
// The root of a UI tree, or a nested canvas that sorts itself. A screen-space root canvas
// covers the screen: its rectangle is the screen size divided by the scale factor (set by a
// CanvasScaler on the same object), and world positions under it are screen pixels, origin at
// the bottom left. Screen-space camera canvases are laid out, hit and listed the same way; the
// renderer draws them with their camera. World-space canvases lay out but are neither drawn nor
// hit by the toolkit.
//
// Draw order: canvases by sorting order (overlay canvases above camera canvases), equal orders
// in hierarchy order; inside a canvas, hierarchy order, last drawn on top. A nested canvas with
// overrideSorting sorts by its own order; without it, it is part of its parent canvas.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class CanvasScaler;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

template <>
struct EnumNames<CanvasRenderMode> {
    static std::optional<CanvasRenderMode> FromName(std::string_view name);
};

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float planeDistance = 100.0f;
    // Sprite pixels per canvas unit are the sprite's pixels per unit divided by this.
    float referencePixelsPerUnit = 100.0f;
    // The camera of a screen-space camera canvas (a Camera component), for the renderer.
    Handle<Component> worldCamera;

    [[nodiscard]] float scaleFactor() const { return m_ScaleFactor; }
    // The factor of a canvas without a scaler (a scaler overwrites it on every layout).
    void SetScaleFactor(float value);

    // No enabled canvas above it.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas();
    // The order this canvas draws at: its own when it is a root or overrides sorting, else its
    // parent canvas's.
    [[nodiscard]] int renderSortingOrder();
    [[nodiscard]] RectTransform* rectTransform() const;

    // The pixels the canvas covers (the screen).
    [[nodiscard]] Vector2 screenSize() const;
    // Takes the factor from the scaler on this object, when there is one.
    void UpdateScaleFactor();
    // Set by the CanvasScaler on the same object while it is enabled.
    void SetScaler(CanvasScaler* scaler) { m_Scaler = scaler; }
    [[nodiscard]] CanvasScaler* scaler() const { return m_Scaler; }

    // Lays every canvas out now.
    static void ForceUpdateCanvases();

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float m_ScaleFactor = 1.0f;
    CanvasScaler* m_Scaler = nullptr;
};

}  // namespace oto

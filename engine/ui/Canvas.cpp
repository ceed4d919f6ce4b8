/*
 * Finds a canvas's place among nested canvases, keeps its scale factor and registers it with
 * UiSystem while it is enabled. Questions about nesting are answered by walking up the parent
 * transforms, where disabled canvases are passed over. The scale factor comes from the loaded
 * fields, a direct call or an enabled scaler, and each path ignores values that are not positive.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace oto {

std::optional<CanvasRenderMode> EnumNames<CanvasRenderMode>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, CanvasRenderMode> kNames[] = {
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
        {"WorldSpace", CanvasRenderMode::WorldSpace}};
    return EnumFromName(name, kNames);
}

// Zero, negative numbers and NaN fail the comparison and leave the old factor in place.
void Canvas::SetScaleFactor(float value) {
    if (value > 0) m_ScaleFactor = value;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
    }
    return true;
}

// The walk does not stop at the first hit, so the topmost enabled canvas wins. With A above B
// above this one the result is A, or B if A is disabled.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
    }
    return root;
}

// Without an override, the nearest enabled canvas above decides, and it asks its own parents in
// the same way. Under a root of order 5, a nested canvas of order 9 draws at 5.
int Canvas::renderSortingOrder() {
    if (overrideSorting) return sortingOrder;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return c->renderSortingOrder();
        }
    }
    return sortingOrder;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Vector2 Canvas::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// An enabled scaler replaces both values; without one they stay as loaded or set.
void Canvas::UpdateScaleFactor() {
    if (m_Scaler == nullptr || !m_Scaler->enabled()) return;
    const float s = m_Scaler->ScaleFactorFor(screenSize());
    if (s > 0) m_ScaleFactor = s;
    referencePixelsPerUnit = m_Scaler->ComputeReferencePixelsPerUnit();
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Instance().Update();
}

void Canvas::Fields(FieldReader& r) {
    r("renderMode", renderMode)("sortingOrder", sortingOrder)("overrideSorting", overrideSorting);
    r("pixelPerfect", pixelPerfect)("planeDistance", planeDistance)("referencePixelsPerUnit",
                                                                    referencePixelsPerUnit);
    // The camera is named by its object; the Camera component on it is the one meant.
    Handle<GameObject> cameraObject;
    r("worldCamera", cameraObject);
    if (GameObject* go = cameraObject.get()) {
        for (const auto& c : go->components()) {
            // Components are compared by registered name and the first match is taken. If none
            // matches, worldCamera keeps its earlier value.
            if (ComponentRegistry::Instance().NameOf(*c) == "Camera") {
                worldCamera = c.get();
                break;
            }
        }
    }
    // Read into a local so that the loaded value passes SetScaleFactor's check.
    float scale = m_ScaleFactor;
    r("scaleFactor", scale);
    SetScaleFactor(scale);
}

void Canvas::Awake() {
    ui::RequireRectTransform(gameObject());
}

void Canvas::OnEnable() {
    if (auto* rt = rectTransform()) rt->parts.canvas = this;
    UiSystem::Instance().AddCanvas(this);
}

void Canvas::OnDisable() {
    // The slot is cleared only while it still names this canvas, so another canvas that has taken
    // it since is left in place.
    if (auto* rt = rectTransform(); rt != nullptr && rt->parts.canvas == this) rt->parts.canvas = nullptr;
    UiSystem::Instance().RemoveCanvas(this);
}

// UiSystem was given a raw pointer in OnEnable, so it is told to drop it on destruction as well.
void Canvas::OnDestroy() {
    UiSystem::Instance().RemoveCanvas(this);
}

}  // namespace oto

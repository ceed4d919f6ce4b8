/*
 * Builds the canvases, rectangles, texts and buttons of the simulated ads through small helpers
 * that stack on one another. MakeCanvas gives the root, MakeRect hangs children below it, and
 * AddButton combines a click area with a filling text child. ScreenRect goes the other way and
 * reads a finished rectangle back as screen coordinates.
 */
#include "engine/simsdk/SimAdPlaceholderUi.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace oto::simsdk::adui {

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    ui::RequireRectTransform(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceSize;
    // Zero matches the width alone: on a screen 1536 pixels wide one unit is 2 pixels, whatever
    // the height.
    scaler->matchWidthOrHeight = 0.0f;
    go->AddComponent<GraphicRaycaster>();
    DontDestroyOnLoad(go);
    return go;
}

RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    // The size adds to the span between the anchors. Anchors from 0 to 1 with a width of 0
    // therefore give the parent's full width, while equal anchors make it the actual size.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* MakeFill(Transform* parent, const std::string& name) {
    return MakeRect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image* AddImage(RectTransform* rect, const Color& color, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

Text* AddText(RectTransform* rect, const std::string& text, int size, const Color& color, FontStyle style) {
    auto* t = rect->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    t->SetResizeTextForBestFit(true);
    // Long labels shrink to a third of the size but not below 8: 26 may go down to 8, and 30 down
    // to 10.
    t->SetResizeTextMinSize(std::max(8, size / 3));
    t->SetResizeTextMaxSize(size);
    // The label lies over its button's image, so it must let touches through to it.
    t->raycastTarget = false;
    return t;
}

Button* AddClickArea(RectTransform* rect, const Color& color, std::function<void()> onClick) {
    Image* image = AddImage(rect, color, true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.Add(button, 0, std::move(onClick));
    return button;
}

Button* AddButton(RectTransform* rect, const std::string& label, int labelSize, const Color& color,
                  std::function<void()> onClick) {
    Button* button = AddClickArea(rect, color, std::move(onClick));
    // The child's name is relied on by callers that look the label up to restyle it.
    AddText(MakeFill(rect->transform(), "Label"), label, labelSize, Color{1, 1, 1, 1}, FontStyle::Bold);
    return button;
}

Rect ScreenRect(const RectTransform* rect) {
    if (rect == nullptr) return {};
    // Brings the layout up to date first, so that the corners reflect anchors and sizes set just
    // before.
    rect->ForceUpdateRectTransforms();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return ui::FromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

}  // namespace oto::simsdk::adui

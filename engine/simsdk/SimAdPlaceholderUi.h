#pragma once
// The UI pieces the simulated ads put on screen, built in code: a root canvas of its own above
// the game's canvases, rectangles, plain images, texts and buttons. Everything is laid out on
// the game's 768 x 1366 portrait reference, matched to the screen's width like the game's own
// canvases.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace oto::simsdk::adui {

inline const Vector2 kReferenceSize{768, 1366};

// A screen-space root canvas with its scaler and raycaster, surviving scene loads.
GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// A child rectangle: anchors, pivot, anchored position and size in reference units.
RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size);
// A rectangle that fills its parent.
RectTransform* MakeFill(Transform* parent, const std::string& name);
Image* AddImage(RectTransform* rect, const Color& color, bool raycast);
// A text that fills `rect`, centred, never taking touches.
Text* AddText(RectTransform* rect, const std::string& text, int size, const Color& color,
              FontStyle style = FontStyle::Normal);
// An image that calls `onClick` when clicked.
Button* AddClickArea(RectTransform* rect, const Color& color, std::function<void()> onClick);
// The same with a centred label.
Button* AddButton(RectTransform* rect, const std::string& label, int labelSize, const Color& color,
                  std::function<void()> onClick);
// The rectangle on the screen, in pixels from the bottom left.
Rect ScreenRect(const RectTransform* rect);

}  // namespace oto::simsdk::adui

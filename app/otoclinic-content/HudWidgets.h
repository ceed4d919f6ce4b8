#pragma once
// The HUD's building blocks: interface nodes with their rectangles, images, texts, named
// buttons and named canvas groups, in the 768 x 1366 portrait design's units.
#include <string>

#include "ContentOut.h"

namespace content::hud {

using oto::Vector2;

// The interface layer.
inline constexpr int kUiLayer = 5;

inline constexpr const char* kNavy = "#3A3F5C";
inline constexpr const char* kWhite = "#FFFFFF";

// A rectangle: anchors, pivot, position from the anchors and size.
struct Rect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

// Anchored at one point of the parent (0..1 each way), placed at `position` from it.
Rect At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
// Stretched over the parent, inset by the margins (left, bottom, right, top).
Rect Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

Json RectJson(const Rect& r);
// An interface node on the interface layer.
Node Ui(const std::string& name, const Rect& r);
Json ImageJson(const std::string& sprite, const std::string& color = kWhite, bool sliced = false,
               bool raycast = false);
Json TextJson(const std::string& text, int size, const std::string& color,
              const std::string& alignment = "MiddleCenter", bool bold = true);
// A text localized by key on first show.
Json LocalizeJson(const std::string& key);
// The common button that publishes `name`.
Json ButtonJson(const std::string& name);
// A canvas group shown and hidden by name.
void AddNamedGroup(Node& n, const std::string& name, float alpha, bool touchable);

// An image node.
Node Picture(const std::string& name, const Rect& r, const std::string& sprite,
             const std::string& color = kWhite, bool sliced = false);
// A label node; `key` localizes it.
Node Label(const std::string& name, const Rect& r, const std::string& key, int size, const std::string& color,
           const std::string& alignment = "MiddleCenter");
// A label with a fixed text (developer-only controls).
Node PlainLabel(const std::string& name, const Rect& r, const std::string& text, int size,
                const std::string& color);
// A round button with an icon and a caption under it (no caption when `key` is empty).
Node RoundButton(const std::string& name, const Rect& r, const std::string& face, const std::string& icon,
                 float iconSize, const std::string& key);
// A wide candy button with a caption; it publishes `buttonName`, or its own name when that is empty.
Node WideButton(const std::string& name, const Rect& r, const std::string& face, const std::string& key,
                int textSize, const std::string& buttonName = "");

// What a rewarded-video button asks for: the video's key (also its analytics place) and the
// publisher's place and place type; and the button's own path in the scene, which its marks'
// references start from.
struct RvPlacement {
    std::string rvKey;
    std::string rvPlace;
    std::string rvType;
    std::string path;
};
// A wide button that plays a rewarded video: a red dot while a video is ready, a grey veil
// while none is; it publishes its own name as the common button does.
Node RvWideButton(const std::string& name, const Rect& r, const std::string& face, const std::string& key,
                  int textSize, const RvPlacement& rv);

}  // namespace content::hud

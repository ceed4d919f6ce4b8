#pragma once
// What the toolkit hands the renderer each frame: the visible graphics in draw order (first
// drawn first, last on top) as triangles in screen pixels (origin bottom left), each command
// with its texture, its clip rectangle and its canvas; text as one command for the renderer to
// rasterize (the lines are already broken).
//
// How to draw it: for each command in order, with alpha blending (straight alpha, source over),
// no depth test and no face culling:
// - Mesh: the triangles indices[firstIndex .. firstIndex + indexCount) over `vertices`, colour
//   = texture sample x vertex colour. The texture is `texture` when set, else the image at
//   `texturePath` (a resource path without extension), else plain white.
// - Text: lay `text->lines` out in the local rectangle text->size (top line at the top, each
//   line aligned by text->alignment, lines text->lineHeight apart), rasterized at
//   text->fontSize x pixelScale pixels, and map that rectangle onto `corners` (screen pixels:
//   bottom-left, top-left, top-right, bottom-right), tinted by `color`.
// - Clip: when `clipped`, only pixels inside clipRect (screen pixels, a scissor box) are drawn.
// Screen-space camera canvases (renderMode ScreenSpaceCamera) belong to their camera
// (`camera`): draw them after that camera's scene; overlay commands come after every camera.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/device/Application.h"
#include "engine/math/Math3D.h"

namespace oto {

class Canvas;
class Component;
class Graphic;
class Sprite;
class Texture;
struct TextLayout;
enum class CanvasRenderMode;

struct UiVertex {
    Vector2 position;  // local units in a mesh, screen pixels in the draw list
    Vector2 uv;
    Color color;
};

// A graphic's triangles in its own rectangle's space.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order around the quad (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const Vector2 p[4], const Vector2 uv[4], const Color& c) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], c});
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        indices.push_back(base);
        indices.push_back(base + 1);
        indices.push_back(base + 2);
    }
};

enum class UiDrawKind : std::uint8_t { Mesh, Text };

struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Mesh;
    const Graphic* graphic = nullptr;  // the source; valid for the frame
    const Canvas* canvas = nullptr;    // the canvas that sorts it
    CanvasRenderMode renderMode{};
    const Component* camera = nullptr;  // for screen-space camera canvases
    int sortingOrder = 0;

    // Mesh
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Texture* texture = nullptr;
    std::string_view texturePath;  // when texture is null; empty means white (owned by the sprite)
    const Sprite* sprite = nullptr;

    // Text
    const TextLayout* text = nullptr;
    Vector2 corners[4]{};
    float pixelScale = 1.0f;  // screen pixels per canvas unit along the text's x axis
    Color color{1, 1, 1, 1};  // text colour with the tint and the canvas groups' alpha

    bool clipped = false;
    Rect clipRect{};
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace oto

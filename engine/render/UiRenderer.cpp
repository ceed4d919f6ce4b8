/*
 * Turns the UI's draw list into textured triangle runs once per frame and draws them in parts,
 * first for each camera that asks and then for the screen. BeginFrame copies the list's vertices,
 * rasterizes text into extra quads, merges neighbouring commands into ops and uploads everything.
 * DrawCameraCanvases and EndFrame both go through DrawOps, which marks each op it picks as done so
 * that nothing is drawn twice. The stages share file-level state: ops refer to index ranges and
 * raw texture pointers, so the buffers and the rasterized lines must stay put from BeginFrame to
 * EndFrame.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace oto {
namespace {

// The stride and offsets in EnsureGpu read two floats of position, two of uv and four of colour
// straight from this struct; padding or a new field would break the upload.
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UiVertex is uploaded as it is");

// Positions are screen pixels with the origin at the bottom left. On a screen 1000 wide, x = 750
// gives 750 / 1000 * 2 - 1 = 0.5 in clip space. The divisor is the screen's size even when drawing
// into a camera's target, which is what stretches the UI onto it.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Tex;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Tex, v_Uv) * v_Color;
}
)";

// GL names of the one program and buffer set, valid for a single context generation. `failed`
// remembers a program that did not build, so it is not built again every frame in the same
// context.
struct Gpu {
    unsigned generation = 0;
    bool failed = false;
    GLuint program = 0;
    GLint screenSize = -1;
    GLint tex = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
};

// A run of triangles drawn with one texture and one clip.
struct Op {
    const Component* camera = nullptr;  // set for screen-space camera canvases
    Texture* texture = nullptr;         // null: white
    bool clipped = false;
    Rect clip{};
    // Counted in indices into g_Indices, not in bytes.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Set once a pass has picked the op, even if that pass then draws nothing for it, so EndFrame
    // does not pick it up again.
    bool done = false;
    int screenCovers = 0;  // commands in the run that cover (nearly) the whole screen
};

Gpu g_Gpu;
// Starts as a copy of the draw list's vertices, with the text quads appended behind them.
std::vector<UiVertex> g_Vertices;
std::vector<std::uint32_t> g_Indices;
// In paint order; blending depends on it, so ops may be merged with their neighbour but not
// reordered.
std::vector<Op> g_Ops;
// Ops keep only raw pointers to these lines' textures, so the shared pointers here keep them alive
// until EndFrame.
std::vector<std::shared_ptr<const RasterLine>> g_Lines;  // held for the frame
// True only between a BeginFrame that uploaded something and its EndFrame; the draw calls do
// nothing otherwise.
bool g_InFrame = false;
UiRenderer::FrameStats g_Frame;
UiRenderer::FrameStats g_Last;

std::mutex g_TextureMutex;
// The transparent comparator allows a lookup by string_view without building a string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> g_Textures;  // null: missing

// The rectangle counts only when both are clipped; unclipped commands match whatever their
// rectangles hold.
bool SameClip(const Op& a, bool clipped, const Rect& r) {
    return a.clipped == clipped && (!clipped || ui::SameRect(a.clip, r));
}

// Looks a path up in the cache and loads it on the first request. A failed load is stored as null
// too, so a missing image is tried and warned about once, until the resource cache is cleared. The
// returned pointer is owned by g_Textures.
Texture* TextureByPath(std::string_view path) {
    static std::once_flag registered;
    // The clearer must be registered only once, however often textures are looked up.
    std::call_once(registered, [] {
        Resources::AddCacheClearer([] {
            std::lock_guard lock(g_TextureMutex);
            g_Textures.clear();
        });
    });
    std::lock_guard lock(g_TextureMutex);
    auto it = g_Textures.find(path);
    if (it == g_Textures.end()) {
        std::shared_ptr<Texture2D> texture = Texture2D::Load(path);
        if (texture) {
            // Sprites are pictures, not patterns: sampling at their edge must not wrap around.
            texture->wrapMode = TextureWrapMode::Clamp;
        } else {
            Debug::LogWarning("UI: the image " + std::string(path) + " is missing; it draws white");
        }
        it = g_Textures.emplace(std::string(path), std::move(texture)).first;
    }
    return it->second.get();
}

// Creates the program and buffers for the current context, or reuses them. Returns false when the
// program cannot be built, and BeginFrame then leaves the frame without UI.
bool EnsureGpu() {
    const unsigned generation = Window::GLContextGeneration();
    if (g_Gpu.generation == generation && (g_Gpu.program != 0 || g_Gpu.failed)) return g_Gpu.program != 0;
    // Objects of an older context went with it.
    g_Gpu = Gpu{};
    g_Gpu.generation = generation;
    g_Gpu.program = gles::BuildProgram(kVertex, kFragment, "UI");
    if (g_Gpu.program == 0) {
        g_Gpu.failed = true;
        return false;
    }
    g_Gpu.screenSize = glGetUniformLocation(g_Gpu.program, "u_ScreenSize");
    g_Gpu.tex = glGetUniformLocation(g_Gpu.program, "u_Tex");
    glGenVertexArrays(1, &g_Gpu.vao);
    glGenBuffers(1, &g_Gpu.vbo);
    glGenBuffers(1, &g_Gpu.ibo);
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer call,
    // the buffer bound to GL_ARRAY_BUFFER. Both buffers therefore have to be bound before the
    // attributes are described.
    glBindVertexArray(g_Gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_Gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_Gpu.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // Unbound before any other buffer change, so that later index buffer bindings cannot alter
    // what the vertex array recorded.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// What a command's triangles can change on the screen: nothing when every vertex is fully
// transparent or they have no area; all of it when they span 90 % of the screen.
enum class Footprint { None, Part, Screen };

// Works on the bounding box of the command's vertices. On a 1000 x 2000 screen the limit is 0.9 *
// 2,000,000 = 1,800,000 pixels, so an unclipped 1000 x 1900 quad counts as Screen. A clipped
// command is at most Part, because its clip may cut the box down.
Footprint FootprintOf(const UiDrawList& list, const UiDrawCommand& cmd) {
    Vector2 min(1e9f), max(-1e9f);
    bool seen = false;
    for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
        const std::uint32_t v = list.indices[i];
        if (v >= list.vertices.size()) return Footprint::Part;
        min = glm::min(min, list.vertices[v].position);
        max = glm::max(max, list.vertices[v].position);
        seen = seen || list.vertices[v].color.a > 0;
    }
    if (!seen || max.x <= min.x || max.y <= min.y) return Footprint::None;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The box is cut to the screen first, so parts hanging outside do not count as covered.
    const float covered = std::max(0.0f, std::min(max.x, w) - std::max(min.x, 0.0f)) *
                          std::max(0.0f, std::min(max.y, h) - std::max(min.y, 0.0f));
    return !cmd.clipped && covered >= 0.9f * w * h ? Footprint::Screen : Footprint::Part;
}

// Appends a run, or extends the last op when camera, texture and clip match and the indices follow
// on directly. With a last op of first 12 and count 6, a matching run starting at 18 makes it
// count 12. Only the last op is considered, as joining an earlier one would change the paint
// order.
void AddOp(const UiDrawCommand& cmd, Texture* texture, std::uint32_t first, std::uint32_t count,
           bool coversScreen = false) {
    if (count == 0) return;
    // The camera matters only for screen-space camera canvases; other modes get null and wait for
    // EndFrame.
    const Component* camera = cmd.renderMode == CanvasRenderMode::ScreenSpaceCamera ? cmd.camera : nullptr;
    if (!g_Ops.empty()) {
        Op& last = g_Ops.back();
        if (last.camera == camera && last.texture == texture && SameClip(last, cmd.clipped, cmd.clipRect) &&
            last.first + last.count == first) {
            last.count += count;
            last.screenCovers += coversScreen ? 1 : 0;
            return;
        }
    }
    g_Ops.push_back({camera, texture, cmd.clipped, cmd.clipRect, first, count, false, coversScreen ? 1 : 0});
}

// `origin` is the corner with uv (0, 0), and the others follow in the order of a command's
// corners: up, across, right. With 40 vertices present the indices are 40, 41, 42 and 42, 43, 40.
void AddQuad(const Vector2& origin, const Vector2& alongX, const Vector2& alongY, const Color& color) {
    const auto base = static_cast<std::uint32_t>(g_Vertices.size());
    g_Vertices.push_back({origin, {0, 0}, color});
    g_Vertices.push_back({origin + alongY, {0, 1}, color});
    g_Vertices.push_back({origin + alongX + alongY, {1, 1}, color});
    g_Vertices.push_back({origin + alongX, {1, 0}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) g_Indices.push_back(base + i);
}

// A line with markup: its parts drawn one after another in their own size, style and colour,
// on one baseline, the whole aligned as a plain line would be.
void AddMarkedLine(const UiDrawCommand& cmd, const std::string& text, const std::vector<RichSpan>& spans,
                   float s, float slotTop, const Vector2& origin, const Vector2& axisX, const Vector2& axisY,
                   bool upright) {
    const TextLayout& t = *cmd.text;
    FontRasterizer& fonts = FontRasterizer::Instance();
    struct Part {
        std::shared_ptr<const RasterLine> line;
        Color color;
    };
    // Two passes are needed: the alignment depends on the full width, and the shared baseline on
    // the largest ascent, neither of which is known until every part is rasterized.
    std::vector<Part> parts;
    float width = 0, ascent = 0, descent = 0;
    for (const RichSpan& span : spans) {
        // A span without a size of its own takes the text's.
        const int size = span.size > 0 ? span.size : t.fontSize;
        const int pixelSize =
            std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * s)), 1, FontRasterizer::kMaxPixelSize);
        auto line = fonts.RenderLine(std::string_view(text).substr(span.begin, span.end - span.begin), t.font,
                                     pixelSize, span.style);
        // The markup's colour replaces the text's own; fades of the text still apply.
        Color color = cmd.color;
        if (span.color) color = Color{span.color->r, span.color->g, span.color->b, span.color->a * cmd.color.a};
        // Rasterized sizes are pixels; dividing by the scale brings them back to the layout's
        // units, so 100 pixels at s = 2 take 50 units.
        width += static_cast<float>(line->width) / s;
        ascent = std::max(ascent, static_cast<float>(line->ascent) / s);
        descent = std::max(descent, static_cast<float>(line->height - line->ascent) / s);
        parts.push_back({std::move(line), color});
    }
    const float h = ascent + descent;
    float x = (t.size.x - width) * HorizontalAlignment(t.alignment);
    // Centres the tallest extent in the line's slot, with y pointing up. For slotTop 100, line
    // height 30, ascent 18 and descent 6 the baseline is 100 - 3 - 18 = 79.
    const float baseline = slotTop - (t.lineHeight - h) * 0.5f - ascent;
    for (Part& part : parts) {
        const float w = static_cast<float>(part.line->width) / s;
        if (part.line->texture) {
            const float ph = static_cast<float>(part.line->height) / s;
            // The bottom edge of the part. On a baseline of 79, a part with ascent 9 and height 12
            // starts at 79 + 9 - 12 = 76.
            const float y = baseline + static_cast<float>(part.line->ascent) / s - ph;
            Vector2 at = origin + axisX * x + axisY * y;
            if (upright) at = {std::round(at.x), std::round(at.y)};
            const auto first = static_cast<std::uint32_t>(g_Indices.size());
            AddQuad(at, axisX * w, axisY * ph, part.color);
            AddOp(cmd, part.line->texture.get(), first, 6);
            // The line is moved away here, so its width and texture have to be read before this
            // point.
            g_Lines.push_back(std::move(part.line));
            ++g_Frame.textLines;
        }
        // Parts without a texture draw nothing but still take up their width.
        x += w;
    }
}

// The lines laid out in the text's rectangle (top line at the top, each aligned on its own,
// centred in its line's height) and carried onto the command's corners.
void AddText(const UiDrawCommand& cmd) {
    const TextLayout& t = *cmd.text;
    if (t.fontSize <= 0 || t.lines.empty()) return;
    // A missing or tiny scale falls back to 1, because the sizes below are divided by it.
    const float s = cmd.pixelScale > 1e-6f ? cmd.pixelScale : 1.0f;
    // Glyphs are rasterized at their size on the screen: font size 24 at scale 1.5 gives 36
    // pixels.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(t.fontSize) * s)), 1,
                                     FontRasterizer::kMaxPixelSize);
    const Vector2 size = t.size;
    const Vector2 origin = cmd.corners[0];
    // Screen pixels per layout unit along the text's own axes: corners 200 pixels apart on a width
    // of 100 give (2, 0). Rotation is carried by these vectors. A rectangle without width or
    // height has no direction to derive, so the plain scale is used.
    const Vector2 axisX = size.x > 1e-4f ? (cmd.corners[3] - origin) / size.x : Vector2{s, 0};
    const Vector2 axisY = size.y > 1e-4f ? (cmd.corners[1] - origin) / size.y : Vector2{0, s};
    // Unrotated text lands on whole pixels, so that its texels meet the screen's one to one.
    const bool upright =
        std::fabs(axisX.y) < 1e-4f && std::fabs(axisY.x) < 1e-4f && axisX.x > 0 && axisY.y > 0;
    const float blockHeight = t.lineHeight * static_cast<float>(t.lines.size());
    // Top of the block of lines, measured from the rectangle's bottom. With a height of 100, a
    // block of 60 and a factor of 0.5 it is 100 - 40 * 0.5 = 80. A block taller than the rectangle
    // makes the difference negative and sticks out.
    const float blockTop = size.y - (size.y - blockHeight) * VerticalAlignmentFromTop(t.alignment);
    const float across = HorizontalAlignment(t.alignment);
    FontRasterizer& fonts = FontRasterizer::Instance();
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        // An empty line draws nothing but keeps its slot, as the slots are counted by index.
        if (t.lines[i].empty()) continue;
        if (i < t.lineSpans.size()) {
            const float slotTop = blockTop - static_cast<float>(i) * t.lineHeight;
            AddMarkedLine(cmd, t.lines[i], t.lineSpans[i], s, slotTop, origin, axisX, axisY, upright);
            continue;
        }
        auto line = fonts.RenderLine(t.lines[i], t.font, pixelSize, t.style);
        if (!line->texture) continue;
        const float w = static_cast<float>(line->width) / s;
        const float h = static_cast<float>(line->height) / s;
        const float x = (size.x - w) * across;
        const float slotTop = blockTop - static_cast<float>(i) * t.lineHeight;
        const float y = slotTop - (t.lineHeight - h) * 0.5f - h;
        Vector2 at = origin + axisX * x + axisY * y;
        if (upright) at = {std::round(at.x), std::round(at.y)};
        const auto first = static_cast<std::uint32_t>(g_Indices.size());
        AddQuad(at, axisX * w, axisY * h, cmd.color);
        AddOp(cmd, line->texture.get(), first, 6);
        g_Lines.push_back(std::move(line));
        ++g_Frame.textLines;
    }
}

// Draws the ops that `want` picks into `framebuffer`, whose size is w x h (the UI is laid out on
// the screen and stretched onto it).
template <class Want>
void DrawOps(Want want, GLuint framebuffer, int w, int h, const Texture* target) {
    // Leaves the GL state and the framebuffer binding alone when there is nothing to draw.
    if (std::none_of(g_Ops.begin(), g_Ops.end(), [&](const Op& op) { return !op.done && want(op); })) return;
    const float screenW = static_cast<float>(std::max(Screen::width(), 1));
    const float screenH = static_cast<float>(std::max(Screen::height(), 1));
    // Only the scissor rectangle needs this scale, as glScissor takes target pixels while the
    // shader already stretches the vertices.
    const float sx = static_cast<float>(w) / screenW;
    const float sy = static_cast<float>(h) / screenH;

    gles::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    // Alpha uses its own source factor so that the target's coverage adds up. Half-transparent UI
    // over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g_Gpu.program);
    glUniform2f(g_Gpu.screenSize, screenW, screenH);
    glUniform1i(g_Gpu.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g_Gpu.vao);
    for (Op& op : g_Ops) {
        if (op.done || !want(op)) continue;
        op.done = true;
        // A camera's own target cannot be read while it is drawn into.
        if (op.texture != nullptr && op.texture == target) continue;
        GLuint name = op.texture != nullptr ? op.texture->GetNativeTexture() : 0;
        // A null texture, or one without a GL name, samples white, so the vertex colour shows as
        // it is.
        if (name == 0) name = Texture2D::whiteTexture()->GetNativeTexture();
        glBindTexture(GL_TEXTURE_2D, name);
        if (op.clipped) {
            // Both edges are rounded, not the size, so clips that share an edge meet without a
            // gap. At scale 1, x = 10.4 and width 10.4 give 10 and 21.
            const auto x0 = static_cast<GLint>(std::lround(op.clip.x * sx));
            const auto y0 = static_cast<GLint>(std::lround(op.clip.y * sy));
            const auto x1 = static_cast<GLint>(std::lround((op.clip.x + op.clip.width) * sx));
            const auto y1 = static_cast<GLint>(std::lround((op.clip.y + op.clip.height) * sy));
            // Nothing would pass an empty clip, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        gles::DrawTriangles(static_cast<GLsizei>(op.count), op.first);
        // Merged commands that each cover the screen still fill it once each, so they are counted
        // one by one.
        for (int i = 0; i < op.screenCovers; ++i) gles::CountFullScreenPass();
        ++g_Frame.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    gles::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// The old lists are cleared before the GL check, so a frame without a context cannot draw the
// previous frame's UI.
void UiRenderer::BeginFrame() {
    g_Frame = {};
    g_Ops.clear();
    g_Indices.clear();
    g_Lines.clear();
    g_InFrame = false;
    if (!gles::Available() || !EnsureGpu()) return;
    const UiDrawList& list = UiSystem::Instance().FrameDrawList();
    // Copied first and unchanged, so the list's own indices stay valid without an offset; text
    // quads are added behind and index from there.
    g_Vertices.assign(list.vertices.begin(), list.vertices.end());
    for (const UiDrawCommand& cmd : list.commands) {
        ++g_Frame.commands;
        if (cmd.kind == UiDrawKind::Text) {
            if (cmd.color.a <= 0) {
                ++g_Frame.skipped;
            } else if (cmd.text != nullptr) {
                AddText(cmd);
            }
            continue;
        }
        // Ranges that are empty or run past the list's indices are dropped before anything reads
        // them.
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
        // Triangles that change no pixel are not sent (and so do not split the runs around them).
        const Footprint footprint = FootprintOf(list, cmd);
        if (footprint == Footprint::None) {
            ++g_Frame.skipped;
            continue;
        }
        // The draw list's view of a texture is read-only; sampling it may still upload pixels.
        Texture* texture = const_cast<Texture*>(cmd.texture);
        if (texture == nullptr && !cmd.texturePath.empty()) texture = TextureByPath(cmd.texturePath);
        const auto first = static_cast<std::uint32_t>(g_Indices.size());
        const auto from = list.indices.begin() + static_cast<std::ptrdiff_t>(cmd.firstIndex);
        g_Indices.insert(g_Indices.end(), from, from + static_cast<std::ptrdiff_t>(cmd.indexCount));
        AddOp(cmd, texture, first, cmd.indexCount, footprint == Footprint::Screen);
    }
    if (g_Ops.empty()) return;
    // Everything goes up in one upload after all commands are listed, since text keeps adding
    // vertices and indices until then.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, g_Gpu.vbo);
    gles::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g_Vertices.size() * sizeof(UiVertex)),
                     g_Vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The index buffer is bound through the vertex array, so this has to come before the upload to
    // GL_ELEMENT_ARRAY_BUFFER.
    glBindVertexArray(g_Gpu.vao);
    gles::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g_Indices.size() * sizeof(std::uint32_t)),
                     g_Indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    g_InFrame = true;
}

void UiRenderer::DrawCameraCanvases(Camera& camera) {
    if (!g_InFrame) return;
    // Ops are matched by the camera's address alone; the pointer stored in an op is not
    // dereferenced here.
    const Component* key = &camera;
    auto want = [key](const Op& op) { return op.camera == key; };
    GLuint framebuffer = 0;
    int w = Screen::width();
    int h = Screen::height();
    if (camera.targetTexture) {
        // Checked before asking for the framebuffer, so a target is not touched for a camera
        // without UI.
        if (std::none_of(g_Ops.begin(), g_Ops.end(), want)) return;
        framebuffer = camera.targetTexture->GetNativeFramebuffer();
        // Name 0 is the screen's framebuffer. The ops stay undone here, so EndFrame draws them on
        // the screen.
        if (framebuffer == 0) return;
        w = camera.targetTexture->width();
        h = camera.targetTexture->height();
    }
    DrawOps(want, framebuffer, w, h, camera.targetTexture.get());
}

void UiRenderer::EndFrame() {
    if (g_InFrame) {
        // Overlay canvases, and camera canvases whose camera did not draw, on the screen.
        DrawOps([](const Op&) { return true; }, 0, Screen::width(), Screen::height(), nullptr);
    }
    g_InFrame = false;
    // The textures may go now; the ops still point at them, but g_InFrame is already false and
    // BeginFrame clears the ops before it is set again.
    g_Lines.clear();
    // Published only when the frame is complete, so readers do not see half-counted numbers.
    g_Last = g_Frame;
}

// Can be called repeatedly: it acts only when the wanted state and the installed measurer
// disagree. The measurer is created once and never deleted, so the pointer handed to SetCurrent
// stays valid.
void UiRenderer::SyncTextMeasurer() {
    static auto* measurer = new TtfTextMeasurer();
    const bool mine = &TextMeasurer::Current() == measurer;
    const bool want = gles::Available() && FontRasterizer::Instance().available();
    // Only the default measurer is replaced; one of another type was installed by someone else and
    // stays.
    if (want && !mine && dynamic_cast<DefaultTextMeasurer*>(&TextMeasurer::Current()) != nullptr) {
        TextMeasurer::SetCurrent(measurer);
    } else if (!want && mine) {
        TextMeasurer::SetCurrent(nullptr);
    }
}

const UiRenderer::FrameStats& UiRenderer::lastFrameStats() {
    return g_Last;
}

}  // namespace oto

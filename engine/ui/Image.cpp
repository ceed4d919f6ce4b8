/*
 * Turns an optional sprite and a set of drawing options into quads and triangles for a UI mesh.
 * The setters ignore an unchanged value and otherwise mark the vertices dirty, and OnPopulateMesh
 * picks a generator by image type. Simple and filled images fit the rectangle through
 * DrawingDimensions, while sliced ones cut it along the sprite's border. Radial fills build a fan
 * in a unit square and map it to positions and texture coordinates at the end. Border widths,
 * native size and preferred size share the scale from pixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace oto {
namespace {

// A ray from `apex` (inside or on the unit square) at `degrees`, to where it leaves the square.
Vector2 ExitPoint(const Vector2& apex, float degrees) {
    // The nearest side in the ray's direction decides t. From the centre at 45 degrees, c and s
    // are both about 0.707, both distances come to 0.5 / 0.707, and the point is the corner (1,
    // 1).
    const float c = std::cos(degrees * math::Deg2Rad), s = std::sin(degrees * math::Deg2Rad);
    // A component this small counts as parallel to that pair of sides, which avoids dividing by
    // almost zero.
    constexpr float kEps = 1e-6f;
    float t = 1e9f;
    if (c > kEps) t = std::min(t, (1.0f - apex.x) / c);
    if (c < -kEps) t = std::min(t, (0.0f - apex.x) / c);
    if (s > kEps) t = std::min(t, (1.0f - apex.y) / s);
    if (s < -kEps) t = std::min(t, (0.0f - apex.y) / s);
    if (t > 1e8f) t = 0;
    // The clamp removes rounding errors that would put the point just outside the square.
    return {std::clamp(apex.x + c * t, 0.0f, 1.0f), std::clamp(apex.y + s * t, 0.0f, 1.0f)};
}

// The part of the unit square swept from `apex` between `start` and `start + sweep` degrees, as
// a fan of points around the apex (the region is star-shaped about it).
int RadialFan(const Vector2& apex, float start, float sweep, Vector2 out[8]) {
    // The points are the exit at the start, the corners passed on the way in sweep order, and the
    // exit at the end: at most 1 + 4 + 1 = 6 of the 8 slots.
    int n = 0;
    out[n++] = ExitPoint(apex, start);
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    struct CornerAt {
        float along;
        Vector2 p;
    };
    CornerAt corners[4];
    int count = 0;
    for (const Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 d = c - apex;
        // An apex lying on a corner has no direction to it, so that corner is left out.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * math::Rad2Deg;
        // The corner's distance from the start, measured in the direction of the sweep. With start
        // 90, a clockwise sweep and a corner at 45 degrees it is (45 - 90) * -1 = 45.
        float along = std::fmod((angle - start) * dir, 360.0f);
        // fmod keeps the sign of its first argument, so a corner behind the start comes out
        // negative: -135 becomes 225.
        if (along < 0) along += 360.0f;
        // Corners at either end of the sweep are dropped because the exit points already land
        // there; a repeated point would add an empty triangle.
        if (along > 1e-3f && along < span - 1e-3f) corners[count++] = {along, c};
    }
    // At most four: an insertion sort.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && corners[j].along < corners[j - 1].along; --j)
            std::swap(corners[j], corners[j - 1]);
    }
    for (int i = 0; i < count; ++i) out[n++] = corners[i].p;
    out[n++] = ExitPoint(apex, start + sweep);
    return n;
}

}  // namespace

std::optional<Image::Type> EnumNames<Image::Type>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Image::Type> kNames[] = {{"Simple", Image::Type::Simple},
                                                                          {"Sliced", Image::Type::Sliced},
                                                                          {"Tiled", Image::Type::Tiled},
                                                                          {"Filled", Image::Type::Filled}};
    return EnumFromName(name, kNames);
}

std::optional<Image::FillMethod> EnumNames<Image::FillMethod>::FromName(std::string_view name) {
    using M = Image::FillMethod;
    static constexpr std::pair<std::string_view, M> kNames[] = {{"Horizontal", M::Horizontal},
                                                                {"Vertical", M::Vertical},
                                                                {"Radial90", M::Radial90},
                                                                {"Radial180", M::Radial180},
                                                                {"Radial360", M::Radial360}};
    return EnumFromName(name, kNames);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so passing the same sprite again after editing its contents does not mark
    // the vertices dirty.
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    if (t == m_Type) return;
    m_Type = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (v == m_PreserveAspect) return;
    m_PreserveAspect = v;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    if (v == m_FillCenter) return;
    m_FillCenter = v;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (m == m_FillMethod) return;
    m_FillMethod = m;
    // An origin number means a different side under each method, so the old one is reset. Callers
    // setting both must set the method first.
    m_FillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == m_FillOrigin) return;
    // Stored unchecked: GenerateFilled clamps it to 0..3 for radial fills, and straight fills
    // treat every value but 1 as the low side.
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image counts as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    if (v == m_FillClockwise) return;
    m_FillClockwise = v;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    v = std::max(0.01f, v);
    if (v == m_PixelsPerUnitMultiplier) return;
    m_PixelsPerUnitMultiplier = v;
    SetVerticesDirty();
}

// Either side falls back to 100 when it has no usable value. A sprite at 200 on a canvas at 100
// gives 2, so 64 sprite pixels cover 32 canvas units.
float Image::pixelsPerUnit() const {
    const float spritePpu = m_Sprite ? m_Sprite->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference =
        c != nullptr && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.0f;
    return spritePpu / reference;
}

float Image::MeshKey() const {
    // Only the border widths of sliced and tiled meshes depend on this scale; the other types
    // return a constant, so a change of scale leaves their key alone.
    return m_Type == Type::Sliced || m_Type == Type::Tiled ? pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const float ppu = pixelsPerUnit();
    // With the anchors collapsed to one point, the size delta below stands for the whole size,
    // whatever the parent's size is.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({m_Sprite->rect.width / ppu, m_Sprite->rect.height / ppu});
    SetVerticesDirty();
}

float Image::preferredSize(int axis) {
    // The image type plays no part here: a sliced image also asks for the sprite's full size, and
    // one without a sprite asks for nothing.
    if (!m_Sprite) return 0;
    const float ppu = pixelsPerUnit();
    return (axis == 0 ? m_Sprite->rect.width : m_Sprite->rect.height) / ppu;
}

void Image::FillTexture(UiDrawCommand& command) const {
    command.texture = nullptr;
    // The command gets a raw pointer and a string view, neither of which keeps the sprite alive.
    command.sprite = m_Sprite.get();
    command.texturePath = m_Sprite ? std::string_view(m_Sprite->texturePath) : std::string_view();
}

// Returns edges rather than a size: x and y are the low corner, z and w the high one.
Vector4 Image::DrawingDimensions(const Rect& r, bool preserveAspect) const {
    Rect d = r;
    if (preserveAspect && m_Sprite && m_Sprite->rect.width > 0 && m_Sprite->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        const RectTransform* rt = rectTransform();
        const Vector2 pivot = rt != nullptr ? rt->pivot() : Vector2{0.5f, 0.5f};
        const float spriteRatio = m_Sprite->rect.width / m_Sprite->rect.height;
        const float rectRatio = r.width / r.height;
        // The side with too much room shrinks to the sprite's proportions, and the pivot shares
        // out what is freed. A 2:1 sprite in a 100 by 100 rectangle gets height 50, and with
        // pivot.y at 0.5 it moves up by 25.
        if (spriteRatio > rectRatio) {
            const float oldHeight = d.height;
            d.height = d.width / spriteRatio;
            d.y += (oldHeight - d.height) * pivot.y;
        } else {
            const float oldWidth = d.width;
            d.width = d.height * spriteRatio;
            d.x += (oldWidth - d.width) * pivot.x;
        }
    }
    return {d.x, d.y, d.x + d.width, d.y + d.height};
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& r) {
    switch (m_Type) {
        case Type::Simple:
            GenerateSimple(mesh, r);
            return;
        case Type::Sliced:
        case Type::Tiled:
            // GenerateSliced uses the sprite without a null check, so this test must come before
            // it. Without a border there is nothing to slice and one quad does.
            if (m_Sprite && m_Sprite->hasBorder()) {
                GenerateSliced(mesh, r);
            } else {
                GenerateSimple(mesh, r);
            }
            return;
        case Type::Filled:
            GenerateFilled(mesh, r);
            return;
    }
}

void Image::GenerateSimple(UiMesh& mesh, const Rect& r) const {
    const Vector4 v = DrawingDimensions(r, m_PreserveAspect);
    const Vector4 uv = m_Sprite ? m_Sprite->outerUV() : Vector4{0, 0, 1, 1};
    // Both arrays go bottom left, top left, top right, bottom right; they must keep the same order
    // or the sprite is drawn twisted.
    const Vector2 p[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
    const Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    mesh.AddQuad(p, t, Color::white);
}

void Image::GenerateSliced(UiMesh& mesh, const Rect& r) const {
    const Vector4 outer = m_Sprite->outerUV();
    const Vector4 inner = m_Sprite->innerUV();
    // Border order is left, bottom, right, top, so axis and axis + 2 are opposite sides. A 20
    // pixel border at scale 2 and multiplier 1 becomes 10 units wide.
    Vector4 border = m_Sprite->border / (pixelsPerUnit() * m_PixelsPerUnitMultiplier);
    // Borders wider than the rectangle shrink in proportion.
    const float size[2] = {r.width, r.height};
    for (int axis = 0; axis < 2; ++axis) {
        const float combined = border[axis] + border[axis + 2];
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves the
        // middle no width but stops the slices from overlapping.
        if (size[axis] < combined && combined != 0) {
            const float k = size[axis] / combined;
            border[axis] *= k;
            border[axis + 2] *= k;
        }
    }
    // Entry i holds the i-th cut on both axes, so a cell takes x from one entry and y from
    // another. The uv table below is indexed the same way.
    const Vector2 vert[4] = {{r.x, r.y},
                             {r.x + border.x, r.y + border.y},
                             {r.x + r.width - border.z, r.y + r.height - border.w},
                             {r.x + r.width, r.y + r.height}};
    const Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_FillCenter && x == 1 && y == 1) continue;
            const Vector2 p[4] = {{vert[x].x, vert[y].y},
                                  {vert[x].x, vert[y + 1].y},
                                  {vert[x + 1].x, vert[y + 1].y},
                                  {vert[x + 1].x, vert[y].y}};
            const Vector2 t[4] = {{uv[x].x, uv[y].y},
                                  {uv[x].x, uv[y + 1].y},
                                  {uv[x + 1].x, uv[y + 1].y},
                                  {uv[x + 1].x, uv[y].y}};
            mesh.AddQuad(p, t, Color::white);
        }
    }
}

void Image::GenerateFilled(UiMesh& mesh, const Rect& r) const {
    if (m_FillAmount < 0.001f) return;
    Vector4 v = DrawingDimensions(r, m_PreserveAspect);
    Vector4 uv = m_Sprite ? m_Sprite->outerUV() : Vector4{0, 0, 1, 1};
    const float fill = m_FillAmount;

    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        // The image ends early along one axis, from the origin's side.
        const int axis = m_FillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cut by the same fraction, so the sprite is uncovered and not
        // squeezed. From 0 to 200 with fill 0.25, origin 1 draws 150 to 200 and the other origin 0
        // to 50.
        const float lo = v[axis], hi = v[axis + 2], tlo = uv[axis], thi = uv[axis + 2];
        if (m_FillOrigin == 1) {
            v[axis] = hi - (hi - lo) * fill;
            uv[axis] = thi - (thi - tlo) * fill;
        } else {
            v[axis + 2] = lo + (hi - lo) * fill;
            uv[axis + 2] = tlo + (thi - tlo) * fill;
        }
        const Vector2 p[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
        const Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        mesh.AddQuad(p, t, Color::white);
        return;
    }
    // A radial fill this close to full needs no fan, whatever its origin and direction.
    if (fill >= 0.999f) {
        const Vector2 p[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
        const Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        mesh.AddQuad(p, t, Color::white);
        return;
    }
    // Radial fills sweep in the rectangle's normalised space (a unit square), so that an eighth
    // of a radial 360 fill reaches the corner whatever the rectangle's shape.
    const int origin = std::clamp(m_FillOrigin, 0, 3);
    Vector2 apex{0.5f, 0.5f};
    float start = 0, range = 360;
    switch (m_FillMethod) {
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            apex = kCorners[origin];
            range = 90;
            // The quarter's clockwise starting edge. Origin 0 starts at 90 degrees, straight up
            // from the bottom left corner, and sweeps down towards 0.
            start = 90.0f - 90.0f * static_cast<float>(origin);
            // Counter-clockwise covers the same quarter from its other end: for origin 0 it starts
            // at 0 and rises to 90.
            if (!m_FillClockwise) start -= range;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            apex = kEdges[origin];
            range = 180;
            // From the middle of the bottom edge this starts at 180 degrees, pointing left, and
            // runs clockwise over the top to 0.
            start = 180.0f - 90.0f * static_cast<float>(origin);
            if (!m_FillClockwise) start -= range;
            break;
        }
        default:
            // Starts at the side the origin names: 0 points down, 1 right, 2 up, 3 left. A full
            // turn begins there in both directions, so no shift is needed.
            start = -90.0f + 90.0f * static_cast<float>(origin);
            range = 360;
            break;
    }
    // Clockwise on the screen (y up) is a decreasing angle.
    const float sweep = (m_FillClockwise ? -1.0f : 1.0f) * range * fill;
    Vector2 fan[8];
    // Radial360 from the bottom, clockwise at fill 0.25, has start -90 and sweep -90. The fan is
    // bottom middle, bottom left corner, left middle, which makes two triangles.
    const int n = RadialFan(apex, start, sweep, fan);
    auto vertexAt = [&](const Vector2& q) {
        return UiVertex{{v.x + q.x * (v.z - v.x), v.y + q.y * (v.w - v.y)},
                        {uv.x + q.x * (uv.z - uv.x), uv.y + q.y * (uv.w - uv.y)},
                        Color::white};
    };
    const UiVertex centre = vertexAt(apex);
    for (int i = 0; i + 1 < n; ++i) mesh.AddTriangle(centre, vertexAt(fan[i]), vertexAt(fan[i + 1]));
}

void Image::Fields(FieldReader& r) {
    Graphic::Fields(r);
    // "type" names the component in a template, so the image type is "imageType".
    r("sprite", m_Sprite)("imageType", m_Type)("preserveAspect", m_PreserveAspect)("fillCenter",
                                                                                   m_FillCenter);
    // The fill method has to be read before the origin below, whose names depend on it.
    r("fillMethod", m_FillMethod)("fillAmount", m_FillAmount)("fillClockwise", m_FillClockwise);
    r("pixelsPerUnitMultiplier", m_PixelsPerUnitMultiplier);
    // The origin by number, or by the name its fill method gives it.
    if (auto it = r.json().find("fillOrigin"); it != r.json().end() && it->is_string()) {
        std::string name;
        r("fillOrigin", name);
        // Rows follow the FillMethod values and columns the origin numbers, so a change to those
        // enums must be made here too. "Left" is 1 for Radial180 but 3 for Radial360.
        static constexpr std::string_view kNames[5][4] = {
            {"Left", "Right", "", ""},
            {"Bottom", "Top", "", ""},
            {"BottomLeft", "TopLeft", "TopRight", "BottomRight"},
            {"Bottom", "Left", "Top", "Right"},
            {"Bottom", "Right", "Top", "Left"}};
        const auto& names = kNames[static_cast<int>(m_FillMethod) % 5];
        bool found = false;
        for (int i = 0; i < 4; ++i) {
            if (!names[i].empty() && names[i] == name) {
                m_FillOrigin = i;
                found = true;
            }
        }
        // A name that does not match leaves the origin as it was.
        if (!found) Debug::LogWarning(r.context() + ": fillOrigin " + name + " does not fit the fill method");
    } else {
        r("fillOrigin", m_FillOrigin);
    }
    // The reader writes the members directly, past the setters, so the clamp and the dirty mark
    // are done here.
    m_FillAmount = std::clamp(m_FillAmount, 0.0f, 1.0f);
    SetVerticesDirty();
}

}  // namespace oto

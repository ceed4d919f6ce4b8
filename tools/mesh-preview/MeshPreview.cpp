// Pictures of the procedural meshes for judging their shapes by eye, drawn by a small software
// rasteriser (no GL needed): mesh-preview <output folder>.
//
// Back faces are drawn magenta, so a wrongly wound triangle shows at once; "uv" pictures lay a
// checker over the texture coordinates, so stretching and mirroring show too (the squares carry
// a dark corner at their lower left).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/assets/EarMesh.h"
#include "engine/assets/ProceduralMesh.h"

using namespace oto;
namespace pm = oto::procedural;

namespace {

// A camera for Draw. The forward vector need not be unit length, but must not be parallel to up,
// or the right axis would vanish. The field of view is vertical and in degrees. Draw takes its
// size and aspect from the Image, so width and height here only serve callers that create one to
// match.
struct View {
    Vector3 eye;
    Vector3 forward;
    Vector3 up{0, 1, 0};
    float fov = 60;
    int width = 480;
    int height = 480;
    bool headlight = false;            // a lamp at the eye (inside the canal)
    // Draw normalises this direction, and replaces it with the direction to the eye when headlight
    // is set.
    Vector3 light{-0.4f, 0.6f, 0.7f};  // toward the key light
};

// Colour and depth buffers that several Draw calls can share, so meshes hide each other correctly
// in whatever order they come. Colours are linear floats, three per pixel, with row 0 at the top.
// A depth of 1e30 means nothing has been drawn there yet.
struct Image {
    int width, height;
    std::vector<float> rgb;
    std::vector<float> depth;
    Image(int w, int h, Vector3 background)
        : width(w), height(h), rgb(static_cast<size_t>(w * h) * 3), depth(static_cast<size_t>(w * h), 1e30f) {
        for (int i = 0; i < w * h; ++i) {
            // The integer division i / w gives the row, so the background darkens downward, from
            // full strength at the top to about 65 % at the bottom.
            const float t = static_cast<float>(i / w) / static_cast<float>(h);
            const Vector3 c = background * (1.0f - 0.35f * t);
            rgb[static_cast<size_t>(i) * 3] = c.x;
            rgb[static_cast<size_t>(i) * 3 + 1] = c.y;
            rgb[static_cast<size_t>(i) * 3 + 2] = c.z;
        }
    }
    // Converts linear values to bytes: 0.5 becomes 0.5^(1/2.2) = 0.73, stored as 186. Negative
    // values are raised to 0 before the power, which would otherwise give NaN, and highlights
    // above 1 are cut to 255. The background goes through the same curve, so it looks lighter than
    // its numbers suggest.
    void Save(const std::string& path) const {
        std::vector<unsigned char> bytes(rgb.size());
        for (size_t i = 0; i < rgb.size(); ++i) {
            // A gentle gamma, so that the shading reads as it would on screen.
            bytes[i] = static_cast<unsigned char>(
                std::clamp(std::pow(std::max(rgb[i], 0.0f), 1.0f / 2.2f) * 255.0f, 0.0f, 255.0f));
        }
        stbi_write_png(path.c_str(), width, height, 3, bytes.data(), width * 3);
        std::printf("wrote %s\n", path.c_str());
    }
};

// One vertex with everything that is interpolated over a triangle. Mix fills it by position, so
// the order of the fields matters there.
struct Corner {
    Vector3 view;  // camera space: x right, y up, z forward
    Vector3 world;
    Vector3 normal;
    Vector3 color;
    Vector2 uv;
};

// Blends two corners at a near-plane crossing. This happens in camera space, before the
// perspective divide, where a plain linear blend is exact for position and uv. The blended normal
// is not unit length; Draw normalises it per pixel.
Corner Mix(const Corner& a, const Corner& b, float t) {
    return {glm::mix(a.view, b.view, t), glm::mix(a.world, b.world, t), glm::mix(a.normal, b.normal, t),
            glm::mix(a.color, b.color, t), glm::mix(a.uv, b.uv, t)};
}

// Returns a brightness factor for the albedo. With 8 cells, uv (0.3, 0.1) becomes (2.4, 0.8): cell
// 2 + 0 is even, giving 1.0. At uv (0.26, 0.01) the fractions are both 0.08, which falls in the
// dark corner. Negative odd sums leave a remainder of -1, which is still not 0, so the pattern
// continues below zero.
float Checker(const Vector2& uv, float cells) {
    const float u = uv.x * cells, v = uv.y * cells;
    const float fu = u - std::floor(u), fv = v - std::floor(v);
    if (fu < 0.18f && fv < 0.18f) return 0.25f;
    return (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0 ? 1.0f : 0.62f;
}

// Callers also fill this by position, as in {true, 24, {1, 1, 1}}, so new fields belong at the
// end. The tint multiplies the vertex colour before it is made linear.
struct Options {
    bool checker = false;
    float cells = 8;
    Vector3 tint{1, 1, 1};
    bool faceted = false;
};

// Transforms, clips, projects and shades each triangle into img, testing against the depth already
// there. Back faces are not culled, because showing them is part of the purpose.
void Draw(Image& img, const View& view, const Mesh& mesh, const Matrix4& model, const Options& opt = {}) {
    const Vector3 f = glm::normalize(view.forward);
    // Left-handed: right = cross(up, forward).
    const Vector3 r = glm::normalize(glm::cross(view.up, f));
    // Already unit length, since f and r are unit vectors at right angles.
    const Vector3 u = glm::cross(f, r);
    const float tanHalf = std::tan(view.fov * 0.5f * math::Deg2Rad);
    const float aspect = static_cast<float>(img.width) / static_cast<float>(img.height);
    // The inverse transpose keeps normals perpendicular to the surface even under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // An attribute counts only if it has one entry per vertex. Otherwise corner substitutes light
    // grey, zero uv or an upward normal.
    const bool hasColor = mesh.colors.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasN = mesh.normals.size() == mesh.vertices.size();
    // Clipping here also keeps toScreen from dividing by a zero or negative z.
    constexpr float kNear = 0.05f;

    auto corner = [&](std::uint32_t i) {
        Corner c;
        c.world = math::MultiplyPoint3x4(model, mesh.vertices[i]);
        const Vector3 d = c.world - view.eye;
        c.view = {glm::dot(d, r), glm::dot(d, u), glm::dot(d, f)};
        c.normal = hasN ? glm::normalize(normalMatrix * mesh.normals[i]) : Vector3(0, 1, 0);
        c.color = hasColor ? Vector3(mesh.colors[i].r, mesh.colors[i].g, mesh.colors[i].b) : Vector3(0.85f);
        c.uv = hasUv ? mesh.uv[i] : Vector2(0);
        return c;
    };
    // Projects a camera-space point to pixels and needs z > 0. A point on the axis lands in the
    // centre; y is flipped because rows count downward. At a 90 degree field of view tanHalf is 1,
    // so a point with y = z falls on the top edge.
    auto toScreen = [&](const Vector3& v) {
        return Vector2((v.x / v.z / (tanHalf * aspect) * 0.5f + 0.5f) * static_cast<float>(img.width),
                       (0.5f - v.y / v.z / tanHalf * 0.5f) * static_cast<float>(img.height));
    };
    // The bound t + 2 skips an incomplete triple at the end of the index list.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        std::vector<Corner> poly = {corner(mesh.triangles[t]), corner(mesh.triangles[t + 1]),
                                    corner(mesh.triangles[t + 2])};
        // Which way the face points, from its winding: clockwise seen from the front.
        const Vector3 faceWorld = glm::cross(poly[1].world - poly[0].world, poly[2].world - poly[0].world);
        // Decided once in world space from the unclipped triangle, so every piece left after
        // clipping shares the answer. A mirroring model matrix would swap front and back.
        const bool front = glm::dot(faceWorld, view.eye - poly[0].world) > 0;
        std::vector<Corner> clipped;
        // Walks the edges, keeping corners beyond the near plane and adding one where an edge
        // crosses it. A triangle leaves 0, 3 or 4 corners, in their original order.
        for (size_t k = 0; k < poly.size(); ++k) {
            const Corner& a = poly[k];
            const Corner& b = poly[(k + 1) % poly.size()];
            const bool ina = a.view.z >= kNear, inb = b.view.z >= kNear;
            if (ina) clipped.push_back(a);
            // One end lies in front of the plane and the other behind, so the divisor cannot be
            // zero. For z from 0.01 to 0.09, t = 0.04 / 0.08 = 0.5.
            if (ina != inb) clipped.push_back(Mix(a, b, (kNear - a.view.z) / (b.view.z - a.view.z)));
        }
        if (clipped.size() < 3) continue;
        // Splits the convex remainder into a fan: four corners give triangles 0-1-2 and 0-2-3.
        for (size_t k = 1; k + 1 < clipped.size(); ++k) {
            const Corner* c[3] = {&clipped[0], &clipped[k], &clipped[k + 1]};
            Vector2 s[3];
            for (int i = 0; i < 3; ++i) s[i] = toScreen(c[i]->view);
            // Twice the signed area. The sign is kept on purpose: dividing the edge values by it
            // makes the weights positive inside the triangle for either winding, so back faces are
            // filled too.
            const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
            if (std::abs(area) < 1e-9f) continue;
            // The bounding box is cut to the image; for a triangle wholly outside, a start passes
            // its end and the loops do not run.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 =
                std::min(img.width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 =
                std::min(img.height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Samples at the pixel's centre.
                    const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    float w[3];
                    for (int i = 0; i < 3; ++i) {
                        const Vector2 a = s[(i + 1) % 3], b = s[(i + 2) % 3];
                        // The edge opposite corner i gives its weight: 1 at that corner, 0 along
                        // the edge, and the three add up to 1.
                        w[i] = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
                    }
                    if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                    // Perspective-correct weights.
                    float iz = 0;
                    // Across the screen 1/z varies linearly, but z does not. Halfway between
                    // corners at z = 1 and z = 3, iz is 0.5 + 0.167 = 0.667, so z is 1.5 and the
                    // attribute weights become 0.75 and 0.25 instead of equal halves.
                    float pw[3];
                    for (int i = 0; i < 3; ++i) {
                        pw[i] = w[i] / c[i]->view.z;
                        iz += pw[i];
                    }
                    const float z = 1.0f / iz;
                    const size_t pix = static_cast<size_t>(y * img.width + x);
                    // On equal depth the surface drawn first stays.
                    if (z >= img.depth[pix]) continue;
                    img.depth[pix] = z;
                    Vector3 n(0), col(0), world(0);
                    Vector2 uv(0);
                    for (int i = 0; i < 3; ++i) {
                        const float k2 = pw[i] * z;
                        n += c[i]->normal * k2;
                        col += c[i]->color * k2;
                        uv += c[i]->uv * k2;
                        world += c[i]->world * k2;
                    }
                    // Faceted drawing uses the triangle's own normal for every pixel; otherwise
                    // the interpolated normal, which comes out shorter than unit length, is
                    // normalised again.
                    n = opt.faceted ? glm::normalize(faceWorld) : math::SafeNormalize(n);
                    // Turned toward the viewer's side, so back faces are lit as well instead of
                    // going dark.
                    if (!front) n = -n;
                    const Vector3 toEye = glm::normalize(view.eye - world);
                    Vector3 toLight = glm::normalize(view.light);
                    float falloff = 1.0f;
                    if (view.headlight) {
                        toLight = toEye;
                        const float dist = glm::length(view.eye - world);
                        // Dims with the square of the distance: 0.67 at 5 units, 0.33 at 10.
                        falloff = 1.0f / (1.0f + 0.02f * dist * dist);
                    }
                    const float diffuse = std::max(0.0f, glm::dot(n, toLight));
                    // A weak second light from a fixed world direction. It is not reduced by the
                    // headlight's falloff.
                    const float fill =
                        std::max(0.0f, glm::dot(n, glm::normalize(Vector3(0.6f, 0.1f, 0.3f)))) * 0.18f;
                    const Vector3 halfway = glm::normalize(toLight + toEye);
                    // Highlight from the half vector between light and eye. Under a headlight both
                    // directions coincide, so it peaks where the surface faces the camera.
                    const float spec = std::pow(std::max(0.0f, glm::dot(n, halfway)), 24.0f) * 0.18f;
                    // Vertex colours are sRGB; light them in linear terms.
                    Vector3 albedo = glm::pow(glm::max(col * opt.tint, Vector3(0)), Vector3(2.2f));
                    if (opt.checker) albedo *= Checker(uv, opt.cells);
                    // Comes after the tint and checker so that it overrides both.
                    if (!front) albedo = Vector3(0.8f, 0.02f, 0.6f);
                    // The main light keeps an ambient share of 0.16 and reaches 1 when facing the
                    // surface. Fill and highlight can push the sum above 1, which Save cuts off.
                    const Vector3 lit =
                        albedo * ((0.16f + 0.84f * diffuse) * falloff + fill) + Vector3(spec * falloff);
                    img.rgb[pix * 3] = lit.x;
                    img.rgb[pix * 3 + 1] = lit.y;
                    img.rgb[pix * 3 + 2] = lit.z;
                }
            }
        }
    }
}

Matrix4 At(const Vector3& p, const Vector3& euler = {0, 0, 0}, float scale = 1) {
    return math::TRS(p, math::Euler(euler), Vector3(scale));
}

// Lays out fourteen shapes in two rows of seven, at y = 2.2 and y = 0, with x from -6 to 6 in
// steps of 2. All go into one image with a checker of 6 cells.
void Primitives(const std::string& dir) {
    View v;
    v.eye = {0, 4.0f, -13.0f};
    v.forward = glm::normalize(Vector3(0, -0.25f, 1));
    v.width = 1400;
    v.height = 560;
    v.fov = 26;
    // The negative z points back toward the camera, so the visible sides are lit.
    v.light = glm::normalize(Vector3(-0.5f, 0.7f, -0.6f));
    Image img(v.width, v.height, {0.55f, 0.6f, 0.68f});
    Options checker{true, 6, {1, 1, 1}};

    pm::TubeParams tube;
    tube.points = {{-0.6f, -0.6f, 0}, {-0.2f, 0.4f, 0.3f}, {0.4f, 0.1f, -0.3f}, {0.6f, 0.8f, 0}};
    tube.radii = {0.15f, 0.25f, 0.2f, 0.1f};
    tube.smooth = true;
    tube.capStart = tube.capEnd = true;
    pm::LatheParams vase;
    vase.profile = {{0, -0.7f}, {0.45f, -0.7f}, {0.55f, -0.3f}, {0.3f, 0.3f}, {0.25f, 0.6f}, {0.35f, 0.75f}};
    vase.segments = 32;
    pm::SweepParams sweep;
    // Ten points at alternating radii 0.28 and 0.12 form a star with five tips, the first at angle
    // 0.
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * math::PI * static_cast<float>(i) / 10.0f;
        const float rad = i % 2 ? 0.12f : 0.28f;
        sweep.section.emplace_back(std::cos(a) * rad, std::sin(a) * rad);
    }
    sweep.path = pm::CatmullRom({{0, -0.7f, 0}, {0.3f, 0, 0.1f}, {-0.2f, 0.7f, 0}}, 12);
    sweep.capStart = sweep.capEnd = true;
    const std::vector<Vector2> outline = {
        {-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {0, 0.9f}, {-0.6f, 0.6f}};
    const std::vector<std::vector<Vector2>> holes = {
        {{-0.25f, -0.3f}, {0.25f, -0.3f}, {0.25f, 0.2f}, {-0.25f, 0.2f}}};
    pm::BlobParams blob;
    blob.seed = 3;
    blob.radius = 0.6f;
    // Copied after the seed and radius are set, so the lump keeps the radius of 0.6 and replaces
    // the seed.
    pm::BlobParams lump = blob;
    lump.flatBase = true;
    lump.seed = 11;
    lump.roughness = 0.35f;

    struct Item {
        Mesh mesh;
        Vector3 at;
        Vector3 euler;
    };
    const std::vector<Item> items = {
        {pm::Box({1, 1, 1}, 2), {-6, 2.2f, 0}, {0, 30, 0}},
        {pm::UVSphere(0.6f), {-4, 2.2f, 0}, {0, 0, 0}},
        {pm::IcoSphere(0.6f, 2), {-2, 2.2f, 0}, {0, 0, 0}},
        {pm::Capsule(0.4f, 1.6f), {0, 2.2f, 0}, {0, 0, 0}},
        {pm::Cylinder(0.45f, 1.2f), {2, 2.2f, 0}, {0, 0, 0}},
        {pm::Cone(0.55f, 0.0f, 1.3f), {4, 2.2f, 0}, {0, 0, 0}},
        {pm::Torus(0.5f, 0.18f), {6, 2.2f, 0}, {-60, 0, 0}},
        {pm::Plane(1.4f, 1.4f, 4, 4), {-6, 0, 0}, {-60, 0, 0}},
        {pm::Tube(tube), {-4, 0, 0}, {0, 0, 0}},
        {pm::Lathe(vase), {-2, 0, 0}, {0, 0, 0}},
        {pm::Sweep(sweep), {0, 0, 0}, {0, 0, 0}},
        {pm::Extrude(outline, 0.4f, holes), {2, 0, 0}, {0, 25, 0}},
        {pm::Blob(blob), {4, 0, 0}, {0, 0, 0}},
        {pm::Blob(lump), {6, 0, 0}, {0, 0, 0}},
    };
    for (const Item& item : items) Draw(img, v, item.mesh, At(item.at, item.euler), checker);
    img.Save(dir + "/primitives.png");
}

// Builds the ear's two meshes once and draws them from several cameras. The front and inside views
// use the same eye, field of view and picture size as engine-shot, so the two programs' pictures
// can be compared side by side.
void Ear(const std::string& dir) {
    const Mesh outer = pm::EarOuterMesh();
    const Mesh canal = pm::EarCanalMesh();
    const Matrix4 place = pm::EarPlacement();

    View front;
    front.eye = {0.5f, 65.11f, -6.42f};
    front.forward = {0, 0, -1};
    front.fov = 40;
    front.width = 540;
    front.height = 960;
    front.light = glm::normalize(Vector3(-0.6f, 0.7f, 0.6f));
    {
        Image img(front.width, front.height, {0.3f, 0.32f, 0.36f});
        Draw(img, front, outer, place);
        Draw(img, front, canal, place);
        img.Save(dir + "/ear_front.png");
    }
    {
        Image img(front.width, front.height, {0.3f, 0.32f, 0.36f});
        Draw(img, front, outer, place, {true, 24, {1, 1, 1}});
        img.Save(dir + "/ear_uv.png");
    }
    {
        View detail = front;
        detail.fov = 14;
        // Aims from the unchanged front eye at a point near the canal opening; the field of view
        // of 14 degrees does the enlarging.
        detail.forward = glm::normalize(pm::kEarCanalOpening + Vector3(-2, 3, 5) - front.eye);
        detail.width = detail.height = 700;
        Image img(detail.width, detail.height, {0.3f, 0.32f, 0.36f});
        pm::EarOuterParams plain;
        // Both detail pictures use the mesh built with this setting, so they differ only in smooth
        // against per-face normals.
        plain.shade = false;
        Draw(img, detail, pm::EarOuterMesh(plain), place);
        img.Save(dir + "/ear_detail.png");
        Image facets(detail.width, detail.height, {0.3f, 0.32f, 0.36f});
        Options faceted;
        faceted.faceted = true;
        Draw(facets, detail, pm::EarOuterMesh(plain), place, faceted);
        facets.Save(dir + "/ear_facets.png");
    }
    {
        View side = front;
        // Both side views look at this point, one from -x and one from +x, so the forward vector
        // is worked out again whenever the eye moves.
        const Vector3 target = pm::kEarCanalOpening + Vector3(-1, 0, 2);
        side.eye = target + Vector3(-30, 12, 34);
        side.forward = glm::normalize(target - side.eye);
        side.width = side.height = 800;
        side.fov = 45;
        Image img(side.width, side.height, {0.3f, 0.32f, 0.36f});
        Draw(img, side, outer, place);
        Draw(img, side, canal, place);
        img.Save(dir + "/ear_side.png");
        side.eye = target + Vector3(36, -4, 22);
        side.forward = glm::normalize(target - side.eye);
        // Needs a fresh image, because the depths left by the first side view would hide parts of
        // this one.
        Image img2(side.width, side.height, {0.3f, 0.32f, 0.36f});
        Draw(img2, side, outer, place);
        Draw(img2, side, canal, place);
        img2.Save(dir + "/ear_side2.png");
    }
    {
        View inside;
        inside.eye = {3.28f, 65.26f, -66.24f};
        inside.forward = {0, 0, -1};
        inside.fov = 60;
        inside.width = 540;
        inside.height = 960;
        // The lamp sits at the eye, so the view's light direction plays no part here.
        inside.headlight = true;
        Image img(inside.width, inside.height, {0.02f, 0.02f, 0.02f});
        Draw(img, inside, canal, place);
        Draw(img, inside, outer, place);
        img.Save(dir + "/canal_inside.png");
        Image uv(inside.width, inside.height, {0.02f, 0.02f, 0.02f});
        Draw(uv, inside, canal, place, {true, 16, {1, 1, 1}});
        uv.Save(dir + "/canal_uv.png");
    }
    {
        // From outside the canal the walls show their backs (magenta): it faces its axis.
        View out;
        // Eight units along -z from the opening, so the view is centred on the tube and not on its
        // mouth.
        const Vector3 target = pm::kEarCanalOpening + Vector3(0, 0, -8);
        out.eye = target + Vector3(-22, 6, 4);
        out.forward = glm::normalize(target - out.eye);
        out.width = 800;
        out.height = 480;
        out.fov = 50;
        Image img(out.width, out.height, {0.3f, 0.32f, 0.36f});
        Draw(img, out, canal, place);
        img.Save(dir + "/canal_outside.png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "mesh-preview";
    // Has to come before the drawing, since the PNG writer does not create folders. Missing parent
    // folders are made too, and an existing folder is left as it is.
    std::filesystem::create_directories(dir);
    Primitives(dir);
    Ear(dir);
    return 0;
}

/*
 * Generates the seated patients: each entry of Looks becomes one prefab made of up to nine meshes
 * with a material each. BuildBody sorts the geometry of a look by material, SharedParts writes
 * each distinct mesh once, and materials get their names from their colours, so patients share
 * files wherever they agree. BuildPatients ties these together and keeps one SharedParts for the
 * whole run, because the mesh numbers depend on what earlier patients have already used. Body
 * coordinates are relative to the patient's root.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "Shapes.h"
#include "TextureArt.h"
#include "engine/assets/ProceduralMesh.h"

// Seated patients. The game puts a patient's root at (0.15, 0.81, 6.33), turned like the
// treatment chair, so the hips rest on its seat (4.24 above the root) and the shoes on the floor.
// The patient faces +Z, toward the start camera.
namespace content {

namespace {

using oto::Color;
using oto::Matrix4;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

enum class Extra { None, Tie, Necklace, Bow };

// Looks fills this by position, so the order of the fields matters: six colours stand in a row,
// and swapping two of them still compiles. The name becomes both the root node's name and the
// prefab's file name. The accent colour shows only on a tie, necklace, bow or the bridge of
// sunglasses.
struct Look {
    std::string name;
    bool female = false;
    Color skin;
    Color top;
    Color bottom;
    Color hair;
    Color shoes;
    Color accent;
    bool longSleeves = false;
    bool skirt = false;
    bool longHair = false;
    Extra extra = Extra::None;
    bool sunglasses = false;
};

// Shared skin tones do more than save typing: skin and lip materials are named by colour, so
// patients with the same tone use the same files.
const Color kSkinLight{0.98f, 0.84f, 0.74f, 1};
const Color kSkinMedium{0.90f, 0.70f, 0.56f, 1};
const Color kSkinTan{0.78f, 0.56f, 0.42f, 1};
const Color kSkinDeep{0.58f, 0.38f, 0.27f, 1};

// The order here decides the numbers in the mesh file names, since a mesh is numbered when a
// patient first needs it. Inserting a look in the middle can therefore renumber the meshes of
// later ones.
std::vector<Look> Looks() {
    std::vector<Look> l;
    l.push_back({"female_suite_001", true, kSkinLight, {0.96f, 0.50f, 0.45f, 1}, {0.30f, 0.42f, 0.64f, 1}, {0.36f, 0.22f, 0.14f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1, 1, 1, 1}, false, false, true, Extra::None, false});
    l.push_back({"female_suite_002", true, kSkinMedium, {0.72f, 0.62f, 0.90f, 1}, {0.18f, 0.18f, 0.22f, 1}, {0.12f, 0.09f, 0.08f, 1}, {0.20f, 0.18f, 0.18f, 1}, {1, 1, 1, 1}, true, true, true, Extra::None, false});
    l.push_back({"female_suite_003", true, kSkinTan, {0.45f, 0.82f, 0.70f, 1}, {0.86f, 0.78f, 0.62f, 1}, {0.22f, 0.14f, 0.10f, 1}, {0.55f, 0.36f, 0.24f, 1}, {1, 1, 1, 1}, false, false, false, Extra::Necklace, false});
    l.push_back({"female_suite_004", true, kSkinLight, {0.98f, 0.82f, 0.30f, 1}, {0.50f, 0.52f, 0.56f, 1}, {0.85f, 0.66f, 0.38f, 1}, {0.25f, 0.22f, 0.22f, 1}, {1, 1, 1, 1}, true, true, true, Extra::None, false});
    // Top and bottom have the same colour here, so with the skirt they read as one dress and both
    // parts use a single Cloth material.
    l.push_back({"female_suite_005", true, kSkinDeep, {0.95f, 0.55f, 0.72f, 1}, {0.95f, 0.55f, 0.72f, 1}, {0.08f, 0.06f, 0.06f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1, 1, 1, 1}, false, true, false, Extra::Bow, false});
    l.push_back({"female_suite_vip", true, kSkinLight, {0.78f, 0.10f, 0.18f, 1}, {0.78f, 0.10f, 0.18f, 1}, {0.92f, 0.76f, 0.42f, 1}, {0.12f, 0.10f, 0.10f, 1}, {1.0f, 0.80f, 0.25f, 1}, false, true, true, Extra::Necklace, true});
    l.push_back({"male_suite_001", false, kSkinLight, {0.36f, 0.58f, 0.86f, 1}, {0.80f, 0.70f, 0.50f, 1}, {0.30f, 0.20f, 0.12f, 1}, {0.35f, 0.22f, 0.14f, 1}, {1, 1, 1, 1}, true, false, false, Extra::None, false});
    l.push_back({"male_suite_002", false, kSkinMedium, {0.36f, 0.62f, 0.40f, 1}, {0.22f, 0.28f, 0.42f, 1}, {0.10f, 0.08f, 0.07f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1, 1, 1, 1}, true, false, false, Extra::None, false});
    l.push_back({"male_suite_003", false, kSkinTan, {0.96f, 0.96f, 0.94f, 1}, {0.24f, 0.26f, 0.32f, 1}, {0.16f, 0.11f, 0.08f, 1}, {0.15f, 0.12f, 0.10f, 1}, {0.20f, 0.28f, 0.55f, 1}, true, false, false, Extra::Tie, false});
    l.push_back({"male_suite_004", false, kSkinDeep, {0.98f, 0.58f, 0.24f, 1}, {0.46f, 0.48f, 0.50f, 1}, {0.06f, 0.05f, 0.05f, 1}, {0.90f, 0.90f, 0.90f, 1}, {1, 1, 1, 1}, false, false, false, Extra::None, false});
    l.push_back({"male_suite_005", false, kSkinLight, {0.62f, 0.22f, 0.28f, 1}, {0.16f, 0.16f, 0.18f, 1}, {0.72f, 0.52f, 0.30f, 1}, {0.30f, 0.20f, 0.14f, 1}, {1, 1, 1, 1}, true, false, false, Extra::None, false});
    l.push_back({"male_suite_vip", false, kSkinMedium, {0.12f, 0.12f, 0.16f, 1}, {0.12f, 0.12f, 0.16f, 1}, {0.08f, 0.07f, 0.07f, 1}, {0.08f, 0.07f, 0.07f, 1}, {1.0f, 0.80f, 0.25f, 1}, true, false, false, Extra::Tie, true});
    return l;
}

// Scale is applied first, then rotation, then the move, so sizes run along a part's own axes,
// before it is tilted.
Matrix4 At(const Vector3& p, const Vector3& euler = {0, 0, 0}, const Vector3& s = {1, 1, 1}) {
    return oto::math::TRS(p, oto::math::Euler(euler), s);
}

// A rounded limb from a to b, tapering from ra to rb, with round ends.
void Limb(Mesh& into, const Vector3& a, const Vector3& b, float ra, float rb) {
    procedural::TubeParams t;
    t.points = {a, b};
    t.radii = {ra, rb};
    t.radialSegments = 16;
    t.capStart = true;
    t.capEnd = true;
    t.up = {0, 0, 1};
    procedural::Append(into, procedural::Tube(t));
    // The balls have the radii of the tube's ends, so two limbs that share a point meet in a round
    // joint. At the elbow the upper arm ends with 0.58 and a long sleeve goes on with 0.56.
    procedural::Append(into, procedural::UVSphere(ra, 16, 10), At(a));
    procedural::Append(into, procedural::UVSphere(rb, 16, 10), At(b));
}

void Ball(Mesh& into, const Vector3& at, const Vector3& size, const Vector3& euler = {0, 0, 0}) {
    // Small parts are a few pixels on screen: fewer segments.
    const bool small = std::max({size.x, size.y, size.z}) < 1.0f;
    // A ball of radius 0.5 is one unit across, so size gives full widths, not radii. One axis of 1
    // or more is enough for the finer mesh: a hand of 0.8 by 0.5 by 1.15 gets 24 by 16, the nose,
    // at most 0.55, gets 12 by 8.
    procedural::Append(into, procedural::UVSphere(0.5f, small ? 12 : 24, small ? 8 : 16), At(at, euler, size));
}

void Block(Mesh& into, const Vector3& at, const Vector3& size, const Vector3& euler = {0, 0, 0}) {
    procedural::Append(into, procedural::Box({1, 1, 1}), At(at, euler, size));
}

// Spins a profile of (radius, height) pairs around the vertical axis. Both profiles start and end
// at radius 0, which closes the shape at the bottom and the top.
Mesh Torso(bool female) {
    procedural::LatheParams p;
    if (female) {
        p.profile = {{0, 4.7f}, {2.05f, 4.8f}, {2.15f, 5.8f}, {1.65f, 7.4f}, {1.95f, 8.9f}, {1.95f, 9.8f},
                     {1.75f, 10.6f}, {0.7f, 11.05f}, {0, 11.1f}};
    } else {
        p.profile = {{0, 4.7f}, {1.95f, 4.8f}, {2.0f, 5.8f}, {1.9f, 7.4f}, {2.2f, 8.9f}, {2.35f, 9.9f},
                     {2.0f, 10.7f}, {0.75f, 11.15f}, {0, 11.2f}};
    }
    p.segments = 32;
    p.sharpAngle = 80;
    Mesh m = procedural::Lathe(p);
    // Depth is squeezed to 0.62 of the width, so a chest radius of 2.35 becomes about 1.46 front
    // to back. The 5 degree lean turns about the root's height, not the hips, so it also shifts
    // the body: by about 0.87 at height 10. Parts placed on the chest have to allow for that.
    procedural::TransformMesh(m, At({0, 0, -0.75f}, {-5, 0, 0}, {1, 1, 0.62f}));
    return m;
}

// The meshes are split by material, not by anatomy: eyebrows go into hair, a tie's shirt front
// into eyeWhite and the lenses of sunglasses into eyeDark. A mesh may stay empty, as accent does
// for a look without extras.
struct Body {
    Mesh skin, top, bottom, hair, shoes, eyeWhite, eyeDark, lips, accent;
};

// Shapes simply overlap and are never cut against each other, so a part shows only where it
// reaches out of its neighbours. The result depends on the build, sleeves, skirt, hair and extras
// but not on the colours, which is what lets SharedParts find equal meshes.
Body BuildBody(const Look& look) {
    Body b;
    const float side = look.female ? 0.95f : 1.05f;
    // Torso and sleeves.
    procedural::Append(b.top, Torso(look.female));
    // Runs once for each side, with s mirroring x. Rotations that lean sideways have to be
    // multiplied by s as well, or both sides would lean the same way.
    for (float s : {-1.0f, 1.0f}) {
        const Vector3 shoulder{s * (look.female ? 1.95f : 2.2f), 10.15f, -0.85f};
        // Elbow, wrist and hand are the same for both builds, as they have to meet the chair's
        // arms; only the shoulder moves with the build.
        const Vector3 elbow{s * 2.85f, 6.95f, -0.7f};
        const Vector3 wrist{s * 3.0f, 6.6f, 2.3f};
        Limb(b.top, shoulder, elbow, look.female ? 0.62f : 0.72f, 0.58f);
        if (look.longSleeves) {
            Limb(b.top, elbow, wrist, 0.56f, 0.48f);
        } else {
            // A bare forearm belongs to the skin mesh and is thinner than a sleeve, so sleeve
            // length changes both the Top and the Skin mesh.
            Limb(b.skin, elbow, wrist, 0.5f, 0.4f);
        }
        // Hands rest on the arms of the chair.
        Ball(b.skin, {s * 3.0f, 6.5f, 2.95f}, {0.8f, 0.5f, 1.15f});
        Ball(b.skin, {s * 2.8f, 6.55f, 2.7f}, {0.3f, 0.3f, 0.6f}, {0, -s * 30, 0});
        // Legs: thighs forward on the seat, shins down to the foot rest.
        const Vector3 hip{s * side, 5.1f, -0.4f};
        const Vector3 knee{s * (side + 0.1f), 5.05f, 3.7f};
        const Vector3 ankle{s * (side + 0.15f), 0.55f, 4.4f};
        Limb(b.bottom, hip, knee, 0.98f, 0.78f);
        if (look.skirt) {
            // With a skirt the shins are bare and go into the skin mesh; without one they are
            // trouser legs in the bottom mesh.
            Limb(b.skin, knee, ankle, 0.6f, 0.42f);
        } else {
            Limb(b.bottom, knee, ankle, 0.7f, 0.55f);
        }
        // The shoe reaches down to about -0.73. That is below the root but still above the floor,
        // because the root is placed 0.81 up.
        Ball(b.shoes, {s * (side + 0.15f), -0.3f, 5.0f}, {1.1f, 0.85f, 2.3f});
    }
    // Hips.
    Ball(b.bottom, {0, 5.15f, -0.6f}, {4.3f, 1.9f, 3.0f});
    if (look.skirt) {
        // A skirt over the lap down to the knees.
        Ball(b.bottom, {0, 5.25f, 1.5f}, {4.6f, 2.3f, 5.0f});
        // The cone is tipped forward to carry the skirt over the knees. Thighs and hips stay in
        // the mesh underneath.
        procedural::Append(b.bottom, procedural::Cone(2.1f, 2.3f, 1.2f, 32, true), At({0, 4.5f, 3.2f}, {-70, 0, 0}, {1.05f, 1.0f, 0.55f}));
    }
    // Neck and head.
    procedural::Append(b.skin, procedural::Cylinder(0.62f, 1.2f, 20, true), At({0, 11.35f, -0.6f}));
    Ball(b.skin, {0, 12.95f, -0.45f}, {1.95f, 2.55f, 2.2f});
    for (float s : {-1.0f, 1.0f}) {
        Ball(b.skin, {s * 1.0f, 13.0f, -0.55f}, {0.35f, 0.75f, 0.55f});
        Ball(b.eyeWhite, {s * 0.42f, 13.35f, 0.5f}, {0.42f, 0.3f, 0.25f});
        // The pupil's front is at z 0.66 and the white's at 0.625; moved back by more than 0.035
        // it would vanish inside the white.
        Ball(b.eyeDark, {s * 0.42f, 13.34f, 0.6f}, {0.2f, 0.22f, 0.12f});
        Block(b.hair, {s * 0.44f, 13.75f, 0.55f}, {0.55f, 0.1f, 0.15f}, {0, 0, s * (look.female ? -6.0f : 4.0f)});
    }
    Ball(b.skin, {0, 12.95f, 0.62f}, {0.34f, 0.55f, 0.45f});
    Ball(b.lips, {0, 12.32f, 0.55f}, {0.62f, 0.15f, 0.2f});
    // Hair.
    if (look.female) {
        // The hair is wider than the head and set higher and further back, so it covers the crown
        // and leaves the face free.
        Ball(b.hair, {0, 13.7f, -0.6f}, {2.25f, 2.1f, 2.45f});
        Ball(b.hair, {0, 14.15f, 0.15f}, {1.9f, 0.75f, 1.2f}, {-20, 0, 0});
        if (look.longHair) {
            Ball(b.hair, {0, 12.2f, -1.3f}, {2.6f, 4.2f, 1.4f});
            // These strands enclose the ears, which lie around x 1.0; the short style leaves them
            // showing.
            for (float s : {-1.0f, 1.0f}) Ball(b.hair, {s * 1.05f, 12.6f, -0.45f}, {0.55f, 3.0f, 1.3f});
        } else {
            Ball(b.hair, {0, 12.9f, -1.35f}, {2.2f, 2.4f, 1.2f});
            // A bun on top.
            Ball(b.hair, {0, 14.85f, -1.0f}, {1.1f, 1.0f, 1.1f});
        }
    } else {
        Ball(b.hair, {0, 13.75f, -0.6f}, {2.15f, 1.75f, 2.4f});
        Ball(b.hair, {0, 13.2f, -1.25f}, {2.0f, 1.9f, 1.1f});
        for (float s : {-1.0f, 1.0f}) Ball(b.hair, {s * 0.92f, 13.45f, -0.3f}, {0.3f, 0.8f, 0.8f});
    }
    // Extras.
    switch (look.extra) {
        // The shirt front goes into eyeWhite and so gets the eye's material. Patients with a tie
        // therefore have an EyeWhite mesh of their own.
        case Extra::Tie:
            // A white shirt front under the tie.
            Block(b.eyeWhite, {0, 10.0f, 0.42f}, {1.1f, 1.9f, 0.1f}, {-6, 0, 0});
            // The tilt is close to the torso's lean, so the tie lies along the chest, just in
            // front of the shirt.
            Block(b.accent, {0, 9.4f, 0.55f}, {0.45f, 2.6f, 0.15f}, {-6, 0, 0});
            Block(b.accent, {0, 10.65f, 0.42f}, {0.5f, 0.4f, 0.2f});
            break;
        case Extra::Necklace:
            procedural::Append(b.accent, procedural::Torus(0.8f, 0.08f, 32, 8), At({0, 10.75f, -0.35f}, {-25, 0, 0}, {1.1f, 1, 1}));
            Ball(b.accent, {0, 10.15f, 0.55f}, {0.3f, 0.35f, 0.2f});
            break;
        case Extra::Bow:
            Ball(b.accent, {-0.35f, 14.7f, -0.2f}, {0.6f, 0.4f, 0.3f}, {0, 0, 20});
            Ball(b.accent, {0.35f, 14.7f, -0.2f}, {0.6f, 0.4f, 0.3f}, {0, 0, -20});
            break;
        case Extra::None:
            break;
    }
    if (look.sunglasses) {
        // The lenses start at z 0.68, in front of the pupils at 0.66. Their inner edges are 0.2
        // apart, and the bridge below is 0.35 wide, so it overlaps both.
        for (float s : {-1.0f, 1.0f}) Block(b.eyeDark, {s * 0.45f, 13.35f, 0.72f}, {0.7f, 0.42f, 0.08f});
        Block(b.accent, {0, 13.45f, 0.74f}, {0.35f, 0.08f, 0.06f});
    }
    return b;
}

// Patients of the same build share a part's mesh (every man in long sleeves has the same top):
// each distinct mesh of a part is written once, as "_Models/Patients/<part>_<n>", n counting
// the part's distinct meshes in the order the patients first use them.
class SharedParts {
  public:
    // Keeps a reference, so the output has to outlive this object.
    explicit SharedParts(ContentOut& out) : m_Out(out) {}

    // Compares every vertex, normal, uv and index exactly, with no tolerance. That works because
    // equal looks run through the same sums and give identical floats. Meshes are compared only
    // within one part name.
    std::string Put(const std::string& part, const Mesh& mesh) {
        std::vector<Mesh>& made = m_Made[part];
        auto same = [&mesh](const Mesh& m) {
            return m.vertices == mesh.vertices && m.normals == mesh.normals && m.uv == mesh.uv &&
                   m.triangles == mesh.triangles;
        };
        const auto it = std::find_if(made.begin(), made.end(), same);
        // When nothing matches, the iterator is at the end and n is the old count plus one, the
        // number of the new mesh. Tops show it: female_suite_001 makes Top_1, 002 with long
        // sleeves Top_2, 003 gets Top_1 again and male_suite_001 makes Top_3.
        const size_t n = static_cast<size_t>(it - made.begin()) + 1;
        const std::string path = "_Models/Patients/" + part + "_" + std::to_string(n);
        if (it == made.end()) {
            made.push_back(mesh);
            m_Out.WriteMesh(path, mesh);
        }
        return path;
    }

  private:
    ContentOut& m_Out;
    // Holds a full copy of each distinct mesh for later comparisons; an entry's index plus one is
    // the number in its file name, so entries must not be reordered or removed.
    std::map<std::string, std::vector<Mesh>> m_Made;
};

// Rounds each channel to a byte and writes it as two hex digits: 0.98, 0.84, 0.74 become 250, 214,
// 189 and the key "fad6bd". Alpha is left out, so colours that differ only there get the same key.
// Channels should lie between 0 and 1, since a larger value wraps around.
std::string ColorKey(const Color& c) {
    auto h = [](float v) {
        const int i = static_cast<int>(v * 255.0f + 0.5f);
        const char* d = "0123456789abcdef";
        return std::string{d[(i >> 4) & 15], d[i & 15]};
    };
    return h(c.r) + h(c.g) + h(c.b);
}

}  // namespace

void BuildPatients(ContentOut& out) {
    const Picture fabric = TextureArt::Fabric(128, 31);
    out.WritePng("Textures/Patients/Fabric.png", fabric.width, fabric.height, fabric.pixels);
    const Picture skinNoise = TextureArt::SkinNoise(256, 0.12f, 32);
    out.WritePng("Textures/Patients/Skin.png", skinNoise.width, skinNoise.height, skinNoise.pixels);
    // The grain runs from white to light grey, so one picture serves every hair colour and the
    // material's tint supplies the hue.
    const Picture hairTex = TextureArt::WoodGrain(128, {1, 1, 1, 1}, {0.72f, 0.72f, 0.72f, 1}, 33);
    out.WritePng("Textures/Patients/Hair.png", hairTex.width, hairTex.height, hairTex.pixels);

    // Materials named by their colour, so patients that share a colour share the material.
    auto material = [&out](const std::string& kind, const Color& c, const std::string& texture, float gloss,
                           const oto::Vector2& tiling = {1, 1}) {
        // Only kind and colour are in the name. Calls that agree on both must also agree on
        // texture, gloss and tiling, or they would write different materials to the same path.
        const std::string path = "Materials/Patients/" + kind + "_" + ColorKey(c);
        Json m = Material(c, texture, gloss, tiling);
        // Skin gives off a faint glow of its own colour, strongest in red: about 0.069, 0.029 and
        // 0.022 for the light tone.
        if (kind == "Skin") m["emissionColor"] = Col({c.r * 0.07f, c.g * 0.035f, c.b * 0.03f, 1});
        out.WriteJson(path + ".mat.json", m);
        return path;
    };
    const std::string eyeWhite = material("Eye", {0.97f, 0.96f, 0.94f, 1}, "", 0.6f);
    const std::string eyeDark = material("Eye", {0.10f, 0.08f, 0.08f, 1}, "", 0.8f);

    // Has to live across all patients. Made anew inside the loop, it would start counting at 1
    // again and give different meshes the same path.
    SharedParts shared(out);
    for (const Look& look : Looks()) {
        const Body body = BuildBody(look);
        const std::string skin = material("Skin", look.skin, "Textures/Patients/Skin", 0.15f, {2, 2});
        const std::string top = material("Cloth", look.top, "Textures/Patients/Fabric", 0.08f, {6, 6});
        const std::string bottom = material("Cloth", look.bottom, "Textures/Patients/Fabric", 0.08f, {6, 6});
        const std::string hair = material("Hair", look.hair, "Textures/Patients/Hair", 0.45f, {3, 1});
        const std::string shoes = material("Shoe", look.shoes, "", 0.5f);
        // Goes 55 percent of the way from the skin to a red, so lips suit each tone: light skin
        // gives about 0.88, 0.55, 0.52.
        const std::string lips = material("Lips", Color::Lerp(look.skin, {0.80f, 0.32f, 0.34f, 1}, 0.55f), "", 0.4f);
        const std::string accent = material("Accent", look.accent, "", 0.85f);

        Node model = Group("Model");
        // The part name serves as the node's name, the mesh file's prefix and the key for sharing.
        // The mesh pointers refer to body, which lives until the end of this pass of the loop.
        const struct {
            const char* part;
            const Mesh* mesh;
            std::string mat;
        } parts[] = {{"Skin", &body.skin, skin},        {"Top", &body.top, top},
                     {"Bottom", &body.bottom, bottom},  {"Hair", &body.hair, hair},
                     {"Shoes", &body.shoes, shoes},     {"EyeWhite", &body.eyeWhite, eyeWhite},
                     {"EyeDark", &body.eyeDark, eyeDark}, {"Lips", &body.lips, lips},
                     {"Accent", &body.accent, accent}};
        for (const auto& p : parts) {
            // An empty part gets no node and uses up no number: the first three looks have just
            // one accent mesh, the necklace of female_suite_003, and it becomes Accent_1.
            if (p.mesh->triangles.empty()) continue;
            model.Child(MeshNode(p.part, shared.Put(p.part, *p.mesh), p.mat));
        }
        Node root = Group(look.name);
        // The game gives the controller; the idle state plays from it.
        root.Add({{"type", "Animator"}});
        root.Child(model);
        out.WriteJson(look.name + ".prefab.json", root.ToJson());
    }
}

}  // namespace content

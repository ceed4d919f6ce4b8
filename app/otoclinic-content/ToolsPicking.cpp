// The picking tools: the tweezers that peel skin flakes in the canal, the bug tweezers, and the
// thorn tweezers of the outer ear; each tool's template (handler, skin parent, trigger at the
// tips) and its three skins. The tweezers' prongs close by their mesh's blend shape 0: the
// game drives it for the flake and thorn tweezers, the bug tweezers' animator plays it.
#include <string>
#include <vector>

#include "ContentParts.h"
#include "PickingArt.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// The flake tweezers' mesh is turned to this while open; their meshes are drawn undoing it.
const Vector3 kClipOpenEuler{10, 0, 75};

struct TweezerLook {
    Color steel;
    float gloss;
    Color sleeve;
    Color glow;
};

// Steel with blue grips, gold with black, rose with white.
const TweezerLook kLooks[] = {
    {{0.80f, 0.83f, 0.88f, 1}, 0.9f, {0.26f, 0.56f, 0.96f, 1}, kNoGlow},
    {{1.0f, 0.78f, 0.38f, 1}, 0.9f, {0.12f, 0.12f, 0.14f, 1}, {0.07f, 0.05f, 0.01f, 1}},
    {{0.96f, 0.62f, 0.70f, 1}, 0.8f, {0.98f, 0.97f, 0.96f, 1}, kNoGlow}};

// The prongs as a skinned mesh on the ear models' layer, and grip sleeves on them.
Node TweezerNode(ContentOut& out, const std::string& dir, const TweezerShape& shape,
                 const oto::Quaternion& bake, const std::string& steel, const std::string& sleeve,
                 std::size_t sleeveFrom, std::size_t sleeveTo) {
    const Mesh prongs = TweezerMesh(shape, bake);
    WriteMorphMesh(out, dir + "Prongs", prongs);
    Node n = Group("Tweezers");
    n.Layer(kEarModelLayer);
    n.Add({{"type", "SkinnedMeshRenderer"}, {"mesh", dir + "Prongs"}, {"material", steel}});
    // The sleeves sit where the prongs barely move as they close.
    TweezerShape grip = shape;
    grip.spine.assign(shape.spine.begin() + static_cast<long>(sleeveFrom),
                      shape.spine.begin() + static_cast<long>(sleeveTo) + 1);
    grip.openGap.assign(shape.openGap.begin() + static_cast<long>(sleeveFrom),
                        shape.openGap.begin() + static_cast<long>(sleeveTo) + 1);
    grip.closedGap = grip.openGap;
    grip.radii.clear();
    for (std::size_t i = sleeveFrom; i <= sleeveTo; ++i) grip.radii.push_back(shape.radii[i] * 1.45f);
    Mesh sleeves = TweezerMesh(grip, bake);
    sleeves.blendShapes.clear();
    n.Child(Drawn(out, dir + "Sleeves", sleeves, sleeve, "Sleeves"));
    return n;
}

std::string SteelOf(ContentOut& out, const std::string& name, const TweezerLook& l) {
    return WriteLook(out, "Tools", name, {l.steel, "", l.gloss, l.glow});
}
std::string SleeveOf(ContentOut& out, const std::string& name, const TweezerLook& l) {
    return WriteLook(out, "Tools", name,
                     {l.sleeve, "Textures/Patients/Fabric", 0.5f, kNoGlow, false, false, {2, 6}});
}

// In the canal: the tips meet at the tool's origin just off the wall; the prongs rise back
// toward the camera, the way the spoon's rod does.
void BuildFlakeTweezers(ContentOut& out) {
    const oto::Quaternion undo = oto::math::Inverse(oto::math::Euler(kClipOpenEuler));
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const TweezerLook& l = kLooks[i];
        TweezerShape s;
        // Low along the wall past the camera, so only the slender front shows in the canal.
        s.spine = {
            {0, -0.12f, -0.05f}, {0, -0.1f, 1.4f}, {0, -0.02f, 4.5f}, {0, 0.1f, 8.5f}, {0, 0.2f, 11.5f}};
        const float spread = i == 2 ? 1.15f : 1.0f;
        s.openGap = {0.24f * spread, 0.26f * spread, 0.22f * spread, 0.12f, 0.035f};
        s.closedGap = {0.03f, 0.06f, 0.12f, 0.08f, 0.035f};
        s.radii = {i == 1 ? 0.035f : 0.045f, 0.05f, 0.055f, 0.07f, 0.075f};
        const std::string dir = "_Models/Tools/Clip_" + id + "/";
        Node skin = Group("Clip_" + id);
        Node tweezers = TweezerNode(out, dir, s, undo, SteelOf(out, "ClipSteel_" + id, l),
                                    SleeveOf(out, "ClipSleeve_" + id, l), 3, 4);
        tweezers.Turn(kClipOpenEuler);
        skin.Child(tweezers);
        AddLamps(skin, {0, 0.5f, -0.6f}, {0, 0.7f, 2.2f});
        out.WriteJson("_Skins/Clip_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson(
        "Tool_Clip_001.prefab.json",
        ToolTemplate("Clip", "GameToolHandlerClip", CapsuleTrigger({0, -0.2f, 0.05f}, 0.32f, 1.1f)).ToJson());
}

// The bug tweezers' animator: "play" closes the prongs on a bug, "end" opens them again.
void WriteBugTweezerController(ContentOut& out, const std::string& path) {
    auto state = [](const char* name, float from, float to) {
        return Json{
            {"name", name},
            {"clip",
             {{"length", 0.2},
              {"curves",
               Json::array({{{"path", "Tweezers"},
                             {"property", "blendShape.Close"},
                             {"keys", Json::array({Json::array({0, from}), Json::array({0.2, to})})}}})}}}};
    };
    Json idle = state("idle", 0, 0);
    const Json c = {
        {"layers",
         Json::array({{{"name", "Base Layer"},
                       {"defaultState", "idle"},
                       {"states", Json::array({idle, state("play", 0, 85), state("end", 85, 0)})}}})}};
    out.WriteJson(path + ".controller.json", c);
}

// Long slender forceps with broad flat tips; the caught bug hangs between them.
void BuildBugTweezers(ContentOut& out) {
    const std::string controller = "_Models/Tools/BugClip/BugTweezers";
    WriteBugTweezerController(out, controller);
    const Color lacquer[] = {{0.30f, 0.72f, 0.46f, 1}, {0.18f, 0.18f, 0.2f, 1}, {1.0f, 0.58f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        TweezerLook l = kLooks[i];
        l.sleeve = lacquer[i];
        TweezerShape s;
        s.spine = {{0.2f, -0.28f, -0.15f},
                   {0.14f, -0.24f, 1.3f},
                   {0.04f, -0.12f, 4.8f},
                   {0, 0.05f, 8.8f},
                   {0, 0.2f, 12}};
        s.side = glm::normalize(Vector3(0.7071f, -0.7071f, 0));
        s.openGap = {0.34f, 0.34f, 0.26f, 0.13f, 0.04f};
        s.closedGap = {0.13f, 0.15f, 0.17f, 0.1f, 0.04f};
        s.radii = {0.085f, 0.05f, 0.055f, 0.07f, 0.075f};
        const std::string dir = "_Models/Tools/BugClip_" + id + "/";
        Node skin = Group("BugClip_" + id);
        skin.Add({{"type", "Animator"}, {"controller", controller}});
        skin.Child(TweezerNode(out, dir, s, oto::math::Identity(), SteelOf(out, "BugClipSteel_" + id, l),
                               SleeveOf(out, "BugClipSleeve_" + id, l), 3, 4));
        AddLamps(skin, {0, 0.6f, -0.7f}, {0, 0.8f, 2.4f});
        out.WriteJson("_Skins/BugClip_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_BugClip_001.prefab.json", ToolTemplate("BugClip", "GameToolHandlerBugClip",
                                                               CapsuleTrigger({0.1f, -0.32f, 0.1f}, 0.42f, 1.4f))
                                                      .ToJson());
}

// On the outer ear: big tweezers pointing into the ear, the handle off to the screen's right.
// The plane they move in lies among the folds of the ear, so they are drawn a little toward the
// camera from it, in front of the skin; seen from the camera the tips are over the tool's point.
void BuildThornTweezers(ContentOut& out) {
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const TweezerLook& l = kLooks[i];
        TweezerShape s;
        s.spine = {{0, 0, 2.4f},
                   {-0.45f, -0.4f, 3.0f},
                   {-2.6f, -2.4f, 4.2f},
                   {-5.2f, -4.8f, 5.2f},
                   {-7.0f, -6.4f, 5.8f}};
        s.side = glm::normalize(Vector3(0.72f, -0.69f, 0.1f));
        s.openGap = {0.42f, 0.46f, 0.4f, 0.18f, 0.06f};
        s.closedGap = {0.05f, 0.1f, 0.24f, 0.14f, 0.06f};
        s.radii = {0.08f, 0.12f, 0.17f, 0.19f, 0.18f};
        const std::string dir = "_Models/Tools/ClipThron_" + id + "/";
        Node skin = Group("ClipThron_" + id);
        skin.Child(TweezerNode(out, dir, s, oto::math::Identity(), SteelOf(out, "ClipThronSteel_" + id, l),
                               SleeveOf(out, "ClipThronSleeve_" + id, l), 2, 3));
        out.WriteJson("_Skins/ClipThron_" + id + ".prefab.json", skin.ToJson());
    }
    // The thorn tweezers find their thorn by a ray from the camera; the trigger only stands in.
    out.WriteJson(
        "Tool_ClipThron_001.prefab.json",
        ToolTemplate("ClipThron", "GameToolHandlerClipThrons", CapsuleTrigger({0, 0, 2.4f}, 0.5f, 1.6f)).ToJson());
}

}  // namespace

void BuildPickingTools(ContentOut& out) {
    BuildFlakeTweezers(out);
    BuildBugTweezers(out);
    BuildThornTweezers(out);
}

}  // namespace content

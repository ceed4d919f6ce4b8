// Pictures of the tools and obstacles as the levels show them, drawn by the engine from the
// game scene's own cameras and lights: content-preview <output folder> [decorations], run from
// the repository root ("decorations": only the decorated rooms). Needs an offscreen GL context
// (SDL_VIDEODRIVER=offscreen with Mesa's EGL).
//
// The game's handlers are not part of this program: it puts the objects where the handlers
// would (seating wax on the canal wall, crumbs on their spots, tools at their arrival poses).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RegisterUiComponents.h"

using namespace oto;

namespace {

// A portrait picture of 9 to 16. The window, the Screen size and the render target share it, so
// screen points used for placing tools are pixels of the saved picture.
constexpr int kW = 540;
constexpr int kH = 960;

// Searches root by root and stops at the first root that holds the name, so names used here should
// be unique in the scene. Gives null when nothing matches; Scene uses most results directly, so
// the scene file must contain those names.
GameObject* FindAnywhere(World& world, std::string_view name) {
    for (GameObject* root : world.Roots()) {
        GameObject* found = nullptr;
        root->Walk(true, [&](GameObject* g) {
            if (g->name() == name) found = g;
            return found == nullptr;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Reports a missing template and gives null. Lineup and Decorations go on without the object,
// while the canal and outer ear pictures need theirs.
GameObject* Spawn(const std::string& path, Transform* parent) {
    GameObject* go = Instantiate(Prefab::Load(path), parent);
    if (go == nullptr) std::fprintf(stderr, "no template %s\n", path.c_str());
    return go;
}

// The tool's template with its skin under the skin parent, at a pose.
GameObject* SpawnTool(World& world, const std::string& tool, int skin, const Vector3& at,
                      const Vector3& euler) {
    // For tool "Spoon" and skin 2 this loads "Tool_Spoon_001" and hangs "_Skins/Spoon_002" under
    // its PrefabRoot. The pose is set in world space at the end and carries the skin along.
    GameObject* t = Spawn("Tool_" + tool + "_001", FindAnywhere(world, "ToolsParent")->transform());
    if (t == nullptr) return nullptr;
    char path[64];
    std::snprintf(path, sizeof path, "_Skins/%s_%03d", tool.c_str(), skin);
    Spawn(path, t->transform()->Find("PrefabRoot"));
    t->transform()->SetPosition(at);
    t->transform()->SetEulerAngles(euler);
    return t;
}

// Wall seating as the canal tools do it: from (3.32, 64.44, z) toward the obstacle, onto the wall.
void Seat(Transform* obstacle) {
    // The point takes the obstacle's own z, so d lies in the cross-section of the canal and
    // seating does not shift the obstacle along it. The obstacle must not sit exactly on this
    // point, where d would have no direction.
    const Vector3 p{3.32f, 64.44f, obstacle->position().z};
    const Vector3 d = glm::normalize(p - obstacle->position());
    obstacle->SetUp(d);
    RaycastHit hit;
    // The ray runs from the middle outward through the obstacle to layer 4, the wall. The 0.03
    // back along d lifts it just off the surface; without a hit it keeps its place but stays
    // turned.
    if (Physics::Raycast(p, -d, hit, 100.0f, 1 << 4)) obstacle->SetPosition(hit.point + d * 0.03f);
}

// The game's placement for canal tools: onto the wall under a screen point, lifted by `offset`.
void PlaceOnWall(Transform* tool, Camera* cam, const Vector3& screen, float offset,
                 const Vector2& axisPoint) {
    RaycastHit hit;
    // With no wall under the point the tool keeps its former pose.
    if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit, 100.0f, 1 << 4)) return;
    // The axis point takes the hit's z, so the tool's up lies in the cross-section and points from
    // the wall to the middle. For a hit at (3.32, 60.44, -72) and axis point (3.32, 64.44), up is
    // (0, 1, 0) and an offset of 1.1 puts the tool at y 61.54.
    const Vector3 axis = glm::normalize(Vector3(axisPoint.x, axisPoint.y, hit.point.z) - hit.point);
    tool->SetUp(axis);
    tool->SetPosition(hit.point + axis * offset);
}

// Looks at direct children and keeps their order. Matching by prefix is needed because instances
// carry a suffix, as in "Obstacle_SwellingOut_002(Clone)".
std::vector<GameObject*> ChildrenNamed(Transform* parent, std::string_view prefix) {
    std::vector<GameObject*> out;
    for (Transform* c : parent->children()) {
        if (c->gameObject()->name().starts_with(prefix)) out.push_back(c->gameObject());
    }
    return out;
}

// A dark level: every material under `root` becomes its "_dark" twin where there is one.
void Darken(GameObject* root) {
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
        // Works on a copy of the list and swaps pointers in it, so the original materials stay
        // unchanged for other renderers. Empty slots keep their place, which preserves the order
        // of the slots.
        std::vector<std::shared_ptr<Material>> mats = r->sharedMaterials();
        for (auto& m : mats) {
            // Names that already contain "dark" are passed over, so darkening an object twice does
            // no harm.
            if (!m || m->name.find("dark") != std::string::npos) continue;
            if (auto d = Material::Load("_ForLight/" + m->name + "_dark")) m = d;
        }
        r->SetSharedMaterials(mats);
    }
}

// Owns the World, so object pointers taken from it are good only while the Scene lives. Callers
// that need two scenes put them in separate blocks, so the first World is gone before the second
// is made.
struct Scene {
    World world;
    Camera* cam = nullptr;
    // Needs the resource root and the component registrations from main before it runs.
    explicit Scene(bool inCanal, bool dark = false) {
        std::ifstream in(Resources::Root() / "Scenes/GameScene.scene.json");
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        BuildObjects(scene["objects"], "Scenes/GameScene");
        GameObject* camGo = FindAnywhere(world, "Main Camera");
        cam = camGo->GetComponent<Camera>();
        GameObject* rig = FindAnywhere(world, "CameraRoot");
        // Both views turn the camera by about 180 degrees, so it looks toward -z and a larger z is
        // nearer to it. The canal view is wider, and its near plane of 0.05 keeps close walls from
        // being cut away.
        if (inCanal) {
            rig->transform()->SetLocalPosition({3.28f, 65.26f, -66.24f});
            camGo->transform()->SetLocalEulerAngles({6.71f, -179.864f, 1.856f});
            cam->fieldOfView = 60;
            cam->nearClipPlane = 0.05f;
            FindAnywhere(world, "EarInModel")->SetActive(true);
            FindAnywhere(world, "EarOutMode")->SetActive(false);
            FindAnywhere(world, "ObstaclesParentInEar")->SetActive(true);
        } else {
            rig->transform()->SetLocalPosition({0.5f, 65.11f, -6.42f});
            camGo->transform()->SetLocalEulerAngles({-2, 180, 0});
            cam->fieldOfView = 35;
        }
        // Darkens just the ear model, because the obstacles and tools are spawned later; the
        // caller has to darken those itself.
        if (dark) {
            FindAnywhere(world, "LightInEarDark")->SetActive(true);
            FindAnywhere(world, "LightInEarNormal")->SetActive(false);
            Darken(FindAnywhere(world, "EarInModel"));
        }
    }
    Transform* Parent(const char* name) { return FindAnywhere(world, name)->transform(); }
    bool Shoot(const std::string& path) {
        // One frame runs before drawing so that components of newly placed objects get their
        // update. A second shot of the same scene is therefore one frame further on.
        world.Step(1.0f / 60.0f);
        auto target = std::make_shared<RenderTexture>(kW, kH);
        cam->targetTexture = target;
        cam->Render();
        const bool ok = ScreenCapture::SaveRenderTexture(*target, path);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
        return ok;
    }
};

// Wax lumps of a group as the spoon's set-up leaves them.
void DressSolidGroup(Transform* group, int firstLump) {
    // The number picks the lump model and stays within 1 to 25. It advances by 6 and wraps, so a
    // start of 3 gives 3, 9, 15, 21, 2, and no model repeats within 25 lumps.
    int n = firstLump;
    for (GameObject* o : ChildrenNamed(group, "Obstacle_Solid")) {
        Transform* root = o->transform()->Find("RootTrans");
        char path[32];
        std::snprintf(path, sizeof path, "solid_new_%03d", n);
        Spawn(path, root);
        // A turn derived from the number makes neighbours differ while runs stay repeatable: 3
        // gives 201 degrees, 9 gives 243.
        root->SetLocalEulerAngles({0, static_cast<float>(n * 67 % 360), 0});
        // Leaves out the first child and the last, which is the lump just spawned. Of those
        // between, one stays on: index 2 for an odd number, index 1 for an even one.
        for (int i = 1; i < root->childCount() - 1; ++i)
            root->GetChild(i)->gameObject()->SetActive(i == 1 + n % 2);
        Seat(o->transform());
        n = (n + 5) % 25 + 1;
    }
}

// Takes two pictures of one scene, the spoon as it arrives and then at a lump, with the dark
// variant under its own file names.
bool CanalSpoon(const std::string& dir, bool dark) {
    Scene s(true, dark);
    GameObject* group = Spawn("Obstacle_Parent_Solid_002", s.Parent("ObstaclesParentInEar"));
    // Has to come before the dressing: Seat keeps an obstacle's z, so the group's depth decides
    // where along the canal the lumps land.
    group->transform()->SetPosition({0, 0, -75.0f});
    DressSolidGroup(group->transform(), 3);
    GameObject* spoon =
        SpawnTool(s.world, "Spoon", dark ? 2 : 1, {3.239231f, 62.68528f, -71.72209f}, {0, 0, 0});
    if (dark) {
        // The Scene constructor ran before these were spawned, so their materials are swapped
        // here.
        Darken(group);
        Darken(spoon);
    }
    bool ok = s.Shoot(dir + (dark ? "/canal_spoon_dark_arrived.png" : "/canal_spoon_arrived.png"));
    // Where the first drag puts it, then reaching for the nearest lump.
    PlaceOnWall(spoon->transform(), s.cam,
                s.cam->WorldToScreenPoint(spoon->transform()->position() - spoon->transform()->up() * 1.1f),
                1.1f, {3.32f, 64.44f});
    // Relies on the template holding at least one lump. The aim below is 0.9 toward the camera
    // from it, so the spoon meets the wall just in front of the lump.
    GameObject* lump = ChildrenNamed(group->transform(), "Obstacle_Solid")[0];
    PlaceOnWall(spoon->transform(), s.cam,
                s.cam->WorldToScreenPoint(lump->transform()->position() + Vector3(0, 0, 0.9f)), 1.1f,
                {3.32f, 64.44f});
    // Shoot stands before `ok` so that the picture is taken even if an earlier one failed; the
    // same order is used throughout.
    ok = s.Shoot(dir + (dark ? "/canal_spoon_dark.png" : "/canal_spoon.png")) && ok;
    return ok;
}

bool CanalSwab(const std::string& dir) {
    Scene s(true);
    GameObject* group = Spawn("Obstacle_Parent_SwabObs_002", s.Parent("ObstaclesParentInEar"));
    group->transform()->SetPosition({0, 0, -74.6f});
    auto wet = Material::Load("_ForLight/wet_earwax_001");
    int k = 0;
    for (GameObject* o : ChildrenNamed(group->transform(), "Obstacle_SwabObs")) {
        Transform* root = o->transform()->Find("RootTrans");
        // Shows one of the first three shapes in turn, so smears 0, 1, 2, 3 get shapes 0, 1, 2, 0.
        for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(i == k % 3);
        // Later smears are bigger and slightly taller than wide: number 2 gets 0.84 across and
        // 0.94 high.
        const float r = 0.6f + 0.12f * static_cast<float>(k);
        root->SetLocalScale({r, r + 0.1f, r});
        for (Renderer* rr : o->GetComponentsInChildren<Renderer>(true))
            rr->SetSharedMaterials(std::vector<std::shared_ptr<Material>>{wet});
        Seat(o->transform());
        ++k;
    }
    GameObject* swab = SpawnTool(s.world, "Swab", 1, {3.185957f, 62.07961f, -72.42448f}, {0, 0, 0});
    GameObject* smear = ChildrenNamed(group->transform(), "Obstacle_SwabObs")[0];
    // The swab is placed before its crumbs, because their line casts need the head at its final
    // pose. Its up leans toward a different middle point than the spoon's.
    PlaceOnWall(swab->transform(), s.cam,
                s.cam->WorldToScreenPoint(smear->transform()->position() + Vector3(0, 0, 1.0f)), 0.4f,
                {3.09f, 65.41f});
    // A few crumbs already on the cotton.
    Transform* head = swab->transform()->Find("PrefabRoot")->GetChild(0)->Find("HeadCentTrans");
    for (int i = 0; i < 4; ++i) {
        GameObject* c = Spawn("Obstacle_SwabDirty_001", head);
        // The four crumbs spread along the head at z -0.8, -0.2, 0.4 and 1.0, rolled to -100, -40,
        // 20 and 80 degrees.
        c->transform()->SetLocalPosition(Vector3(0, 0, 1) * (-0.8f + 0.6f * static_cast<float>(i)));
        c->transform()->SetLocalEulerAngles({0, 0, -100.0f + 60.0f * static_cast<float>(i)});
        // Starts outside the cotton along the crumb's own up and casts back to the centre, so the
        // roll set above decides on which side of the head the crumb lands.
        const Vector3 from = c->transform()->position() + c->transform()->up() * 1.5f;
        RaycastHit hit;
        if (Physics::Linecast(from, head->position(), hit, 1 << 5)) {
            // Sinks the crumb 0.075 into the surface so that it looks stuck rather than resting on
            // it. A miss leaves it at its first position.
            c->transform()->SetPosition(hit.point - hit.normal * 0.075f);
            c->transform()->SetUp(hit.normal);
        }
        c->transform()->SetLocalScale(Vector3(0.35f));
    }
    return s.Shoot(dir + "/canal_swab.png");
}

bool CanalFeatherAndPad(const std::string& dir) {
    bool ok = true;
    {
        Scene s(true);
        // Crumbs as the in-ear feather scatters them.
        for (int i = 0; i < 10; ++i) {
            GameObject* c = Spawn("Obstacle_Crumb_001", s.Parent("ObstaclesParentInEar"));
            Transform* t = c->transform();
            // Fans the ten crumbs over the lower wall, from -110 to 88 degrees in steps of 22. The
            // rotation has to be set before the cast, which follows the crumb's down direction.
            t->SetLocalEulerAngles({10, 0, -110.0f + 22.0f * static_cast<float>(i)});
            const Vector3 o =
                Vector3(3.09f, 65.41f, -74) + Vector3(0, 0, 1) * (-0.2f + 0.17f * static_cast<float>(i));
            Transform* look = t->Find("RootTrans")->GetChild(0);
            look->SetLocalScale(Vector3(1.5f + 0.1f * static_cast<float>(i)));
            for (int v = 0; v < look->childCount(); ++v)
                look->GetChild(v)->gameObject()->SetActive(v == i % 3);
            RaycastHit hit;
            // Cast from near the middle of the canal, at z from -74.2 for the first crumb to
            // -72.67 for the last. Unlike Seat, it leaves the crumb's rotation alone.
            if (Physics::Raycast(o, -t->up(), hit, 100.0f, 1 << 4)) t->SetPosition(hit.point);
        }
        GameObject* f = SpawnTool(s.world, "FeatherIn", 3, {3.185957f, 62.07961f, -72.42448f}, {0, 0, 0});
        RaycastHit hit;
        // The point is a fraction of the picture, here pixel (297, 403.2), so it keeps its
        // relative place if the size changes.
        if (Physics::Raycast(s.cam->ScreenPointToRay(Vector3(kW * 0.55f, kH * 0.42f, 0)), hit, 100.0f,
                             1 << 4)) {
            // Moves the feather 0.5 off the wall toward the middle but keeps its arrival rotation,
            // which PlaceOnWall would replace.
            f->transform()->SetPosition(
                hit.point + glm::normalize(Vector3(3.09f, 65.41f, hit.point.z) - hit.point) * 0.5f);
        }
        ok = s.Shoot(dir + "/canal_feather.png") && ok;
    }
    {
        Scene s(true);
        for (const char* name :
             {"Obstacle_SwellingIn_001", "Obstacle_SwellingIn_002", "Obstacle_SwellingIn_003"}) {
            // The swellings keep the positions stored in their templates and need no seating.
            Spawn(name, s.Parent("ObstaclesParentInEar"));
        }
        GameObject* pad =
            SpawnTool(s.world, "SwellingWipeIn", 2, {3.23394f, 61.94225f, -71.30466f}, {0, 0, 0});
        PlaceOnWall(pad->transform(), s.cam, Vector3(kW * 0.62f, kH * 0.28f, 0), 0.5f, {3.09f, 65.41f});
        ok = s.Shoot(dir + "/canal_swelling_pad.png") && ok;
    }
    return ok;
}

// Draws the swelling pad and the feather in a scene each, so the obstacles of one do not show in
// the other's picture.
bool OuterEar(const std::string& dir) {
    bool ok = true;
    {
        Scene s(false);
        for (const char* name :
             {"Obstacle_SwellingOut_001", "Obstacle_SwellingOut_002", "Obstacle_SwellingOut_003"}) {
            Spawn(name, s.Parent("ObstaclesParentOutEar"));
        }
        GameObject* pad =
            SpawnTool(s.world, "SwellingWipeOut", 1, {-4.72f, 56.31f, -54.43816f}, {10, -10, 0});
        // Screen plane placement: over the second swelling.
        const Vector3 target =
            FindAnywhere(s.world, "Obstacle_SwellingOut_002(Clone)")->transform()->position();
        Vector3 sp = s.cam->WorldToScreenPoint(target);
        // A screen point's z is its distance from the camera. Replacing it keeps the pad over the
        // swelling in the picture but at a fixed depth, whatever the swelling's own depth is.
        sp.z = 47.68179f;
        pad->transform()->SetPosition(s.cam->ScreenToWorldPoint(sp));
        RaycastHit hit;
        sp.z = 0;
        // A printed check alone: it casts one pixel above the pad's point against layer 8 and
        // changes neither the picture nor the result.
        std::printf("pad ray on the obstacle layer %s\n",
                    Physics::Raycast(s.cam->ScreenPointToRay(sp + Vector3(0, 1, 0)), hit, 100.0f, 1 << 8)
                        ? "hits"
                        : "misses");
        ok = s.Shoot(dir + "/outer_swelling_pad.png") && ok;
    }
    {
        Scene s(false);
        GameObject* spots = Spawn("Obstacle_Crumb_Pos_Parent", s.Parent("ObstaclesParentOutEar"));
        int i = 0;
        for (Transform* spot : spots->transform()->children()) {
            // Crumbs go under the obstacles' parent and not under the spots, whose child list is
            // being walked by this loop.
            GameObject* c = Spawn("Obstacle_Crumb_001", s.Parent("ObstaclesParentOutEar"));
            Transform* root = c->transform()->Find("RootTrans");
            // Shifts the crumb off its spot on a circle of radius 0.5, and 0.5 toward the camera:
            // crumb 0 by (0, 0.5, 0.5), crumb 1 by about (0.42, 0.27, 0.5).
            root->SetPosition(spot->position() + Vector3(0.5f * std::sin(static_cast<float>(i)),
                                                         0.5f * std::cos(static_cast<float>(i)), 0.5f));
            Transform* look = root->GetChild(0);
            look->SetLocalScale(Vector3(4.0f + 0.4f * static_cast<float>(i)));
            // Turns the crumb's top to +z, the side the camera looks from.
            look->SetUp({0, 0, 1});
            for (int v = 0; v < look->childCount(); ++v)
                look->GetChild(v)->gameObject()->SetActive(v == i % 3);
            ++i;
        }
        SpawnTool(s.world, "FeatherOut", 2, {-5.230114f, 55.70258f, -53.41956f},
                  {-36.848f, 28.966f, -41.647f});
        ok = s.Shoot(dir + "/outer_feather.png") && ok;
    }
    return ok;
}

// Every skin side by side, lit plainly, to judge the models themselves.
bool Lineup(const std::string& dir) {
    // A bare World without the game scene, so the lights and the camera are made by hand. It has
    // to exist before the first GameObject::Create.
    World world;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 150, 0});
    sun->AddComponent<Light>()->intensity = 1.1f;
    GameObject* fill = GameObject::Create("Fill");
    fill->transform()->SetEulerAngles({-20, 30, 0});
    fill->AddComponent<Light>()->intensity = 0.4f;
    // The order matters: the first four are canal tools laid out in rows, and the last two are
    // outer ear tools set in columns.
    const char* tools[] = {"Spoon", "Swab", "SwellingWipeIn", "FeatherIn", "SwellingWipeOut", "FeatherOut"};
    for (int t = 0; t < 6; ++t) {
        for (int k = 1; k <= 3; ++k) {
            char path[64];
            std::snprintf(path, sizeof path, "_Skins/%s_%03d", tools[t], k);
            GameObject* g = Spawn(path, nullptr);
            if (g == nullptr) continue;
            if (t < 4) {
                // Canal tools from above and the side, their length across the picture.
                const int row = t * 3 + k - 1;
                // Twelve rows of canal skins, 1.9 apart. Spoon 1 is row 0 at y 12, and FeatherIn 3
                // is row 3 * 3 + 3 - 1 = 11 at y -8.9.
                g->transform()->SetPosition({-6, 12.0f - static_cast<float>(row) * 1.9f, 0});
                g->transform()->SetEulerAngles({0, -90, -55});
            } else {
                // Skins 1 to 3 stand at x 10, 16 and 22, SwellingWipeOut in the upper line and
                // FeatherOut in the lower.
                g->transform()->SetPosition(
                    {16.0f + (static_cast<float>(k) - 2.0f) * 6.0f, t == 4 ? 6.0f : -6.0f, 0});
                g->transform()->SetLocalScale(Vector3(0.55f));
            }
        }
    }
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.86f, 0.88f, 0.92f, 1};
    camGo->transform()->SetPosition({2, -1, 32});
    camGo->transform()->SetEulerAngles({0, 180, 0});
    cam->fieldOfView = 55;
    world.Step(1.0f / 60.0f);
    // Width and height are swapped for a landscape picture of 960 x 540, which gives the rows and
    // columns room side by side.
    auto target = std::make_shared<RenderTexture>(kH, kW);
    cam->targetTexture = target;
    cam->Render();
    const bool ok = ScreenCapture::SaveRenderTexture(*target, dir + "/skins.png");
    std::printf("%s %s/skins.png\n", ok ? "wrote" : "could not write", dir.c_str());
    return ok;
}


// The doctor's room from the decoration camera with every category's model of one number, a
// patient in the chair. The office's own desk and chair are hidden: the models stand in for them.
bool Decorations(const std::string& dir, int number) {
    // Builds the outer ear view and then replaces its camera pose and angle, so the constructor's
    // values do not show here.
    Scene s(false);
    GameObject* camGo = FindAnywhere(s.world, "Main Camera");
    FindAnywhere(s.world, "CameraRoot")->transform()->SetLocalPosition({0, 22, 51});
    camGo->transform()->SetLocalEulerAngles({15, 180, 0});
    s.cam->fieldOfView = 45;
    for (const char* name : {"DoctorDesk", "TreatmentChair"}) {
        // A missing piece of furniture is passed over, unlike the objects the Scene constructor
        // needs.
        if (GameObject* g = FindAnywhere(s.world, name)) g->SetActive(false);
    }
    for (const char* category : {"floor", "wall", "desk", "chair", "plant", "shelf"}) {
        char path[64];
        // Number 2 gives "_Models/floor_002" and so on. A missing model is reported on stderr but
        // does not fail the picture; the result tells whether the file was saved.
        std::snprintf(path, sizeof path, "_Models/%s_%03d", category, number);
        Spawn(path, nullptr);
    }
    if (GameObject* patient = Spawn("female_suite_001", nullptr)) {
        patient->transform()->SetLocalPosition({0.15f, 0.81f, 6.33f});
        patient->transform()->SetLocalEulerAngles({0, -17.16f, 0});
    }
    char file[64];
    std::snprintf(file, sizeof file, "/decoration_%03d.png", number);
    return s.Shoot(dir + file);
}

}  // namespace

// Exits with 0 when every requested picture was written, and with 1 when one could not be or there
// is no GL context.
int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "content-preview";
    std::filesystem::create_directories(dir);
    // The window holds the GL context the render targets need, so it has to outlive the scenes
    // drawn below.
    auto window = Window::OpenOffscreen(kW, kH);
    if (!window) {
        std::fprintf(stderr, "no offscreen GL context\n");
        return 1;
    }
    // Must match the render target, or points converted between screen and world would miss their
    // place in the picture.
    Screen::SetSize(kW, kH);
    Resources::SetRoot("resources");
    // Registered before the first scene is built, since scenes and templates create their
    // components from these classes.
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    if (argc > 2 && std::string(argv[2]) == "decorations") {
        bool ok = true;
        // Covers model numbers 1 to 4 and goes on after a failure, so one run shows which pictures
        // are missing.
        for (int n = 1; n <= 4; ++n) ok = Decorations(dir, n) && ok;
        return ok ? 0 : 1;
    }
    bool ok = CanalSpoon(dir, false);
    ok = CanalSpoon(dir, true) && ok;
    ok = CanalSwab(dir) && ok;
    ok = CanalFeatherAndPad(dir) && ok;
    ok = OuterEar(dir) && ok;
    ok = Lineup(dir) && ok;
    for (int n = 1; n <= 4; ++n) ok = Decorations(dir, n) && ok;
    return ok ? 0 : 1;
}

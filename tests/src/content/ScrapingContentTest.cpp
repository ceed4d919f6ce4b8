// The shipped art of the spoon, swab, wiping pads and feathers, checked where the game's own
// numbers meet it: every template builds cleanly, dark levels find a twin for every material,
// and the tools' working ends and rays actually reach the obstacles where the levels put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/EarMesh.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::GameObject;
using oto::Transform;
using oto::Vector2;
using oto::Vector3;

constexpr int kModelMask = 1 << 4;

std::string Numbered(const std::string& prefix, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", n);
    return prefix + digits;
}

class ScrapingContentTest : public GameTestFixture {
  protected:
    GameObject* Spawn(const std::string& path, Transform* parent = nullptr) {
        GameObject* go = oto::Instantiate(oto::Prefab::Load(path), parent);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

    // The game scene's camera in one of its fixed poses, on the fixture's screen.
    oto::Camera* CameraAt(const Vector3& position, const Vector3& euler, float fov) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<oto::Camera>();
        cam->fieldOfView = fov;
        cam->nearClipPlane = 0.3f;
        return cam;
    }
    oto::Camera* InCanalCamera() {
        return CameraAt({3.28f, 65.26f, -66.24f}, {6.71f, -179.864f, 1.856f}, 60);
    }
    oto::Camera* OuterEarCamera() { return CameraAt({0.5f, 65.11f, -6.42f}, {-2, 180, 0}, 35); }

    GameObject* Canal() {
        GameObject* canal = Spawn("Prefabs/EarInModel");
        canal->transform()->SetPosition(oto::procedural::kEarCanalOpening);
        return canal;
    }

    // A tool as the game holds it: its template with the first skin, its collider looking for
    // `target`.
    GameToolCollider* Tool(const std::string& tool, ObstacleType target, GameObject** root = nullptr) {
        GameObject* t = Spawn("Tool_" + tool + "_001");
        Spawn("_Skins/" + tool + "_001", t->transform()->Find("PrefabRoot"));
        auto* collider = t->GetComponentInChildren<GameToolCollider>();
        collider->TargetObstacle = target;
        if (root != nullptr) *root = t;
        return collider;
    }

    // Steps the physics until the trigger has had its chance.
    bool Touches(GameToolCollider* collider, GameObstacleHandler* obstacle) {
        Step(3);
        return std::any_of(collider->CurObstacles.begin(), collider->CurObstacles.end(),
                           [obstacle](const auto& h) { return h.get() == obstacle; });
    }

    // The canal tools' placement: onto the wall under a screen point, lifted toward the axis.
    static bool PlaceOnWall(Transform* tool, oto::Camera* cam, const Vector2& screen, float offset,
                            const Vector2& axisPoint) {
        oto::RaycastHit hit;
        if (!oto::Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit, 100.0f, kModelMask))
            return false;
        const Vector3 axis = glm::normalize(Vector3(axisPoint.x, axisPoint.y, hit.point.z) - hit.point);
        tool->SetUp(axis);
        tool->SetPosition(hit.point + axis * offset);
        return true;
    }

    // The canal tools' seating of a group's obstacles on the wall.
    static void Seat(Transform* obstacle) {
        const Vector3 p{3.32f, 64.44f, obstacle->position().z};
        const Vector3 d = glm::normalize(p - obstacle->position());
        obstacle->SetUp(d);
        oto::RaycastHit hit;
        if (oto::Physics::Raycast(p, -d, hit, 100.0f, kModelMask))
            obstacle->SetPosition(hit.point + d * 0.03f);
    }
};

TEST_F(ScrapingContentTest, EveryTemplateBuildsWithoutComplaintAndWiresItsTool) {
    std::vector<std::string> problems;
    const int hook = oto::Debug::AddHook([&problems](oto::LogLevel level, const std::string& line) {
        if (level != oto::LogLevel::Info) problems.push_back(line);
    });
    std::vector<std::string> paths;
    for (const char* tool :
         {"Spoon", "Swab", "SwellingWipeIn", "SwellingWipeOut", "FeatherIn", "FeatherOut"}) {
        paths.push_back(std::string("Tool_") + tool + "_001");
        for (int k = 1; k <= 3; ++k) paths.push_back(Numbered(std::string("_Skins/") + tool + "_", k));
    }
    for (int n = 1; n <= 25; ++n) paths.push_back(Numbered("solid_new_", n));
    for (int n = 1; n <= 2; ++n) paths.push_back(Numbered("Obstacle_Parent_Solid_", n));
    for (int n = 1; n <= 4; ++n) paths.push_back(Numbered("Obstacle_Parent_SwabObs_", n));
    for (int n = 1; n <= 3; ++n) {
        paths.push_back(Numbered("Obstacle_SwabDirty_", n));
        paths.push_back(Numbered("Obstacle_SwellingIn_", n));
        paths.push_back(Numbered("Obstacle_SwellingOut_", n));
    }
    paths.insert(paths.end(), {"Obstacle_Crumb_001", "Obstacle_Crumb_Pos_Parent", "GameTipCirclePrefab"});
    for (const std::string& path : paths) Spawn(path);
    oto::Debug::RemoveHook(hook);
    EXPECT_TRUE(problems.empty()) << problems.front();

    for (const char* tool :
         {"Spoon", "Swab", "SwellingWipeIn", "SwellingWipeOut", "FeatherIn", "FeatherOut"}) {
        GameObject* t = Spawn(std::string("Tool_") + tool + "_001");
        auto* handler = t->GetComponent<GameToolHandler>();
        ASSERT_NE(handler, nullptr) << tool;
        ASSERT_TRUE(handler->PrefabRoot) << tool;
        ASSERT_TRUE(handler->CurCollider) << tool;
        auto* trigger = handler->CurCollider->GetComponent<oto::Collider>();
        auto* body = handler->CurCollider->GetComponent<oto::Rigidbody>();
        ASSERT_TRUE(trigger != nullptr && body != nullptr) << tool;
        EXPECT_TRUE(trigger->isTrigger) << tool;
        EXPECT_TRUE(body->isKinematic) << tool;
    }
    // The swab tints and collects crumbs on a cotton head of its own, found by name.
    for (int k = 1; k <= 3; ++k) {
        GameObject* skin = Spawn(Numbered("_Skins/Swab_", k));
        Transform* head = skin->transform()->Find("HeadCentTrans");
        ASSERT_NE(head, nullptr);
        EXPECT_NE(head->gameObject()->GetComponent<oto::Renderer>(), nullptr);
        auto* collider = head->gameObject()->GetComponent<oto::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(head->gameObject()->layer(), 5);
    }
}

// A dark level swaps a canal tool's or obstacle's material for "_ForLight/<name>_dark"; one
// without a twin would stay lit like a normal level.
TEST_F(ScrapingContentTest, CanalToolsAndObstaclesHaveADarkTwinForEveryMaterial) {
    std::vector<GameObject*> roots;
    for (const char* tool : {"Spoon", "Swab", "SwellingWipeIn", "FeatherIn"}) {
        for (int k = 1; k <= 3; ++k) roots.push_back(Spawn(Numbered(std::string("_Skins/") + tool + "_", k)));
    }
    for (int n = 1; n <= 25; ++n) roots.push_back(Spawn(Numbered("solid_new_", n)));
    for (int n = 1; n <= 3; ++n) {
        roots.push_back(Spawn(Numbered("Obstacle_SwellingIn_", n)));
        roots.push_back(Spawn(Numbered("Obstacle_SwabDirty_", n)));
        const auto wet = oto::Material::Load(Numbered("_ForLight/wet_earwax_", n));
        ASSERT_NE(wet, nullptr) << n;
        EXPECT_NE(oto::Material::Load("_ForLight/" + wet->name + "_dark"), nullptr) << wet->name;
    }
    roots.push_back(Spawn("Obstacle_Parent_Solid_001"));
    roots.push_back(Spawn("Obstacle_Crumb_001"));
    for (GameObject* root : roots) {
        for (oto::Renderer* r : root->GetComponentsInChildren<oto::Renderer>(true)) {
            for (const auto& m : r->sharedMaterials()) {
                ASSERT_NE(m, nullptr) << root->name();
                // The light's own name in a material name would keep it from being swapped.
                EXPECT_EQ(m->name.find("dark"), std::string::npos) << m->name;
                EXPECT_NE(oto::Material::Load("_ForLight/" + m->name + "_dark"), nullptr)
                    << root->name() << ": " << m->name;
            }
        }
    }
}

// The spoon can only be moved so deep (its screen bound is the floor point at z -71.72); every
// lump of both groups, at the shallowest and deepest group depths, must still come within its
// trigger somewhere along that bound.
TEST_F(ScrapingContentTest, TheSpoonReachesEveryWaxLumpAtEveryGroupDepth) {
    Canal();
    oto::Camera* cam = InCanalCamera();
    const float maxY = cam->WorldToScreenPoint({3.320737f, 64.3131f, -71.72209f}).y;
    GameObject* spoon = nullptr;
    GameToolCollider* tip = Tool("Spoon", ObstacleType::Solid, &spoon);
    for (int g = 1; g <= 2; ++g) {
        for (float depth : {-74.0f, -76.5f}) {
            GameObject* group = Spawn(Numbered("Obstacle_Parent_Solid_", g));
            group->transform()->SetPosition({0, 0, depth});
            for (auto* obstacle : group->GetComponentsInChildren<GameObstacleHandler>())
                Seat(obstacle->transform());
            Step(1);
            for (auto* obstacle : group->GetComponentsInChildren<GameObstacleHandler>()) {
                const Vector3 at = cam->WorldToScreenPoint(obstacle->transform()->position());
                bool reached = false;
                for (float dx = -80; dx <= 80 && !reached; dx += 20) {
                    for (float y = std::min(at.y, maxY); y > std::min(at.y, maxY) - 120 && !reached;
                         y -= 30) {
                        if (!PlaceOnWall(spoon->transform(), cam, {at.x + dx, y}, 1.1f, {3.32f, 64.44f}))
                            continue;
                        reached = Touches(tip, obstacle);
                    }
                }
                EXPECT_TRUE(reached) << "group " << g << " at " << depth << ": "
                                     << obstacle->gameObject()->name();
            }
            oto::Destroy(group);
            Step(2);
        }
    }
}

TEST_F(ScrapingContentTest, TheCanalPadSwabAndFeatherMeetWhatTheyWorkOn) {
    Canal();
    oto::Camera* cam = InCanalCamera();
    GameObject* pad = nullptr;
    GameToolCollider* padTip = Tool("SwellingWipeIn", ObstacleType::SwellingIn, &pad);
    for (int n = 1; n <= 3; ++n) {
        auto* swelling = Spawn(Numbered("Obstacle_SwellingIn_", n))->GetComponent<GameObstacleHandler>();
        const Vector3 at = cam->WorldToScreenPoint(swelling->transform()->position());
        ASSERT_TRUE(PlaceOnWall(pad->transform(), cam, {at.x, at.y - 1}, 0.5f, {3.09f, 65.41f})) << n;
        EXPECT_TRUE(Touches(padTip, swelling)) << "swelling " << n;
    }
    GameObject* swab = nullptr;
    GameToolCollider* swabTip = Tool("Swab", ObstacleType::SwabObs, &swab);
    for (int g = 1; g <= 4; ++g) {
        GameObject* group = Spawn(Numbered("Obstacle_Parent_SwabObs_", g));
        group->transform()->SetPosition({0, 0, -76.5f});
        for (auto* smear : group->GetComponentsInChildren<GameObstacleHandler>()) Seat(smear->transform());
        Step(1);
        for (auto* smear : group->GetComponentsInChildren<GameObstacleHandler>()) {
            const Vector3 at = cam->WorldToScreenPoint(smear->transform()->position());
            ASSERT_TRUE(PlaceOnWall(swab->transform(), cam, {at.x, at.y - 1}, 0.4f, {3.09f, 65.41f}));
            EXPECT_TRUE(Touches(swabTip, smear)) << "group " << g << ": " << smear->gameObject()->name();
        }
        oto::Destroy(group);
        Step(2);
    }

    // Crumbs as the in-ear feather scatters them: dropped from near the axis onto the wall, the
    // whole range of their turns and depths.
    GameObject* feather = nullptr;
    GameToolCollider* featherTip = Tool("FeatherIn", ObstacleType::Crumb, &feather);
    auto* crumb = Spawn("Obstacle_Crumb_001")->GetComponent<GameObstacleHandler>();
    for (float turn : {-110.0f, -55.0f, 0.0f, 55.0f, 110.0f}) {
        for (float ahead : {-0.2f, 1.5f}) {
            Transform* t = crumb->transform();
            t->SetPosition({0, -100, 0});
            t->SetLocalEulerAngles({10, 0, turn});
            oto::RaycastHit hit;
            ASSERT_TRUE(oto::Physics::Raycast(Vector3(3.09f, 65.41f, -74.0f) + t->forward() * ahead, -t->up(),
                                              hit, 100.0f, kModelMask));
            t->SetPosition(hit.point);
            Step(2);
            const Vector3 at = cam->WorldToScreenPoint(hit.point);
            oto::RaycastHit wall;
            ASSERT_TRUE(
                oto::Physics::Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), wall, 100.0f, kModelMask));
            feather->transform()->SetPosition(
                wall.point + glm::normalize(Vector3(3.09f, 65.41f, wall.point.z) - wall.point) * 0.5f);
            EXPECT_TRUE(Touches(featherTip, crumb)) << "turn " << turn << ", ahead " << ahead;
            feather->transform()->SetPosition({0, -100, 0});
            Step(2);
        }
    }
}

// The swab sticks crumbs onto its head by a line cast from 1.5 above a point along the head to
// the head's centre: from anywhere the game draws, that cast must land on the cotton.
TEST_F(ScrapingContentTest, SwabCrumbsAlwaysLandOnTheCotton) {
    for (int k = 1; k <= 3; ++k) {
        GameObject* skin = Spawn(Numbered("_Skins/Swab_", k));
        Step(1);
        Transform* head = skin->transform()->Find("HeadCentTrans");
        ASSERT_NE(head, nullptr);
        for (float along : {-1.0f, 0.0f, 1.4f}) {
            for (float turn : {-130.0f, 0.0f, 130.0f}) {
                GameObject* probe = GameObject::Create("probe");
                probe->transform()->SetParent(head, false);
                probe->transform()->SetLocalPosition(Vector3(0, 0, 1) * along);
                probe->transform()->SetLocalEulerAngles({0, 0, turn});
                const Vector3 from = probe->transform()->position() + probe->transform()->up() * 1.5f;
                oto::RaycastHit hit;
                EXPECT_TRUE(oto::Physics::Linecast(from, head->position(), hit, 1 << 5))
                    << "skin " << k << " at " << along << ", " << turn;
                oto::Destroy(probe);
            }
        }
        oto::Destroy(skin);
        Step(1);
    }
}

// On the outer ear the pad finds a swelling by a ray from the camera through the finger's
// point against the obstacle layer; the feather's trigger, in the plane it moves in, must reach
// back to crumbs lying anywhere the game scatters them around their spots.
TEST_F(ScrapingContentTest, OuterEarSwellingsAndCrumbsAreWithinTheirToolsReach) {
    oto::Camera* cam = OuterEarCamera();
    Spawn("Prefabs/EarOutMode")->transform()->SetPosition(oto::procedural::kEarCanalOpening);
    for (int n = 1; n <= 3; ++n) {
        auto* swelling = Spawn(Numbered("Obstacle_SwellingOut_", n))->GetComponent<GameObstacleHandler>();
        Step(1);
        const Vector3 at = cam->WorldToScreenPoint(swelling->transform()->position());
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, static_cast<float>(oto::Screen::width()));
        oto::RaycastHit hit;
        ASSERT_TRUE(oto::Physics::Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), hit, 100.0f, 1 << 8)) << n;
        EXPECT_EQ(hit.collider->gameObject()->GetComponentInParent<GameObstacleHandler>(), swelling) << n;
    }

    GameObject* feather = nullptr;
    GameToolCollider* tip = Tool("FeatherOut", ObstacleType::Crumb, &feather);
    feather->transform()->SetEulerAngles({-36.848f, 28.966f, -41.647f});
    GameObject* spots = Spawn("Obstacle_Crumb_Pos_Parent");
    ASSERT_GE(spots->transform()->childCount(), 6);
    auto* crumb = Spawn("Obstacle_Crumb_001")->GetComponent<GameObstacleHandler>();
    Transform* root = crumb->transform()->Find("RootTrans");
    for (Transform* spot : spots->transform()->children()) {
        for (const Vector2 off : {Vector2(0, 0), Vector2(0.75f, 0.75f), Vector2(-0.75f, -0.75f)}) {
            const Vector3 at = spot->position() + Vector3(off.x, off.y, 0.5f);
            root->SetPosition(at);
            Vector3 screen = cam->WorldToScreenPoint(at);
            screen.z = 47.64201f;
            feather->transform()->SetPosition(cam->ScreenToWorldPoint(screen));
            // Away and back, so that each spot is a fresh enter.
            Step(1);
            EXPECT_TRUE(Touches(tip, crumb))
                << spot->gameObject()->name() << " + (" << off.x << ", " << off.y << ")";
            root->SetPosition({0, -100, 0});
            Step(2);
        }
    }
}

}  // namespace

// The obstacle handler: creation from templates, the per-kind set-up (wax lumps, wet wax, pimple
// groups), the removal that runs once, and the crawling bug.
#include "src/obstacles/GameObstacleHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/data/GameData.h"
#include "src/ui/NuvSoundManager.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::Vector3;

// Each test writes its own templates under the names Create looks up, creates handlers from them
// and checks the result after a number of stepped frames. Many values are drawn at random, so the
// tests check ranges, or repeat until the interesting draws have turned up.
class GameObstacleHandlerTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The empty list asks for no existing assets, so a test has to write or request whatever
        // it loads.
        UseResourceCopy({});
    }

    static oto::Transform* Child(GameObstacleHandler* h, const std::string& path) {
        return h->transform()->Find(path);
    }
    // Compares axis by axis with a strict bound, which leaves room for the rounding that moves and
    // physics steps add.
    static bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
        return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
    }

    // A one-triangle mesh with two blend shapes, so pimples have shapes 0 and 1.
    void WritePimpleMesh() {
        WriteResource("Meshes/pimple.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        // The order of the entries is the shape index used by the weight checks: burst is 0 and
        // swell is 1. Burst pulls the tip down and swell pushes it up, so the two cannot be
        // swapped unnoticed.
        WriteResource("Meshes/pimple.blend.json", R"({"blendShapes": [
            {"name": "burst", "indices": [2], "deltaVertices": [[0, -1, 0]]},
            {"name": "swell", "indices": [2], "deltaVertices": [[0, 1, 0]]}]})");
        for (const char* m : {"Skin", "PimpleBig", "PimpleSmall"}) {
            WriteResource(std::string("Mats/") + m + ".mat.json", R"({"shader": "Standard"})");
        }
    }
};

TEST_F(GameObstacleHandlerTest, CreateBuildsTheNumberedTemplateAndInitsOnlyWhenAsked) {
    // The template's status, tool and type all differ from what Create is asked for, so the checks
    // show whether the template or the initialisation had the last word.
    WriteResource("Obstacle_Crumb_003.prefab.json", R"({"name": "Obstacle_Crumb_003",
        "components": [{"type": "GameObstacleHandler", "SelfStatus": "Step2", "TargetTool": "Sprayer",
                        "SelfType": "WaterObs", "RootTrans": {"ref": "Root"}}],
        "children": [{"name": "Root"}]})");
    oto::GameObject* parent = world().CreateGameObject("ObsParent");

    // Number 3 is padded to three digits in the resource name. The final true runs the
    // initialisation, which replaces the template's tool with the requested one and sets the
    // status back to Start.
    auto* inited =
        GameObstacleHandler::Create(ToolType::FeatherIn, ObstacleType::Crumb, parent->transform(), 3, true);
    ASSERT_NE(inited, nullptr);
    EXPECT_EQ(inited->name(), "Obstacle_Crumb_003(Clone)");
    EXPECT_EQ(inited->transform()->parent(), parent->transform());
    EXPECT_EQ(inited->TargetTool, ToolType::FeatherIn);
    EXPECT_EQ(inited->SelfStatus, ProcessStaus::Start);

    auto* raw =
        GameObstacleHandler::Create(ToolType::FeatherIn, ObstacleType::Crumb, parent->transform(), 3, false);
    ASSERT_NE(raw, nullptr);
    // As the template set it, by name.
    EXPECT_EQ(raw->SelfStatus, ProcessStaus::Step2);
    EXPECT_EQ(raw->TargetTool, ToolType::Sprayer);
    EXPECT_EQ(raw->SelfType, ObstacleType::WaterObs);
    // The enum fields were given as text; a name that could not be matched would be expected to
    // leave the field's name in the log.
    EXPECT_FALSE(log().Contains("TargetTool"));
    EXPECT_EQ(raw->RootTransform(), Child(raw, "Root"));

    // No Bug template was written, so creation has to return null and log the name it tried. That
    // name also shows that the number defaults to 1.
    EXPECT_EQ(GameObstacleHandler::Create(ToolType::BugClip, ObstacleType::Bug, nullptr), nullptr);
    EXPECT_TRUE(log().Contains("Obstacle_Bug_001"));
}

TEST_F(GameObstacleHandlerTest, WaxLumpNumberDecidesItsScaleAndHeading) {
    WriteResource("Obstacle_Solid_001.prefab.json", R"({"name": "Obstacle_Solid_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Root"}}],
        "children": [{"name": "Root", "children": [
            {"name": "Dust", "components": [{"type": "ParticleSystem"}]},
            {"name": "VariantA"}, {"name": "VariantB"}]}]})");
    // Twenty-five lump models, solid_new_001 to solid_new_025, cover the numbers the handler may
    // draw.
    for (int n = 1; n <= 25; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "solid_new_%03d", n);
        WriteResource(std::string(name) + ".prefab.json", std::string(R"({"name": ")") + name + R"("})");
    }

    std::set<int> seen;
    // The lump is drawn at random, so many are made. With an even draw, the chance of one given
    // number staying absent through 400 tries is (24/25)^400, less than one in a million.
    for (int i = 0; i < 400; ++i) {
        auto* h = GameObstacleHandler::Create(ToolType::Spoon, ObstacleType::Solid, nullptr);
        ASSERT_NE(h, nullptr);
        oto::Transform* root = h->RootTransform();
        // The template supplies three children, so the lump added by the handler is the fourth, at
        // index 3.
        ASSERT_EQ(root->childCount(), 4);
        oto::Transform* model = root->GetChild(3);
        int n = 0;
        // The number is read back from the object's name; sscanf stops after the digits, so a
        // suffix such as "(Clone)" does no harm.
        ASSERT_EQ(std::sscanf(model->gameObject()->name().c_str(), "solid_new_%d", &n), 1);
        seen.insert(n);
        SCOPED_TRACE(testing::Message() << "lump " << n);

        const float s = model->localScale().x;
        EXPECT_FLOAT_EQ(model->localScale().y, s);
        // Lumps 11 to 14 may only shrink, down to 0.85, and the others may only grow, up to 1.25.
        // A scale of exactly 1 is valid for both.
        if (n >= 11 && n <= 14) {
            EXPECT_GE(s, 0.85f);
            EXPECT_LE(s, 1.0f);
        } else {
            EXPECT_GE(s, 1.0f);
            EXPECT_LE(s, 1.25f);
        }
        const float angle = root->localEulerAngles().y;
        if (n >= 18 && n <= 20) {
            // Headings near 0 or 180 degrees are allowed for these lumps and those near 90 or 270
            // are not: 170 passes, 60 fails. The limits repeat after half a turn.
            const bool sideways = (angle > 40.5f && angle < 139.5f) || (angle > 220.5f && angle < 319.5f);
            EXPECT_FALSE(sideways) << angle;
        }
        // One template variant shows; the lump itself always does.
        EXPECT_TRUE(model->gameObject()->activeSelf());
        // Unequal flags mean that exactly one of the two variants is active, whichever was drawn.
        EXPECT_NE(root->GetChild(1)->gameObject()->activeSelf(),
                  root->GetChild(2)->gameObject()->activeSelf());
        // The template leaves MoveEffectParticle unwired, so the handler must have found the
        // particle system under its root by itself.
        EXPECT_EQ(h->MoveEffectParticle.get(),
                  root->GetChild(0)->gameObject()->GetComponent<oto::ParticleSystem>());
        oto::Destroy(h->gameObject());
    }
    // These are the ends of the special ranges and of the whole numbering. If one were never
    // drawn, the range checks above would have passed without testing it.
    for (int n : {11, 14, 18, 20, 1, 25}) EXPECT_TRUE(seen.count(n)) << "lump " << n << " never drawn";
}

TEST_F(GameObstacleHandlerTest, WetWaxTakesTheLevelsVariantOnEveryRenderer) {
    for (const char* m : {"_ForLight/wet_earwax_001", "_ForLight/wet_earwax_002", "Mats/Plain"}) {
        WriteResource(std::string(m) + ".mat.json", R"({"shader": "Standard"})");
    }
    // Renderer A starts with two material slots and B is inactive, the two cases a plain swap of
    // the first material on visible renderers would miss.
    WriteResource("Obstacle_SwabObs_001.prefab.json", R"({"name": "Obstacle_SwabObs_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Root"}}],
        "children": [{"name": "Root", "children": [
            {"name": "A", "components": [{"type": "MeshRenderer", "materials": ["Mats/Plain", "Mats/Plain"]}]},
            {"name": "B", "active": false, "components": [{"type": "MeshRenderer", "material": "Mats/Plain"}]}]}]})");
    // Has to be set before Create, because the material is chosen during initialisation. Type 2
    // selects wet_earwax_002.
    GameData::Instance().CurWetObsType = 2;

    auto* h = GameObstacleHandler::Create(ToolType::Swab, ObstacleType::SwabObs, nullptr);
    ASSERT_NE(h, nullptr);
    const auto wet = oto::Material::Load("_ForLight/wet_earwax_002");
    // The true argument includes inactive objects; without it B would be left out and the count
    // would not be 2.
    const auto renderers = h->GetComponentsInChildren<oto::Renderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    for (auto* r : renderers) {
        // One slot must remain even on A, which began with two, so the whole list is replaced and
        // not just its first entry.
        ASSERT_EQ(r->sharedMaterials().size(), 1u) << r->name();
        EXPECT_EQ(r->sharedMaterial(), wet) << r->name();
    }
}

TEST_F(GameObstacleHandlerTest, PimpleGroupSwellsAtRestAndFinishesWithItsMaterials) {
    WritePimpleMesh();
    std::string pimples;
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) pimples += ",";
        // Every pimple has its own particle system, since the finish is checked pimple by pimple.
        pimples +=
            R"({"name": "P)" + std::to_string(i) +
            R"(", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/pimple", "material": "Mats/Skin"}],
                   "children": [{"name": "Pus", "components": [{"type": "ParticleSystem"}]}]})";
    }
    WriteResource("Obstacle_Pimple_001.prefab.json", R"({"name": "Obstacle_Pimple_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Group"},
                        "ChangeToMat": "Mats/PimpleSmall", "ChangeToMat2": "Mats/PimpleBig"}],
        "children": [{"name": "Group", "children": [)" + pimples +
                                                         "]}]}");
    // The later checks compare material handles, so they rely on Load giving the same object for
    // the same path.
    const auto big = oto::Material::Load("Mats/PimpleBig");
    const auto small = oto::Material::Load("Mats/PimpleSmall");

    std::set<size_t> sizes;
    // The group size is random, so groups are made until sizes 1, 2 and 3 have all appeared. The
    // limit of 60 keeps a size that never comes from looping forever, and the final check on sizes
    // then fails.
    for (int attempt = 0; attempt < 60 && sizes.size() < 3; ++attempt) {
        auto* h = GameObstacleHandler::Create(ToolType::NeedlePimple, ObstacleType::Pimple, nullptr);
        ASSERT_NE(h, nullptr);
        const size_t count = h->AllPimRefs.size();
        // A size already checked is thrown away at once, so the slow part with its stepped frames
        // runs once for each size.
        if (sizes.count(count)) {
            oto::Destroy(h->gameObject());
            continue;
        }
        sizes.insert(count);
        SCOPED_TRACE(testing::Message() << count << " pimples");
        // Stops the test before AllPimRefs[0] is read from an empty list.
        ASSERT_GE(count, 1u);
        oto::Transform* group = h->RootTransform();
        for (size_t k = 0; k < 3; ++k) {
            // Pimples are used from the front: with two in use, the first two children are active
            // and the third is hidden.
            EXPECT_EQ(group->GetChild(static_cast<int>(k))->gameObject()->activeSelf(), k < count);
        }
        for (size_t k = 0; k < count; ++k) {
            const float rest = h->AllPimRefs[k].Smr->GetBlendShapeWeight(1);
            // The first pimple is the main one: it rests about 60 percent swollen. The rest stay
            // between 8 and 20 percent and sit 0.9 to 1.2 from the group's centre, with a small
            // margin for rounding in the length.
            if (k == 0) {
                EXPECT_GE(rest, 58.0f);
                EXPECT_LE(rest, 62.0f);
            } else {
                EXPECT_GE(rest, 8.0f);
                EXPECT_LE(rest, 20.0f);
                const float distance = glm::length(h->AllPimRefs[k].RootTrans->transform()->localPosition());
                EXPECT_GE(distance, 0.9f - 1e-4f);
                EXPECT_LE(distance, 1.2f + 1e-4f);
            }
        }

        // A full value of 1 takes the main pimple from its rest weight of about 60 to nearly 100.
        h->ChangePimBlend(1);
        EXPECT_GE(h->AllPimRefs[0].Smr->GetBlendShapeWeight(1), 98.0f);

        h->ProcessFinished();
        for (size_t k = 0; k < count; ++k) {
            const PimpleRef& ref = h->AllPimRefs[k];
            // The main pimple takes ChangeToMat2 and the others ChangeToMat, so the order of
            // AllPimRefs decides which material each one gets.
            EXPECT_EQ(ref.Smr->sharedMaterial(), k == 0 ? big : small) << "pimple " << k;
            EXPECT_FLOAT_EQ(ref.Smr->GetBlendShapeWeight(0), 100.0f);
            EXPECT_TRUE(ref.Particle->isPlaying());
        }
        // After the pause the pimples go down to their rest values, then shrink away.
        Step(static_cast<int>(1.45f / kFrameTime));
        for (const auto& ref : h->AllPimRefs) {
            // StartPercent is a fraction and the blend weight a percentage, so 0.6 corresponds to
            // a weight of 60.
            EXPECT_NEAR(ref.Smr->GetBlendShapeWeight(1), ref.StartPercent * 100.0f, 0.5f);
        }
        Step(static_cast<int>(0.35f / kFrameTime));
        for (const auto& ref : h->AllPimRefs)
            EXPECT_NEAR(ref.RootTrans->transform()->localScale().x, 0.0f, 1e-4f);
        oto::Destroy(h->gameObject());
    }
    // Confirms that the loop ended because all three sizes were checked, not because it ran out of
    // attempts.
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
}

TEST_F(GameObstacleHandlerTest, RemovalPlaysOnceWhateverTheCallsAfterIt) {
    // The cut pieces start kinematic and without gravity, so any speed they show later comes from
    // the removal.
    WriteResource("Obstacle_Hair_001.prefab.json", R"({"name": "Obstacle_Hair_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Tuft"}, "FinishedChild": {"ref": "Cut"}}],
        "children": [{"name": "Tuft"},
            {"name": "Cut", "children": [
                {"name": "C1", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
                {"name": "C2", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]}]})");
    auto* h = GameObstacleHandler::Create(ToolType::Scissors, ObstacleType::Hair, nullptr);
    ASSERT_NE(h, nullptr);
    // The cut pieces stay hidden until the removal, though their scales are already drawn by then.
    EXPECT_FALSE(h->FinishedChild->activeSelf());
    for (oto::Transform* piece : h->FinishedTransform()->children()) {
        EXPECT_GE(piece->localScale().x, 0.2f);
        EXPECT_LE(piece->localScale().x, 0.5f);
    }

    // Only the first call may have an effect; the ranges below are narrow enough to expose a
    // second one.
    for (int call = 0; call < 3; ++call) h->ProcessFinished();
    EXPECT_EQ(h->SelfStatus, ProcessStaus::Completed);
    const float tuft = Child(h, "Tuft")->localScale().x;
    // A second scaling would give at most 0.75 * 0.75 = 0.5625, which is below this limit.
    EXPECT_GE(tuft, 0.6f);  // scaled once, not 0.6 * 0.6
    EXPECT_LE(tuft, 0.75f);
    EXPECT_TRUE(h->FinishedChild->activeSelf());
    for (auto* body : h->GetComponentsInChildren<oto::Rigidbody>()) {
        EXPECT_FALSE(body->isKinematic);
        // Two impulses would add up to at least 6, above the upper limit of 5. No frame has been
        // stepped yet, so gravity has not changed the speed.
        EXPECT_GE(body->velocity.y, 3.0f);  // one impulse, not three
        EXPECT_LE(body->velocity.y, 5.0f);
    }
    // Just over three seconds later the pieces have finished falling: they are kinematic again and
    // parked far below.
    Step(static_cast<int>(3.1f / kFrameTime));
    for (auto* body : h->GetComponentsInChildren<oto::Rigidbody>()) {
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(Near(body->transform()->localPosition(), {0, -100, 0}));
    }
}

TEST_F(GameObstacleHandlerTest, EachKindLeavesTheWayItShould) {
    WriteResource("Mats/Swelling.mat.json", R"({"shader": "Transparent", "color": [1, 0.5, 0.5, 1]})");
    // One row for each kind: how to create it, how long to wait after ProcessFinished, and what
    // must be true by then. The waits run slightly past the end of the timed effects, so the
    // checks see final values.
    struct Case {
        ObstacleType type;
        ToolType tool;
        float seconds;
        std::function<void(GameObstacleHandler*)> check;
    };
    const Case cases[] = {
        {ObstacleType::Solid, ToolType::Spoon, 1.05f,
         [](GameObstacleHandler* h) { EXPECT_NEAR(h->transform()->position().z, -60.0f, 1e-3f); }},
        {ObstacleType::SwabObs, ToolType::Swab, 0.3f,
         [](GameObstacleHandler* h) {
             EXPECT_NEAR(h->RootTransform()->localScale().x, 0.0f, 1e-4f);
             // The template stands at (2, 3, 3), so reaching (0, -10, 0) shows that the position
             // is set outright and not shifted by 10.
             EXPECT_TRUE(Near(h->transform()->position(), {0, -10, 0}));
         }},
        {ObstacleType::Crumb, ToolType::FeatherIn, 0.0f,
         [](GameObstacleHandler* h) {
             EXPECT_TRUE(Near(h->RootTransform()->localPosition(), {0, -100, 0}));
         }},
        {ObstacleType::Throns, ToolType::ClipThron, 0.55f,
         [](GameObstacleHandler* h) {
             // The thorn starts at (2, 3, 3) and must end at (2, 40, 3): only the height changes.
             // Root is checked here, not the handler's own object.
             const Vector3 p = h->transform()->Find("Root")->position();
             EXPECT_TRUE(Near(p, {2, 40, 3})) << p.x << " " << p.y << " " << p.z;
         }},
        {ObstacleType::Skin, ToolType::Clip, 0.1f + 0.75f + 0.05f,
         [](GameObstacleHandler* h) {
             // The skin ends at a fixed world position, whatever place the template gave it.
             EXPECT_TRUE(Near(h->transform()->position(), {3.22f, 66.2f, -64.83f}));
         }},
        {ObstacleType::WaterObs, ToolType::Sprayer, 0.0f,
         [](GameObstacleHandler* h) {
             const auto* body = h->GetComponent<oto::Rigidbody>();
             // The drop is handed to physics, so it must stop being kinematic for its forward
             // speed to move it.
             EXPECT_FALSE(body->isKinematic);
             EXPECT_GE(body->velocity.z, 15.0f);
             EXPECT_LE(body->velocity.z, 25.0f);
         }},
        {ObstacleType::LaserInEar, ToolType::LaserInEar, 0.0f,
         [](GameObstacleHandler* h) {
             EXPECT_GE(h->transform()->localScale().x, 0.5f);
             EXPECT_LE(h->transform()->localScale().x, 0.75f);
             EXPECT_FALSE(h->GetComponent<oto::Rigidbody>()->isKinematic);
         }},
        {ObstacleType::LaserOurEar, ToolType::LaserOutEar, 3.05f,
         [](GameObstacleHandler* h) {
             EXPECT_TRUE(h->GetComponent<oto::Rigidbody>()->isKinematic);
             EXPECT_TRUE(Near(h->transform()->localPosition(), {0, -100, 0}));
             // By the time the piece is parked, its scale is back to exactly 1, in contrast to the
             // reduced scale checked for LaserInEar.
             EXPECT_FLOAT_EQ(h->transform()->localScale().x, 1.0f);
         }},
        {ObstacleType::EraseSwelling, ToolType::EraseSwellingOut, 0.25f,
         [](GameObstacleHandler* h) {
             // ASSERT leaves only this lambda, which is enough to keep the next line from reading
             // through a null material.
             ASSERT_TRUE(h->ChangeToMat);
             EXPECT_NEAR(h->ChangeToMat->color.a, 0.0f, 1e-4f);
             // The faded material is the obstacle's own: the asset stays as the artist made it.
             EXPECT_NE(h->ChangeToMat, oto::Material::Load("Mats/Swelling"));
             EXPECT_FLOAT_EQ(oto::Material::Load("Mats/Swelling")->color.a, 1.0f);
         }},
    };
    for (const auto& c : cases) {
        // The file is named through the handler's own path function, so the template lands where
        // Create will look for it.
        const std::string name = GameObstacleHandler::ResourcePath(c.type, 1);
        SCOPED_TRACE(name);
        // A kinematic body (for the drop and the laser targets); Root carries an animator (for the
        // thorn) and a renderer (for the swelling).
        WriteResource(name + ".prefab.json", R"({"name": ")" + name + R"(",
            "transform": {"localPosition": [2, 3, 3]},
            "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Root"}},
                           {"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
            "children": [{"name": "Root", "components": [{"type": "Animator"},
                {"type": "MeshRenderer", "material": "Mats/Swelling"}]}]})");
        auto* h = GameObstacleHandler::Create(c.tool, c.type, nullptr);
        ASSERT_NE(h, nullptr);
        h->ProcessFinished();
        // The cast drops any part of a frame, and the added 1 makes up for it. It also gives the
        // rows with zero seconds one frame to take effect.
        Step(1 + static_cast<int>(c.seconds / kFrameTime));
        c.check(h);
        EXPECT_EQ(h->SelfStatus, ProcessStaus::Completed);
    }
}

TEST_F(GameObstacleHandlerTest, SwellingsMadeFromOneMaterialFadeOnTheirOwn) {
    WriteResource("Mats/Swollen.mat.json", R"({"shader": "Transparent", "color": [1, 0.6, 0.6, 1]})");
    // The renderers have no material of their own, so what they show after ChangeMat comes from
    // ChangeToMat. The inactive one tests that it is left out.
    WriteResource("Obstacle_SwellingIn_001.prefab.json", R"({"name": "Obstacle_SwellingIn_001",
        "components": [{"type": "GameObstacleHandler", "ChangeToMat": "Mats/Swollen"}],
        "children": [{"name": "A", "components": [{"type": "MeshRenderer"}]},
                     {"name": "B", "components": [{"type": "MeshRenderer"}]},
                     {"name": "Off", "active": false, "components": [{"type": "MeshRenderer"}]}]})");
    auto* wiped = GameObstacleHandler::Create(ToolType::SwellingWipeIn, ObstacleType::SwellingIn, nullptr);
    // The second obstacle shares the source material and is never faded, so it would reveal a fade
    // written into shared data.
    auto* other = GameObstacleHandler::Create(ToolType::SwellingWipeIn, ObstacleType::SwellingIn, nullptr);
    ASSERT_NE(wiped, nullptr);
    ASSERT_NE(other, nullptr);
    wiped->ChangeMat();
    other->ChangeMat();
    ASSERT_EQ(wiped->ChildRenders.size(), 2u);  // the active renderers only

    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The argument is a rate per second: thirty frames at -1 take alpha from 1 to about 0.5,
        // which fits sixty frames a second. The step comes first so that a frame time is there to
        // scale by.
        wiped->ChangeColor(-1.0f);
    }
    EXPECT_NEAR(wiped->ColorAlpha, 0.5f, 0.01f);
    for (const auto& r : wiped->ChildRenders) EXPECT_NEAR(r->sharedMaterial()->color.a, 0.5f, 0.01f);
    for (const auto& r : other->ChildRenders) EXPECT_FLOAT_EQ(r->sharedMaterial()->color.a, 1.0f);
    // The asset must keep full alpha too, or obstacles created later would start out half faded.
    EXPECT_FLOAT_EQ(oto::Material::Load("Mats/Swollen")->color.a, 1.0f);
}

TEST_F(GameObstacleHandlerTest, BugKeepsItsPlaceWhenThePivotRayMissesTheModel) {
    WriteResource("Obstacle_Bug_001.prefab.json", R"({"name": "Obstacle_Bug_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Body"}, "SkinPovitTrans": {"ref": "Pivot"}}],
        "children": [{"name": "Pivot"}, {"name": "Body", "children": [{"name": "Look"}]}]})");
    oto::GameObject* wall = world().CreateGameObject("Wall");
    wall->SetLayer(4);
    wall->transform()->SetPosition({0, -2, 0});
    // The box is 2 high and centred at y = -2, so its top is at -1. With the 0.1 gap the bug comes
    // to rest at -0.9.
    wall->AddComponent<oto::BoxCollider>()->size = {10, 2, 10};

    auto* bug = GameObstacleHandler::Create(ToolType::BugClip, ObstacleType::Bug, nullptr);
    ASSERT_NE(bug, nullptr);
    // A long remaining time keeps the bug from choosing a move while its landing place is checked.
    bug->m_BugTime = 10;  // idle for now
    bug->ProcessUpdate();
    oto::Transform* body = bug->RootTransform();
    EXPECT_TRUE(Near(body->position(), {0, -0.9f, 0}));  // dropped onto the wall, 0.1 above it
    EXPECT_TRUE(Near(body->up(), {0, 1, 0}));

    // Off the model: the pivot keeps turning, the bug stays where it last sat.
    wall->SetActive(false);
    // Ends the long idle set above; the new state lasts between 0.1 and 1 second, so the loop
    // below sees several changes.
    bug->ResetBugStatus();
    EXPECT_GE(bug->m_BugTime, 0.1f);
    EXPECT_LE(bug->m_BugTime, 1.0f);
    const oto::Quaternion start = bug->PivotTransform()->rotation();
    std::set<BugMoveStatus> states;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        bug->ProcessUpdate();
        states.insert(bug->m_BugStatus);
        const float look = body->GetChild(0)->localEulerAngles().y;
        // The sign of the speed and the way the model faces must agree: left is positive with a
        // heading of 270, right is negative with a heading of 90.
        if (bug->m_BugStatus == BugMoveStatus::MoveLeft) {
            EXPECT_GE(bug->m_MoveSpeed, 30.0f);
            EXPECT_LE(bug->m_MoveSpeed, 90.0f);
            EXPECT_NEAR(look, 270.0f, 0.01f);
        } else if (bug->m_BugStatus == BugMoveStatus::MoveRight) {
            EXPECT_LE(bug->m_MoveSpeed, -30.0f);
            EXPECT_GE(bug->m_MoveSpeed, -90.0f);
            EXPECT_NEAR(look, 90.0f, 0.01f);
        }
        // Checked on every frame and fatal, so the message names the first frame on which the bug
        // left its place.
        ASSERT_TRUE(Near(body->position(), {0, -0.9f, 0})) << "frame " << frame;
    }
    // Shows that the bug held still because the ray missed, and not because the pivot had stopped
    // turning.
    EXPECT_GT(oto::math::Angle(start, bug->PivotTransform()->rotation()), 1.0f);
    EXPECT_TRUE(states.count(BugMoveStatus::Idle));
    // Idle is one of the states seen, so a second one means that the bug also tried to move.
    EXPECT_GE(states.size(), 2u);
}

TEST_F(GameObstacleHandlerTest, CrawlingBugIsHeardOnlyOnceItsToolAllowsIt) {
    UseResourceCopy({"_Sounds/chongzi.wav"});
    WriteResource("Obstacle_Bug_001.prefab.json", R"({"name": "Obstacle_Bug_001",
        "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Body"}, "SkinPovitTrans": {"ref": "Pivot"}}],
        "children": [{"name": "Pivot"}, {"name": "Body", "children": [{"name": "Look"}]}]})");
    // The sound manager is created before the bugs, so a missing service cannot be the reason for
    // silence.
    world().CreateGameObject("NuvServiceRoot")->AddComponent<NuvFramework::NuvSoundManager>();

    // The silent round proves little alone; the second round, with the same template and length,
    // shows that a sound would have been heard.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "sound allowed" : "sound not yet allowed");
        auto* bug = GameObstacleHandler::Create(ToolType::BugClip, ObstacleType::Bug, nullptr);
        ASSERT_NE(bug, nullptr);
        bug->EnableAudio = allowed;
        bool heardWhileMoving = false;
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            bug->ProcessUpdate();
            // Looked up again on each frame because the bug may have no audio source until it
            // first makes a sound.
            const auto* source = bug->GetComponent<oto::AudioSource>();
            const bool playing = source != nullptr && source->isPlaying();
            if (bug->m_BugStatus != BugMoveStatus::Idle && playing) {
                heardWhileMoving = true;
                EXPECT_TRUE(source->loop);
                EXPECT_EQ(source->clip->name(), "chongzi");
            }
            if (!allowed) {
                // While sound is not allowed the bug must be silent in every state, idle included.
                ASSERT_FALSE(playing) << "frame " << frame;
            }
        }
        // One comparison serves both rounds: nothing heard when not allowed, and at least one
        // moving frame with sound when allowed.
        EXPECT_EQ(heardWhileMoving, allowed);
    }
}

}  // namespace

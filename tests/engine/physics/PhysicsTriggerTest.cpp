// Trigger volumes: enter and exit calls over the physics steps, on both sides of a pair.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace oto::physics_test {
namespace {

std::vector<std::string> g_Events;

std::string TakeEvents() {
    std::string s;
    for (const auto& e : g_Events) s += (s.empty() ? "" : " ") + e;
    g_Events.clear();
    return s;
}

// Logs "<label>+<other>" on enter and "<label>-<other>" on exit.
class Probe : public Component, public TriggerListener {
public:
    std::string label;
    std::function<void(Collider*)> onEnter;

    void OnTriggerEnter(Collider* other) override {
        g_Events.push_back(label + "+" + other->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider* other) override { g_Events.push_back(label + "-" + other->name()); }
};

class PhysicsTriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        g_Events.clear();
        tip = Make<SphereCollider>("Tip", {-3, 0, 0});
        tip->radius = 0.3f;
        tip->isTrigger = true;
        Listen(tip->gameObject(), "tip");
        a = Make<BoxCollider>("A", {0, 0, 0});
        Listen(a->gameObject(), "a");
        b = Make<BoxCollider>("B", {3, 0, 0});
        Listen(b->gameObject(), "b");
    }
    void TearDown() override {
        g_Events.clear();
        PhysicsTest::TearDown();
    }
    static Probe* Listen(GameObject* go, const std::string& label) {
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // One frame of exactly one physics step, with the tip placed first.
    std::string StepAt(const Vector3& tipPosition) {
        tip->transform()->SetPosition(tipPosition);
        world.Step(0.02f);
        return TakeEvents();
    }

    SphereCollider* tip = nullptr;
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
};

TEST_F(PhysicsTriggerTest, EntersAndExitsStepByStepOnBothSides) {
    // A solid collider on the tip's own object never pairs with the tip.
    tip->gameObject()->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    struct Row {
        Vector3 tip;
        const char* events;
    } rows[] = {
        {{-3, 0, 0}, ""},
        {{-0.9f, 0, 0}, ""},  // 0.1 short of A's face
        {{-0.6f, 0, 0}, "tip+A a+Tip"},
        {{0, 0, 0}, ""},
        {{3, 0, 0}, "tip-A a-Tip tip+B b+Tip"},  // exits of a step come before its enters
        {{1.5f, 0, 0}, "tip-B b-Tip"},
        {{1.5f, 0, 0}, ""},
        {{0.7f, 0.7f, 0}, "tip+A a+Tip"},  // near A's edge: the sphere, not its box, decides
    };
    for (const Row& r : rows) EXPECT_EQ(StepAt(r.tip), r.events) << r.tip.x << ", " << r.tip.y;
    EXPECT_EQ(StepAt({0.75f, 0.75f, 0}), "tip-A a-Tip");
}

TEST_F(PhysicsTriggerTest, TwoTriggersPairOnceAndDisabledListenersStillHear) {
    a->isTrigger = true;
    a->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
    EXPECT_EQ(StepAt({5, 5, 5}), "tip-A a-Tip");
    Physics::IgnoreLayerCollision(0, 0);
    EXPECT_EQ(StepAt({0, 0, 0}), "");
}

TEST_F(PhysicsTriggerTest, DestroyedWhileInsideExitsAtTheEndOfItsFrame) {
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
    tip->transform()->SetPosition({0, 0, 0});
    Destroy(a->gameObject());
    EXPECT_EQ(TakeEvents(), "");
    world.Step(0.02f);
    // The dying side does not hear; the tip hears as A goes, in the frame's destroy queue.
    EXPECT_EQ(TakeEvents(), "tip-A");
    EXPECT_EQ(PhysicsWorld::Instance().triggerPairCount(), 0);
    EXPECT_EQ(StepAt({0, 0, 0}), "");
}

TEST_F(PhysicsTriggerTest, DisabledOrDeactivatedWhileInsideExitsAtOnce) {
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
    a->SetEnabled(false);  // only the collider: both sides hear
    EXPECT_EQ(TakeEvents(), "tip-A a-Tip");
    EXPECT_EQ(StepAt({0, 0, 0}), "");
    a->SetEnabled(true);
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
    tip->gameObject()->SetActive(false);  // the inactive tip does not hear
    EXPECT_EQ(TakeEvents(), "a-Tip");
    tip->gameObject()->SetActive(true);
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
}

TEST_F(PhysicsTriggerTest, TheRigidBodysObjectHearsForItsChildColliders) {
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(body, "body");
    body->transform()->SetPosition({0, 5, 0});
    auto* child = Make<BoxCollider>("Child", {0, 5, 0});
    child->transform()->SetParent(body->transform());
    EXPECT_EQ(StepAt({0, 5, 0}), "tip+Child body+Tip");
    EXPECT_EQ(StepAt({0, 0, 0}), "tip-Child body-Tip tip+A a+Tip");
}

TEST_F(PhysicsTriggerTest, AListenerMayDestroyColliderBeingPaired) {
    b->transform()->SetPosition({0.5f, 0, 0});  // A and B both overlap the tip at the origin
    tip->GetComponent<Probe>()->onEnter = [&](Collider* other) {
        if (other == a) World::Current().DestroyImmediate(b->gameObject());
    };
    // B goes before it was announced to anyone, so nobody hears of it.
    EXPECT_EQ(StepAt({0, 0, 0}), "tip+A a+Tip");
    EXPECT_EQ(StepAt({5, 0, 0}), "tip-A a-Tip");
}

TEST_F(PhysicsTriggerTest, TriggersTouchMeshSurfaces) {
    auto* wall = Make<MeshCollider>("Wall", {0, 0, 10});
    wall->sharedMesh = QuadMesh();
    Listen(wall->gameObject(), "wall");
    EXPECT_EQ(StepAt({0, 0, 9.8f}), "tip+Wall wall+Tip");
    EXPECT_EQ(StepAt({0, 0, 10.2f}), "");
    EXPECT_EQ(StepAt({0, 0, 10.4f}), "tip-Wall wall-Tip");
}

// The frame's time feeds whole physics steps: triggers are found only in frames that step.
TEST_F(PhysicsTriggerTest, TriggersWaitForAPhysicsStep) {
    tip->transform()->SetPosition({0, 0, 0});
    world.Step(0.01f);
    EXPECT_EQ(TakeEvents(), "");
    world.Step(0.01f);
    EXPECT_EQ(TakeEvents(), "tip+A a+Tip");
}

}  // namespace
}  // namespace oto::physics_test

/*
 * Checks Transform through real GameObjects in a fresh World for each test: rotations set as Euler
 * angles, up, forward or a look target are read back as world axes and angles. Other tests carry
 * points, directions and scales through a parent and back, or change parents and sibling order and
 * look at the links, names and root list that result. Expected vectors are worked out by hand in a
 * space where forward is +Z, up is +Y and right is +X. Parents are mostly linked with false as
 * SetParent's second argument, so that values set locally are read relative to the parent.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// Compares by the length of the difference vector, so tol bounds the error of all three components
// together, not each on its own. A NaN in either vector fails, because the comparison with tol is
// then false. The default suits unit axes; callers pass 1e-3 for angles in degrees and for large
// coordinates.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    if (glm::length(actual - expected) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The World is a member, so each test gets its own, and GameObject::Create puts objects into it
// without being handed it. Tests that read root indices rely on starting with no roots.
class TransformTest : public testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    World world;
};

// The axes are the child's world axes, after the parent's turn has been applied to it.
struct AxesCase {
    const char* label;
    Vector3 parentEuler;  // the parent's local Euler angles (zero: no turn)
    Vector3 euler;        // the child's local Euler angles
    Vector3 forward, up, right;
};

// Ry * Rx * Rz: Z (roll) first, then X (pitch, +X looks down), then Y (yaw, +Y turns +Z to +X).
// A parent's turn applies after its child's: world = parent * child.
TEST_F(TransformTest, LocalEulerAnglesGiveTheWorldAxesOfThisSpace) {
    // The sine and cosine of 45 degrees, so pitch 45 takes forward from (0, 0, 1) to (0, -h, h).
    const float h = 0.70710678f;
    const std::vector<AxesCase> cases = {
        {"identity", {}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"yaw 90", {}, {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"pitch 90 looks down", {}, {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"pitch 45", {}, {45, 0, 0}, {0, -h, h}, {0, h, h}, {1, 0, 0}},
        {"roll 90", {}, {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {"pitch then yaw", {}, {90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {"roll then yaw", {}, {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        // Parent yaw 90, child pitch 90: parent * child equals the "pitch then yaw" case; the
        // other order (child * parent) would give a forward of (1, 0, 0).
        {"parent yaw, child pitch", {0, 90, 0}, {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {"parent roll, child yaw", {0, 0, 90}, {0, 90, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
    };
    // For "parent roll, child yaw" the child's yaw takes forward from +Z to +X, then the parent's
    // roll takes +X to +Y, which gives (0, 1, 0). Its right goes to -Z by the yaw and stays there,
    // since the roll turns about Z.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        parent->transform()->SetLocalEulerAngles(c.parentEuler);
        // False keeps the child's local values and lets its world rotation follow from the
        // parent's. The angles set on the next line are local, so they are not affected by the
        // order of these calls.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(Near(child->transform()->forward(), c.forward));
        EXPECT_TRUE(Near(child->transform()->up(), c.up));
        EXPECT_TRUE(Near(child->transform()->right(), c.right));
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    // Many angle triples name the same rotation, so what is read need not be what was set, only an
    // equal turn.
    struct Case {
        Vector3 set, read;
    };
    // A pitch beyond 90 comes back folded: 120 reads as pitch 60 with yaw and roll 180, the same
    // rotation. Other values only wrap by whole turns, as 370 to 10 and -30 to 330.
    const std::vector<Case> cases = {
        {{0, -30, 0}, {0, 330, 0}},   {{-90, 0, 0}, {270, 0, 0}},     {{10, 370, -10}, {10, 10, 350}},
        {{0, 720, 0}, {0, 0, 0}},     {{120, 0, 0}, {60, 180, 180}},  {{30, 45, 60}, {30, 45, 60}},
        {{-45, -45, -45}, {315, 315, 315}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set (" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        GameObject* go = GameObject::Create();
        go->transform()->SetLocalEulerAngles(c.set);
        const Vector3 e = go->transform()->eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range is half open. A tiny negative angle such as -1e-7 plus 360 rounds to
            // exactly 360 in float, which the upper check would reject.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // A new object has no parent, so its world and local angles must agree.
        EXPECT_TRUE(Near(e, c.read, 1e-3f));
        EXPECT_TRUE(Near(go->transform()->localEulerAngles(), c.read, 1e-3f));
    }
    // World angles of a child compose with its parent's.
    GameObject* parent = GameObject::Create();
    GameObject* child = GameObject::Create();
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetLocalEulerAngles({30, 0, 0});
    // The parent's yaw is applied after the child's pitch, which is the same order as within one
    // set of angles, so the two simply combine to (30, 90, 0).
    EXPECT_TRUE(Near(child->transform()->eulerAngles(), {30, 90, 0}, 1e-3f));
    child->transform()->SetEulerAngles({0, 45, 0});
    // The local yaw is what remains once the parent's is taken off: 45 - 90 = -45, read back as
    // 315.
    EXPECT_TRUE(Near(child->transform()->localEulerAngles(), {0, 315, 0}, 1e-3f));
}

// Writing up sets the rotation to the shortest turn from world +Y to the new up, whatever the
// rotation was: a yaw before the write is not kept, so the result is a function of the axis.
TEST_F(TransformTest, SetUpTurnsFromWorldUpToTheNewAxis) {
    struct Case {
        const char* label;
        Vector3 startEuler, newUp, forward, right;
    };
    // The yawed case tells the two possible readings apart. A turn from +Y to +Z takes +Z to -Y,
    // so forward is (0, -1, 0); had the yaw of 90 been kept, forward would have stayed at (1, 0,
    // 0).
    const std::vector<Case> cases = {
        {"level, up to +X", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"level, up to -Z", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"yawed, up to +Z", {0, 90, 0}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {"pitched, up to +Y", {30, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"unnormalised input", {0, 0, 0}, {0, 0, 5}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* go = GameObject::Create();
        go->transform()->SetEulerAngles(c.startEuler);
        go->transform()->SetUp(c.newUp);
        // The new up may have any length but zero here, since the expected value is normalised;
        // the input (0, 0, 5) must act as (0, 0, 1).
        EXPECT_TRUE(Near(go->transform()->up(), glm::normalize(c.newUp)));
        EXPECT_TRUE(Near(go->transform()->forward(), c.forward));
        EXPECT_TRUE(Near(go->transform()->right(), c.right));
    }
    // Under a turned parent the value written is the world up.
    GameObject* parent = GameObject::Create();
    GameObject* child = GameObject::Create();
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->SetEulerAngles({0, 90, 0});
    // Taken as a local axis, this would end up as world (1, 0, 0), because the parent's yaw turns
    // +Z to +X. The parent's turn has to be taken out before the local rotation is stored.
    child->transform()->SetUp({0, 0, 1});
    EXPECT_TRUE(Near(child->transform()->up(), {0, 0, 1}));
    EXPECT_TRUE(Near(child->transform()->forward(), {0, -1, 0}));
    // Forward looks along the new axis with world up.
    child->transform()->SetForward({1, 0, 0});
    EXPECT_TRUE(Near(child->transform()->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->transform()->up(), {0, 1, 0}));
}

TEST_F(TransformTest, TransformPointWithScaleAndParentRoundTrips) {
    // Uneven scale, turns on two different axes and an offset are combined so that a wrong order
    // of steps changes the numbers.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    parent->transform()->SetLocalPosition({1, 2, 3});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    child->transform()->SetLocalEulerAngles({0, 0, 90});
    child->transform()->SetLocalScale({1, 3, 1});

    // Scale, then rotate, then move; the child's result goes through its parent.
    EXPECT_TRUE(Near(child->transform()->position(), {1, 2, 1}));
    // Traced: scale gives (0, 3, 0), roll gives (-3, 0, 0), the child's offset gives (-2, 0, 0).
    // The parent doubles that to (-4, 0, 0), its yaw turns it to (0, 0, 4), and its position
    // brings it to (1, 2, 7).
    EXPECT_TRUE(Near(child->transform()->TransformPoint({0, 1, 0}), {1, 2, 7}));
    // A direction is only rotated, so its length is kept; a vector is rotated and scaled, here by
    // 3 * 2 = 6, but not moved.
    EXPECT_TRUE(Near(child->transform()->TransformDirection({0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(child->transform()->TransformVector({0, 1, 0}), {0, 0, 6}));
    EXPECT_TRUE(Near(child->transform()->lossyScale(), {2, 6, 2}));

    const std::vector<Vector3> points = {{0, 0, 0}, {1, -2, 3}, {-5, 0.5f, 7}, {100, 100, -100}};
    for (const Vector3& p : points) {
        // Both orders are checked, as each function must undo the other. This needs every scale on
        // the way up to be non-zero. The wider tolerance leaves room for float error at
        // coordinates of 100.
        EXPECT_TRUE(Near(child->transform()->InverseTransformPoint(child->transform()->TransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(child->transform()->TransformPoint(child->transform()->InverseTransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(
            Near(child->transform()->InverseTransformDirection(child->transform()->TransformDirection(p)), p, 1e-3f));
    }

    // Moving the parent moves the child's cached world values along.
    parent->transform()->SetPosition({0, 0, 0});
    // The parent keeps its yaw and scale, so the child's local (1, 0, 0) becomes (2, 0, 0) and
    // then (0, 0, -2).
    EXPECT_TRUE(Near(child->transform()->position(), {0, 0, -2}));
    child->transform()->SetPosition({4, 4, 4});
    EXPECT_TRUE(Near(child->transform()->position(), {4, 4, 4}));
    // The world position is stored as a local one, here (-2, 2, 2), which the parent must map back
    // to the point that was set.
    EXPECT_TRUE(Near(parent->transform()->TransformPoint(child->transform()->localPosition()), {4, 4, 4}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    GameObject* stays = GameObject::Create("Stays");
    stays->transform()->SetPosition({5, 0, 0});
    stays->transform()->SetEulerAngles({0, 45, 0});
    // True keeps the world values and rewrites the local ones. The offset from the parent is (4,
    // 0, 0); undoing the yaw gives (0, 0, 4) and undoing the scale gives (0, 0, 2).
    stays->transform()->SetParent(parent->transform(), true);
    EXPECT_EQ(stays->transform()->parent(), parent->transform());
    EXPECT_TRUE(Near(stays->transform()->position(), {5, 0, 0}));
    EXPECT_TRUE(Near(stays->transform()->eulerAngles(), {0, 45, 0}, 1e-3f));
    EXPECT_TRUE(Near(stays->transform()->lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(stays->transform()->localPosition(), {0, 0, 2}));
    EXPECT_TRUE(Near(stays->transform()->localEulerAngles(), {0, 315, 0}, 1e-3f));
    EXPECT_TRUE(Near(stays->transform()->localScale(), {0.5f, 0.5f, 0.5f}));

    GameObject* keepsLocal = GameObject::Create("KeepsLocal");
    keepsLocal->transform()->SetPosition({5, 0, 0});
    keepsLocal->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(Near(keepsLocal->transform()->localPosition(), {5, 0, 0}));
    // The untouched local (5, 0, 0) is doubled to (10, 0, 0), turned to (0, 0, -10) and moved by
    // the parent's (1, 0, 0).
    EXPECT_TRUE(Near(keepsLocal->transform()->position(), {1, 0, -10}));

    // Back to the root: world values kept again, and the object is a root once more.
    stays->transform()->SetParent(nullptr, true);
    EXPECT_EQ(stays->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(stays->transform()->position(), {5, 0, 0}));
    EXPECT_TRUE(Near(stays->transform()->localScale(), {1, 1, 1}));
    // Only KeepsLocal is left, so leaving the parent must also take the object off its child list.
    EXPECT_EQ(parent->transform()->childCount(), 1);
    const auto& roots = world.Roots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), stays), roots.end());
    EXPECT_EQ(std::find(roots.begin(), roots.end(), keepsLocal), roots.end());

    // No cycles: a parent cannot become its own descendant's child.
    parent->transform()->SetParent(keepsLocal->transform());
    // The refused call changes neither link: the parent stays a root and its child stays below it.
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_EQ(keepsLocal->transform()->parent(), parent->transform());
}

// Joins the names in sibling order with no separator, so the tests use one-letter names to keep
// the result readable as an order.
std::string ChildNames(const Transform* t) {
    std::string s;
    for (int i = 0; i < t->childCount(); ++i) s += t->GetChild(i)->gameObject()->name();
    return s;
}

TEST_F(TransformTest, SiblingIndicesOrderChildrenAndRoots) {
    GameObject* parent = GameObject::Create("P");
    std::vector<GameObject*> kids;
    for (const char* n : {"A", "B", "C"}) {
        kids.push_back(GameObject::Create(n));
        kids.back()->transform()->SetParent(parent->transform());
    }
    Transform* p = parent->transform();
    EXPECT_EQ(ChildNames(p), "ABC");
    EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 2);
    // Moving one child shifts the others without reordering them: C goes to the front and A and B
    // each move back by one.
    kids[2]->transform()->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), "CAB");
    kids[0]->transform()->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), "CBA");
    kids[1]->transform()->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), "BCA");
    kids[1]->transform()->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(ChildNames(p), "CAB");
    kids[1]->transform()->SetSiblingIndex(-3);  // clamped to the front
    EXPECT_EQ(ChildNames(p), "BCA");
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 2);
    // An index outside the children, one past the end or negative, gives null instead of failing.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);

    // A child that leaves and comes back joins at the end.
    kids[1]->transform()->SetParent(nullptr);
    EXPECT_EQ(ChildNames(p), "CA");
    // B has to be back under P before the root checks below; left as a root, it would stand
    // between P and R1 and make R1's index 2.
    kids[1]->transform()->SetParent(p);
    EXPECT_EQ(ChildNames(p), "CAB");

    // Roots have sibling indices among the scene's roots.
    GameObject* r1 = GameObject::Create("R1");
    EXPECT_EQ(parent->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(r1->transform()->GetSiblingIndex(), 1);
    r1->transform()->SetAsFirstSibling();
    EXPECT_EQ(r1->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(world.Roots().front(), r1);
}

TEST_F(TransformTest, FindWalksAPathOfChildNames) {
    // Builds the chain Body, Arm, Hand, Finger, one child at each level.
    GameObject* body = GameObject::Create("Body");
    GameObject* arm = GameObject::Create("Arm");
    GameObject* hand = GameObject::Create("Hand");
    GameObject* finger = GameObject::Create("Finger");
    arm->transform()->SetParent(body->transform());
    hand->transform()->SetParent(arm->transform());
    finger->transform()->SetParent(hand->transform());
    hand->SetActive(false);  // inactive objects are found too

    EXPECT_EQ(body->transform()->Find("Arm"), arm->transform());
    EXPECT_EQ(body->transform()->Find("Arm/Hand"), hand->transform());
    EXPECT_EQ(body->transform()->Find("Arm/Hand/Finger"), finger->transform());
    EXPECT_EQ(body->transform()->Find("Hand"), nullptr);  // not a direct child
    EXPECT_EQ(body->transform()->Find("Arm/Foot"), nullptr);
    // The whole path must match; a missing last step gives null, not the deepest object reached.
    EXPECT_EQ(body->transform()->Find("Arm/Hand/Finger/Nail"), nullptr);
    // Paths start at the transform that is asked, whose own name is not part of them.
    EXPECT_EQ(arm->transform()->Find("Hand/Finger"), finger->transform());
    EXPECT_EQ(finger->transform()->root(), body->transform());
    // Finger is two levels below Arm, so the test covers any depth of descent, not just direct
    // children.
    EXPECT_TRUE(finger->transform()->IsChildOf(arm->transform()));
    EXPECT_FALSE(arm->transform()->IsChildOf(finger->transform()));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    struct Case {
        Vector3 from, target;
    };
    // None of the targets lies straight above or below, where world up would not settle the roll.
    // The third one asks for a full about-turn.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {0, 5, 5}}, {{1, 2, 3}, {1, 2, -7}}, {{0, 0, 0}, {-3, -4, 0}}};
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create();
        go->transform()->SetPosition(c.from);
        go->transform()->LookAt(c.target);
        const Vector3 dir = glm::normalize(c.target - c.from);
        EXPECT_TRUE(Near(go->transform()->forward(), dir));
        // Up stays in the vertical plane through forward and never points down.
        EXPECT_NEAR(glm::dot(go->transform()->right(), Vector3(0, 1, 0)), 0.0f, 1e-4f);
        // A level right axis alone would also allow an upside-down result, so the sign of up is
        // checked as well.
        EXPECT_GE(go->transform()->up().y, 0.0f);
    }
    // Under a turned, moved parent the target is a world point.
    GameObject* parent = GameObject::Create();
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 30});
    GameObject* child = GameObject::Create();
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 1, 0});
    const Vector3 target{0, 0, 0};
    child->transform()->LookAt(target);
    // Both the parent's turn and its position matter here: the direction starts from the child's
    // world position, and the rotation stored must undo the parent's.
    EXPECT_TRUE(Near(child->transform()->forward(), glm::normalize(target - child->transform()->position())));
    // Looking at its own position changes nothing.
    const Quaternion before = child->transform()->rotation();
    child->transform()->LookAt(child->transform()->position());
    // The direction to its own position has zero length and cannot be normalised, so the old
    // forward must survive.
    EXPECT_TRUE(Near(child->transform()->forward(), before * Vector3(0, 0, 1)));
}

}  // namespace
}  // namespace oto

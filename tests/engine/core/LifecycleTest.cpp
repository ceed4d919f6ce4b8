// The component life cycle and destruction, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// Shared by all recorders and filled in call order, so one string shows how the callbacks of
// several objects interleave. Tests clear it before the part they want to see alone.
std::vector<std::string> g_Log;

std::string Joined() {
    std::string s;
    for (const auto& l : g_Log) s += (s.empty() ? "" : " ") + l;
    return s;
}

// Logs "<label>.<Callback>" for every callback; optional hooks run inside some of them.
class Recorder : public Component {
public:
    std::string label = "R";
    // Each hook runs after its callback is logged, so the log shows the call even when the hook
    // throws. An empty hook is skipped.
    std::function<void(Recorder&)> onEnable, onStart, onUpdate, onDestroy;
    bool throwInUpdate = false;

protected:
    void Awake() override { g_Log.push_back(label + ".Awake"); }
    void OnEnable() override {
        g_Log.push_back(label + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        g_Log.push_back(label + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        g_Log.push_back(label + ".Update");
        // Thrown after logging and before the hook, so onUpdate does not run while throwInUpdate
        // is set.
        if (throwInUpdate) throw std::runtime_error("broken gear");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_Log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_Log.push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        g_Log.push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

Recorder* AddRecorder(GameObject* go, const std::string& label) {
    // The label must be set before Awake, which runs inside the attach.
    auto r = std::make_unique<Recorder>();
    r->label = label;
    // Ownership moves into the object, and the pointer returned is valid only until the component
    // is destroyed. The cast holds because what comes back is the recorder just attached.
    return static_cast<Recorder*>(go->Attach(std::move(r), true));
}

class LifecycleTest : public testing::Test {
protected:
    // Time is static and outlives a test's world, so each test starts it afresh. The log is
    // cleared here as well as in TearDown because the world member is destroyed after TearDown,
    // and anything logged then would reach the next test.
    void SetUp() override {
        Time::Reset();
        g_Log.clear();
    }
    void TearDown() override { g_Log.clear(); }
    // The step is fixed at 1/60 s because the delay tests count frames against it.
    void Step() { world.Step(1.0f / 60); }
    World world;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtAddThenStartOnceBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("Doctor");
    AddRecorder(go, "A");
    // Both callbacks have run inside the attach, before any frame was stepped.
    EXPECT_EQ(Joined(), "A.Awake A.OnEnable");
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "A.Start A.Update A.LateUpdate");
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "A.Update A.LateUpdate");
}

// Every new component's Start runs before any Update of that frame, so a Start may prepare
// what another component's first Update reads.
TEST_F(LifecycleTest, AllStartsOfAFrameRunBeforeItsUpdates) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    AddRecorder(a, "A");
    AddRecorder(b, "B");
    g_Log.clear();
    Step();
    // The frame goes phase by phase, not object by object, and within a phase A comes before B, as
    // they were created.
    EXPECT_EQ(Joined(), "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Child");
    go->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The child's own flag is on, but its parent is off, so attaching does not even run Awake.
    Recorder* r = AddRecorder(go, "A");
    Step();
    EXPECT_EQ(Joined(), "");  // nothing at all while inactive in the hierarchy
    EXPECT_FALSE(r->isActiveAndEnabled());

    parent->SetActive(true);
    // Awake and OnEnable run inside SetActive itself, while Start waits for the next frame.
    EXPECT_EQ(Joined(), "A.Awake A.OnEnable");
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "A.Start A.Update A.LateUpdate");

    // Deactivating through the parent disables the child; reactivating enables it without a
    // second Awake or Start.
    g_Log.clear();
    parent->SetActive(false);
    EXPECT_EQ(Joined(), "A.OnDisable");
    // The child's own flag is untouched by the parent; only the state worked out through the
    // hierarchy changes.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    Step();
    EXPECT_EQ(Joined(), "A.OnDisable");
    parent->SetActive(true);
    Step();
    // The log was not cleared after the deactivation, so its OnDisable still leads. No second
    // Start appears.
    EXPECT_EQ(Joined(), "A.OnDisable A.OnEnable A.Update A.LateUpdate");

    // A child switched off itself stays off when the parent comes back.
    g_Log.clear();
    go->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // The single OnDisable comes from the child's own switch. Turning the parent off and on finds
    // the child already off and calls nothing.
    EXPECT_EQ(Joined(), "A.OnDisable");
}

// activeInHierarchy is kept between changes; every change deep in a hierarchy shows at once.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAtOnce) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    // The chain is A over B over C, with D on its own. A stays off from its switch below to the
    // end and C's own flag is never touched, so C's answer depends only on where it hangs.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy()) << "the grandparent switched off";
    c->transform()->SetParent(d->transform());
    EXPECT_TRUE(c->activeInHierarchy()) << "moved under an active parent";
    d->SetActiveWithoutLifecycle(false);
    EXPECT_FALSE(c->activeInHierarchy()) << "the flag set without the life cycle";
    d->SetActiveWithoutLifecycle(true);
    c->transform()->SetParent(b->transform());
    EXPECT_FALSE(c->activeInHierarchy()) << "back under the switched-off grandparent";
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy()) << "at the root";
}

TEST_F(LifecycleTest, SetEnabledTogglesOnEnableAndOnDisable) {
    GameObject* go = GameObject::Create();
    Recorder* r = AddRecorder(go, "A");
    // Switched off before its first frame, so Start is still owed. It runs in the first frame
    // after the component is enabled again.
    r->SetEnabled(false);
    Step();  // a disabled component neither starts nor updates
    EXPECT_EQ(Joined(), "A.Awake A.OnEnable A.OnDisable");
    g_Log.clear();
    r->SetEnabled(false);  // no change, no callback
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Joined(), "A.OnEnable A.Start A.Update A.LateUpdate");

    // Disabled on an inactive object: no callbacks, and none when the object comes back.
    g_Log.clear();
    go->SetActive(false);
    // Deactivating the object has already called OnDisable, so clearing the flag adds nothing, and
    // the returning object passes over the component.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Joined(), "A.OnDisable");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create();
    Recorder* a = AddRecorder(go, "A");
    bool added = false;
    a->onUpdate = [&](Recorder& self) {
        // The hook runs every frame; the flag keeps it from adding another B in the second one.
        if (added) return;
        added = true;
        AddRecorder(self.gameObject(), "B");
    };
    g_Log.clear();
    Step();
    // B wakes in the middle of A's Update, but gets neither Update nor LateUpdate in this frame
    // because its Start has not run.
    EXPECT_EQ(Joined(), "A.Start A.Update B.Awake B.OnEnable A.LateUpdate");
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("Victim");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(victim->transform());
    Recorder* rv = AddRecorder(victim, "V");
    Recorder* rc = AddRecorder(child, "C");
    GameObject* killer = GameObject::Create("Killer");
    Recorder* k = AddRecorder(killer, "K");
    // Gets the Starts out of the way, so the frame examined below holds only updates and the
    // destruction.
    Step();

    // Handles read null once their object is gone. The raw pointers would dangle, so nothing may
    // be read through them after the destroying frame.
    Handle<GameObject> hv = victim, hc = child;
    Handle<Recorder> hrv = rv, hrc = rc;
    bool stillThere = false;
    k->onUpdate = [&](Recorder&) {
        // The killer updates again in the last frame, when victim no longer points at an object.
        if (!hv) return;
        Destroy(victim);
        // Still reachable for the rest of the frame.
        stillThere = hv != nullptr && hc != nullptr && hrv != nullptr && victim->IsMarkedForDestroy() &&
                     world.Find("Child") == child;
    };
    g_Log.clear();
    Step();
    EXPECT_TRUE(stillThere);
    // The victim and its child still get their LateUpdate. Then OnDisable runs through the whole
    // hierarchy before the first OnDestroy, parent before child both times.
    EXPECT_EQ(Joined(),
              "V.Update C.Update K.Update V.LateUpdate C.LateUpdate K.LateUpdate "
              "V.OnDisable C.OnDisable V.OnDestroy C.OnDestroy");
    EXPECT_TRUE(hv == nullptr);
    EXPECT_TRUE(hc == nullptr);
    EXPECT_TRUE(hrv == nullptr);
    EXPECT_TRUE(hrc == nullptr);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    EXPECT_EQ(world.Find("Child"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1);
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "K.Update K.LateUpdate");
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create();
    Recorder* a = AddRecorder(go, "A");
    Handle<Recorder> h = a;
    Destroy(a);
    EXPECT_TRUE(h != nullptr);
    Step();
    EXPECT_TRUE(h == nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1);
    // Although marked before its first frame, the component still gets that whole frame, Start
    // included, and goes at its end.
    EXPECT_EQ(Joined(), "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.OnDisable A.OnDestroy");

    // Destroying a child leaves its parent and siblings, in order.
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    first->transform()->SetParent(go->transform());
    second->transform()->SetParent(go->transform());
    Destroy(first);
    Step();
    EXPECT_EQ(go->transform()->childCount(), 1);
    EXPECT_EQ(go->transform()->GetChild(0), second->transform());
    // Second moves up from index 1 to 0, leaving no gap where First was.
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(world.ObjectCount(), 2);
}

TEST_F(LifecycleTest, DestroyWithDelayCountsGameTime) {
    GameObject* go = GameObject::Create();
    Handle<GameObject> h = go;
    Destroy(go, 0.5f);
    // Frame n ends at time n/60: the object lives through frame 29 (0.483 s) and goes at the
    // end of frame 30 (0.5 s).
    for (int i = 0; i < 29; ++i) Step();
    EXPECT_TRUE(h != nullptr);
    Step();
    EXPECT_TRUE(h == nullptr);

    // Slower game time stretches the delay.
    GameObject* slow = GameObject::Create();
    Handle<GameObject> hs = slow;
    Time::SetTimeScale(0.5f);
    Destroy(slow, 0.5f);
    // At half speed a step adds 1/120 s of game time. After 59 steps 0.492 s have passed, and the
    // 60th reaches 0.5 s.
    for (int i = 0; i < 59; ++i) Step();
    EXPECT_TRUE(hs != nullptr);
    Step();
    EXPECT_TRUE(hs == nullptr);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMore) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    Recorder* ra = AddRecorder(a, "A");
    AddRecorder(b, "B");
    Recorder* rc = AddRecorder(c, "C");
    Handle<GameObject> hb = b, hc = c;
    GameObject* d = GameObject::Create("D");
    Handle<GameObject> hd = d;
    // The destruction spreads while it is being carried out: A's end marks B and destroys C on the
    // spot, and C's end marks D. The frame must go on until nothing marked is left.
    ra->onDestroy = [&](Recorder&) {
        Destroy(b);                  // deferred: still goes this frame
        world.DestroyImmediate(c);   // at once
    };
    rc->onDestroy = [&](Recorder&) { Destroy(d); };
    Destroy(a);
    g_Log.clear();
    Step();
    EXPECT_TRUE(hb == nullptr);
    EXPECT_TRUE(hc == nullptr);
    EXPECT_TRUE(hd == nullptr);
    EXPECT_EQ(world.ObjectCount(), 0);
    // B was only marked, so its OnDestroy comes after C's, which ran inside A's. D has no recorder
    // and leaves no entry.
    EXPECT_EQ(g_Log.back(), "B.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateInsideUpdateIsSafeForTheRestOfTheFrame) {
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recs;
    for (const char* n : {"A", "B", "C", "D"}) {
        objects.push_back(GameObject::Create(n));
        recs.push_back(AddRecorder(objects.back(), n));
    }
    Step();
    Handle<GameObject> hb = objects[1], hd = objects[3];
    // Runs in C's Update, with B before it and D after it in the order. The handles keep the next
    // frame from destroying the same objects twice.
    recs[2]->onUpdate = [&](Recorder&) {
        if (hb) world.DestroyImmediate(objects[1]);  // already updated this frame
        if (hd) world.DestroyImmediate(objects[3]);  // not yet updated this frame
    };
    g_Log.clear();
    Step();
    // D loses its Update as well as its LateUpdate, and B only its LateUpdate. Their OnDisable and
    // OnDestroy run inside C's Update and do not wait for the end of the frame.
    EXPECT_EQ(Joined(),
              "A.Update B.Update C.Update B.OnDisable B.OnDestroy D.OnDisable D.OnDestroy "
              "A.LateUpdate C.LateUpdate");
    EXPECT_TRUE(hb == nullptr);
    EXPECT_TRUE(hd == nullptr);
    g_Log.clear();
    Step();
    EXPECT_EQ(Joined(), "A.Update C.Update A.LateUpdate C.LateUpdate");

    // Outside a frame the handle reads null at once.
    Handle<GameObject> ha = objects[0];
    world.DestroyImmediate(objects[0]);
    EXPECT_TRUE(ha == nullptr);
}

TEST_F(LifecycleTest, AThrowingComponentIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* go = GameObject::Create("Broken");
    Recorder* bad = AddRecorder(go, "Bad");
    AddRecorder(GameObject::Create("Fine"), "Fine");
    bad->throwInUpdate = true;
    Step();
    Step();
    // Two frames give two messages: a component that throws is not switched off and is called
    // again in the next frame.
    EXPECT_EQ(log.Count("broken gear"), 2);
    EXPECT_TRUE(log.Contains("Update failed on Broken"));
    int fineUpdates = 0;
    for (const auto& l : g_Log) fineUpdates += l == "Fine.Update" ? 1 : 0;
    // Fine updates after Broken, so it would miss its turn if the exception left the loop.
    EXPECT_EQ(fineUpdates, 2);
    EXPECT_EQ(g_Log.back(), "Fine.LateUpdate");
}

TEST_F(LifecycleTest, ThrowingLifecycleCallbacksDoNotEscape) {
    LogCapture log;
    GameObject* go = GameObject::Create("Touchy");
    Recorder* r = AddRecorder(go, "A");
    // The hooks are set after the attach, when Awake and OnEnable have already run. To make
    // OnEnable throw, the component is therefore switched off and on again below.
    r->onStart = [](Recorder&) { throw std::runtime_error("bad start"); };
    r->onDestroy = [](Recorder&) { throw std::runtime_error("bad end"); };
    Step();
    EXPECT_TRUE(log.Contains("bad start"));
    EXPECT_EQ(g_Log.back(), "A.LateUpdate");  // Start failing does not skip Update
    r->onEnable = [](Recorder&) { throw std::runtime_error("bad enable"); };
    r->SetEnabled(false);
    r->SetEnabled(true);
    // The message names the callback, the object and the exception's own text.
    EXPECT_TRUE(log.Contains("OnEnable failed on Touchy: bad enable"));
    Destroy(go);
    Step();
    EXPECT_TRUE(log.Contains("bad end"));
    // An OnDestroy that throws does not keep its object alive.
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(LifecycleTest, GetComponentsInChildrenHonoursInactiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    on->transform()->SetParent(root->transform());
    off->transform()->SetParent(root->transform());
    AddRecorder(root, "R");
    AddRecorder(on, "On");
    AddRecorder(off, "Off");
    off->SetActive(false);
    // The search counts the root's own recorder and leaves out inactive objects unless asked: root
    // and On make 2, and Off is the third.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    // The search upwards starts at the object itself and finds its recorder although the object is
    // inactive.
    EXPECT_EQ(off->GetComponentInParent<Recorder>()->label, "Off");
    EXPECT_EQ(on->GetComponentInChildren<Recorder>()->label, "On");
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 3u);
}

}  // namespace
}  // namespace oto

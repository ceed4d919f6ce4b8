// Scene loading by build index: at the end of the frame, asynchronously a frame later, with
// survivors of scene loads kept and everything else destroyed.
#include "engine/assets/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// The list is a global because the probes are built by scene loading and hold no link to the
// running test. SetUp clears it as well as TearDown, since the world is a fixture member and is
// destroyed only after TearDown; whatever its probes log at that point is dropped before the next
// test.
std::vector<std::string> g_Events;

class SceneProbe : public Component {
public:
    // Filled from the scene data through Fields. A handle compares equal to nullptr once its
    // object is destroyed, which the swap test relies on.
    Handle<GameObject> other;
    // Lets a test run code in the middle of a frame. It may be empty, so Update checks it before
    // the call. Update logs nothing itself, which keeps the expected event lists down to Awake,
    // LateUpdate and OnDestroy.
    std::function<void()> onUpdate;
    void Fields(FieldReader& r) override { r("other", other); }

protected:
    void Awake() override { g_Events.push_back("Awake " + name()); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_Events.push_back("LateUpdate " + name()); }
    void OnDestroy() override { g_Events.push_back("OnDestroy " + name()); }
};

class SceneManagerTest : public testing::Test {
protected:
    // The state set here is static and shared by all tests in the process, so each step has its
    // counterpart in TearDown. The probe type is registered before any load, because building
    // A_Root has to yield a SceneProbe.
    void SetUp() override {
        Time::Reset();
        g_Events.clear();
        ComponentRegistry::Instance().Register<SceneProbe>("TestSceneProbe");
        m_DefaultRoot = Resources::Root();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "resources");
        // The tests use positions in this list as scene indices: 0 and 1 load, 2 is broken and 3
        // has no file. Inserting or reordering entries breaks the numbers used below.
        SceneManager::SetBuildScenes({"Scenes/TestSceneA", "Scenes/TestSceneB", "Scenes/TestSceneBroken",
                                      "Scenes/NoSuchScene"});
        SceneManager::Attach(world);
        // Each load is recorded as "index:name@frame", so one string comparison checks which scene
        // came and when. The pair (this, 0) is the key that TearDown needs to remove the listener.
        SceneManager::sceneLoaded.Add(this, 0, [this](int index, const std::string& name) {
            loaded.push_back(std::to_string(index) + ":" + name + "@" + std::to_string(Time::frameCount()));
        });
    }
    void TearDown() override {
        // The listener captures this, so it must be gone before the fixture is. The world is still
        // alive here, which lets Detach take it by reference.
        SceneManager::sceneLoaded.Remove(this, 0);
        SceneManager::Detach(world);
        SceneManager::SetBuildScenes({});
        Resources::SetRoot(m_DefaultRoot);
        g_Events.clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    bool Has(const char* name) const { return world.Find(name) != nullptr; }
    bool Logged(const std::string& e) const {
        return std::find(g_Events.begin(), g_Events.end(), e) != g_Events.end();
    }

    World world;
    std::vector<std::string> loaded;

private:
    std::filesystem::path m_DefaultRoot;
};

TEST_F(SceneManagerTest, LoadSceneNowBuildsTheScenesObjects) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "TestSceneA");
    // No Step has run, so the frame count is still 0: LoadSceneNow finishes inside the call,
    // listener included.
    EXPECT_EQ(loaded, (std::vector<std::string>{"0:TestSceneA@0"}));
    EXPECT_TRUE(Has("A_Root"));
    EXPECT_TRUE(Has("A_Child"));
    EXPECT_TRUE(Has("A_Hint"));
    EXPECT_TRUE(Has("Glow"));
    EXPECT_EQ(world.Roots().size(), 3u);
    EXPECT_EQ(world.Find("A_Child")->sceneIndex(), 0);
    // A reference from one root of the scene into another.
    auto* probe = world.Find("A_Root")->GetComponent<SceneProbe>();
    EXPECT_TRUE(probe->other == world.Find("A_Deep"));
    EXPECT_TRUE(Logged("Awake A_Root"));
}

TEST_F(SceneManagerTest, LoadSceneSwapsAtTheEndOfTheFrameKeepingSurvivors) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keeperChild = GameObject::Create("KeeperChild");
    keeperChild->transform()->SetParent(keeper->transform());
    DontDestroyOnLoad(keeperChild);  // marks the whole root
    Handle<GameObject> aRoot = world.Find("A_Root");
    Handle<GameObject> aChild = world.Find("A_Child");

    auto* probe = world.Find("A_Root")->GetComponent<SceneProbe>();
    // The request comes from an object of the very scene that is to be replaced. Swapping at once
    // would destroy the probe while its Update is still running.
    probe->onUpdate = [] { SceneManager::LoadScene(1); };
    // Drops the Awake entries of the first load, so that the comparison below covers exactly one
    // frame.
    g_Events.clear();
    Step();
    // The old scene lived to the end of the frame: its LateUpdate ran before its OnDestroy.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"LateUpdate A_Root", "LateUpdate A_Child", "OnDestroy A_Root",
                                                  "OnDestroy A_Child", "Awake B_Root"}));
    EXPECT_TRUE(aRoot == nullptr);
    EXPECT_TRUE(aChild == nullptr);
    EXPECT_FALSE(Has("A_Other"));
    EXPECT_FALSE(Has("A_Hint"));
    EXPECT_TRUE(Has("B_Root"));
    EXPECT_TRUE(Has("Keeper"));
    EXPECT_TRUE(Has("KeeperChild"));
    // The call was made on the child, yet the root carries the marker index in place of a scene
    // index.
    EXPECT_EQ(keeper->sceneIndex(), GameObject::kDontDestroyOnLoad);
    EXPECT_EQ(world.Find("B_Root")->sceneIndex(), 1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "TestSceneB");
    // One Step has run since Time::Reset, so the swap falls in frame 1.
    EXPECT_EQ(loaded.back(), "1:TestSceneB@1");

    // New objects join the active scene and go with it.
    GameObject* later = GameObject::Create("Later");
    EXPECT_EQ(later->sceneIndex(), 1);
    // Called between frames this time; the request still waits for the end of the next Step.
    SceneManager::LoadScene(0);
    Step();
    EXPECT_FALSE(Has("Later"));
    EXPECT_FALSE(Has("B_Root"));
    EXPECT_TRUE(Has("A_Root"));
    EXPECT_TRUE(Has("KeeperChild"));
}

TEST_F(SceneManagerTest, LoadSceneAsyncActivatesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    std::shared_ptr<AsyncOperation> op;
    auto* probe = world.Find("A_Root")->GetComponent<SceneProbe>();
    probe->onUpdate = [&] {
        // The callback runs every frame, so the check on op keeps it to one request.
        if (!op) op = SceneManager::LoadSceneAsync(1);
    };
    Step();  // frame 1: requested
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_TRUE(Has("A_Root"));
    // The probe is still alive here because the swap has not happened yet. After the next Step the
    // pointer must not be used, as its object goes with scene A.
    probe->onUpdate = nullptr;
    Step();  // frame 2: activated at its end
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(Has("A_Root"));
    EXPECT_TRUE(Has("B_Root"));
    EXPECT_EQ(loaded.back(), "1:TestSceneB@2");

    // Held back by allowSceneActivation, it waits at 0.9 until released.
    auto held = SceneManager::LoadSceneAsync(0);
    held->allowSceneActivation = false;
    // Two frames have passed, so these are frames 3 to 5. Without the hold the scene would have
    // been activated within them; the release then takes effect in frame 6, hence "@6" below.
    Step(3);
    EXPECT_FALSE(held->isDone());
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_TRUE(Has("B_Root"));
    held->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(Has("A_Root"));
    EXPECT_EQ(loaded.back(), "0:TestSceneA@6");
}

TEST_F(SceneManagerTest, BadIndexOrBadFileLogsAndChangesNothing) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    const size_t loadsBefore = loaded.size();
    LogCapture log;
    // Valid indices are 0 to 3, so 4 is the first one past the end. These two calls and the async
    // one each log once, which makes three; LoadSceneNow(7) comes after the count and is checked
    // by its result.
    SceneManager::LoadScene(4);
    SceneManager::LoadScene(-1);
    auto op = SceneManager::LoadSceneAsync(99);
    EXPECT_EQ(log.Count("cannot be loaded"), 3);
    EXPECT_FALSE(SceneManager::LoadSceneNow(7));
    Step();
    for (int index : {2, 3}) {  // in the build list, but broken or missing
        // These indices are in range, so the request is accepted and the failure shows only when
        // the load is carried out at the end of the frame. That is why each one gets its own Step
        // before the messages are counted.
        SceneManager::LoadScene(index);
        Step();
    }
    EXPECT_EQ(log.Count("is missing or does not parse"), 2);
    EXPECT_TRUE(Has("A_Root"));
    EXPECT_TRUE(Has("A_Hint"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_EQ(loaded.size(), loadsBefore);
    EXPECT_TRUE(Logged("Awake A_Root"));
    // The old scene must not be torn down before the new file has proved readable, or a failed
    // load would leave the world empty.
    EXPECT_FALSE(Logged("OnDestroy A_Root"));
}

// A world that dies still attached (a fixture that forgot to detach) must not leave the manager
// pointing into it.
TEST_F(SceneManagerTest, AWorldDestroyedWhileAttachedDetachesTheManager) {
    auto other = std::make_unique<World>();
    // This takes the manager away from the fixture's world, so that world has to be attached again
    // after the other one is gone. The load and swap that follow show that the manager works
    // normally afterwards.
    SceneManager::Attach(*other);
    other.reset();
    SceneManager::Attach(world);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    SceneManager::LoadScene(1);
    Step();
    EXPECT_TRUE(Has("B_Root"));
    EXPECT_FALSE(Has("A_Root"));
}

}  // namespace
}  // namespace oto

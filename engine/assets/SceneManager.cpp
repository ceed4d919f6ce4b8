/*
 * Switches the running world between scenes listed by build index. Requests made during a frame
 * are only recorded in one shared state; EndOfFrame, called through a frame hook in the
 * AfterDestroy phase, carries them out, the synchronous one before the asynchronous queue. Both
 * routes, and the immediate load, end in Activate, which clears the old scene's objects, builds
 * the new ones and raises sceneLoaded. A world has to be attached before recorded requests are
 * acted on, and attaching resets everything but the scene list.
 */
#include "engine/assets/SceneManager.h"

#include <fstream>
#include <optional>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

struct SceneState {
    std::vector<std::string> scenes;
    int active = -1;
    std::string activeName;
    std::optional<int> pendingSync;
    std::vector<std::shared_ptr<AsyncOperation>> async;
};

SceneState& State() {
    static SceneState s;
    return s;
}

// Gives null when no file is found and a discarded value when the text does not parse, since
// exceptions are turned off; Activate turns both away. It also runs on worker threads, so it must
// not touch State().
nlohmann::json ReadSceneFile(const std::string& path) {
    auto file = Resources::Find(path, {".scene.json"});
    if (!file) return nlohmann::json();
    std::ifstream in(*file, std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

Event<int, const std::string&> SceneManager::sceneLoaded;

void SceneManager::SetBuildScenes(std::vector<std::string> resourcePaths) { State().scenes = std::move(resourcePaths); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().scenes.size()); }

int SceneManager::activeSceneIndex() { return State().active; }

std::string SceneManager::activeSceneName() { return State().activeName; }

// A world destroyed while still attached detaches the manager, which then never reaches into it.
detail::FrameHook& SceneManager::Hook() {
    static auto* hook = new detail::FrameHook(
        FramePhase::AfterDestroy, [] { EndOfFrame(); }, [] { State().async.clear(); });
    return *hook;
}

void SceneManager::Attach(World& world) {
    auto& s = State();
    // Detaching the old world first waits for its workers before the queue is cleared.
    if (World* old = Hook().world()) Detach(*old);
    Hook().Attach(world);
    s.pendingSync.reset();
    s.async.clear();
    s.active = -1;
    s.activeName.clear();
}

void SceneManager::Detach(World& world) {
    auto& s = State();
    if (Hook().world() != &world) return;
    // The caller may share an operation, so clearing the queue alone need not end its worker; the
    // explicit wait does.
    for (auto& op : s.async) {
        if (op->m_Parsed.valid()) op->m_Parsed.wait();
    }
    s.async.clear();
    Hook().Detach(world);
}

void SceneManager::LoadScene(int buildIndex) {
    auto& s = State();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: there are " +
                        std::to_string(sceneCountInBuildSettings()) + " scenes");
        return;
    }
    // A later call in the same frame overwrites this index, so only the last request is loaded.
    s.pendingSync = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& s = State();
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: there are " +
                        std::to_string(sceneCountInBuildSettings()) + " scenes");
        // An operation that is already done, and never queued, lets code polling isDone() finish
        // after a bad index.
        op->m_Done = true;
        return op;
    }
    op->m_Scene = buildIndex;
    op->m_RequestFrame = Time::frameCount();
    // The worker gets its own copy of the path, so replacing the scene list meanwhile cannot
    // affect it.
    const std::string path = s.scenes[static_cast<size_t>(buildIndex)];
    op->m_Parsed = std::async(std::launch::async, [path] { return ReadSceneFile(path); });
    op->m_Progress = 0.1f;
    s.async.push_back(op);
    return op;
}

bool SceneManager::Activate(int index, const nlohmann::json& doc) {
    auto& s = State();
    const std::string& path = s.scenes[static_cast<size_t>(index)];
    // Checked before anything is unloaded, so a bad file leaves the current scene in place.
    if (doc.is_null() || doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("Scene " + path + " is missing or does not parse; it is not loaded");
        return false;
    }
    World& world = World::Current();
    world.UnloadSceneObjects();
    world.SetActiveScene(index);
    s.active = index;
    // A name of another kind than a string is not the scene's name (value() would throw on it).
    s.activeName = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : path;
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json& objects = doc.contains("objects") ? doc["objects"] : kEmpty;
    BuildObjects(objects, path);
    Debug::Log("Scene loaded: " + s.activeName + " (" + std::to_string(index) + ") at " +
               std::to_string(Time::time()) + " s, frame " + std::to_string(Time::frameCount()));
    sceneLoaded.Invoke(index, s.activeName);
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    auto& s = State();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded");
        return false;
    }
    return Activate(buildIndex, ReadSceneFile(s.scenes[static_cast<size_t>(buildIndex)]));
}

void SceneManager::EndOfFrame() {
    auto& s = State();
    if (s.pendingSync) {
        const int index = *s.pendingSync;
        // Cleared before activation, so that a LoadScene made by a sceneLoaded handler stays
        // pending for the next end of frame.
        s.pendingSync.reset();
        Activate(index, ReadSceneFile(s.scenes[static_cast<size_t>(index)]));
    }
    // Asynchronous loads activate in request order, from the frame after the request.
    while (!s.async.empty()) {
        auto op = s.async.front();
        // A request made in frame 10 stops here in frame 10 (10 <= 10) and can go on in frame 11.
        if (Time::frameCount() <= op->m_RequestFrame) break;
        op->m_Progress = 0.9f;
        // A held operation stays at the front with progress 0.9 and keeps back those queued behind
        // it.
        if (!op->allowSceneActivation) break;
        nlohmann::json doc = op->m_Parsed.get();
        s.async.erase(s.async.begin());
        Activate(op->m_Scene, doc);
        // Set even when activation failed, and only after the sceneLoaded handlers have run.
        op->m_Done = true;
    }
}

}  // namespace oto

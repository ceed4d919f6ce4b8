#pragma once
// The world owns every game object and runs the frame:
//   physics systems, input systems, Update, coroutines (next frame, seconds, conditions),
//   tween systems, LateUpdate, render systems, coroutines waiting for the end of the frame,
//   the destroy queue, then end-of-frame systems (scene loading).
// One World is current at a time (the program's, or a test fixture's).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace oto {

enum class FramePhase { Physics, Input, Tweens, Render, AfterDestroy };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    GameObject* CreateGameObject(std::string name);
    // Destroys at the end of the frame (after `delay` seconds of game time when given).
    void Destroy(Object* object, float delay = 0.0f);
    // Destroys now; for the engine's own bookkeeping and for tear-down.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // Runs one frame of `deltaTime` real seconds.
    void Step(float deltaTime);

    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);

    Coroutine StartCoroutine(Component* owner, Co routine);
    void StopCoroutine(std::uint64_t id);
    void StopCoroutinesOf(const Component* owner);
    [[nodiscard]] int RunningCoroutineCount() const;

    [[nodiscard]] const std::vector<GameObject*>& Roots() const { return m_Roots; }
    [[nodiscard]] int ObjectCount() const { return static_cast<int>(m_Objects.size()); }
    [[nodiscard]] GameObject* Find(std::string_view name) const;  // an active root or descendant by name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : m_Roots) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : m_Roots) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
        return out;
    }

    // Application notifications, sent to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // The scene new objects belong to; set by the scene manager.
    [[nodiscard]] int activeScene() const { return m_ActiveScene; }
    void SetActiveScene(int index) { m_ActiveScene = index; }
    // Destroys now every root object that belongs to a scene (everything but the survivors).
    void UnloadSceneObjects();

    // Used by GameObject.
    void RegisterComponent(Component* c) { m_Components.push_back(c); }
    void RootAdded(GameObject* go);
    void RootRemoved(GameObject* go);
    void MoveRoot(GameObject* go, int index);
    [[nodiscard]] int RootIndex(const GameObject* go) const;

private:
    void RunUpdate();
    void RunLateUpdate();
    void ResumeCoroutines(bool endOfFrame);
    void Resume(CoroutineState* state);
    void RunSystems(FramePhase phase);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CompactComponents();

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> m_Objects;
    std::vector<GameObject*> m_Roots;
    std::vector<Component*> m_Components;  // creation order; null once destroyed
    std::vector<std::unique_ptr<CoroutineState>> m_Coroutines;
    std::uint64_t m_NextCoroutineId = 1;
    struct PendingDestroy {
        Handle<Object> object;
        double at;
    };
    std::vector<PendingDestroy> m_DestroyQueue;
    std::multimap<FramePhase, std::pair<int, std::function<void()>>> m_Systems;
    int m_NextSystemId = 1;
    int m_ActiveScene = 0;
    bool m_TearingDown = false;
};

// The common engine's free functions, on the current world.
inline void Destroy(Object* object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace oto

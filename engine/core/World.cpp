/*
 * Runs the game's frame and manages the lifetime of its objects, components and coroutines. Step
 * calls the phases in a fixed order, and each phase works on lists that the callbacks it runs may
 * change. Destroying a component therefore only nulls its entry in m_Components, and
 * CompactComponents removes the nulls once the frame's loops are over. Destroy puts objects on a
 * queue handled near the end of Step, while DestroyImmediate and scene unloading reach the same
 * tear-down code directly. Coroutines keep their pending wait in a CoroutineState, which SetWait
 * fills in and ResumeCoroutines tests.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"

namespace oto {

using detail::Guarded;

namespace {

// Set by the first World constructed and cleared when that same World is destroyed.
World* g_Current = nullptr;
// True only while Step resumes the end-of-frame coroutines. SetWait copies it, so that a wait set
// in that pass isn't met again in the same pass.
bool g_InEndOfFrame = false;

}  // namespace

namespace detail {

// Records on the root state what the coroutine now waits for. The leaf is the handle that Resume
// continues, so a nested routine picks up where it suspended, not at the outermost frame.
void SetWait(CoroutineState* root, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             std::function<bool()> condition, bool whileCondition) {
    if (root == nullptr) return;
    root->leaf = leaf;
    root->wait = kind;
    root->condition = std::move(condition);
    root->conditionWhile = whileCondition;
    // ResumeCoroutines compares this with the current frame: apart from end-of-frame waits, a wait
    // set in frame 10 is first tested in frame 11.
    root->setFrame = Time::frameCount();
    root->setInEndOfFrame = g_InEndOfFrame;
    // The deadline is absolute: a 2 second wait set at time 5.0 ends at 7.0. The two timed kinds
    // read different clocks, so each must be tested against its own.
    if (kind == WaitKind::Seconds) root->until = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::SecondsRealtime) root->until = Time::realtimeAsDouble() + seconds;
}

}  // namespace detail

World::World() {
    if (g_Current == nullptr) g_Current = this;
}

World::~World() {
    m_TearingDown = true;
    // Sequences first: their frames may hold handles to objects, never the other way round.
    m_Coroutines.clear();
    // A copy, because DestroyNow removes entries from m_Roots while this loop runs.
    const std::vector<GameObject*> roots = m_Roots;
    for (GameObject* root : roots) DestroyNow(root);
    m_Objects.clear();
    if (g_Current == this) g_Current = nullptr;
}

World& World::Current() {
    if (g_Current == nullptr) {
        Debug::LogError("World::Current called with no world; creating one");
        // The constructor installs this world as g_Current, so later calls skip this branch and
        // the error isn't logged each time.
        static World fallback;
        return fallback;
    }
    return *g_Current;
}

World* World::CurrentOrNull() { return g_Current; }

// The new object starts as a root in the active scene. The world keeps ownership, and the returned
// pointer is valid until DestroyNow erases its entry from m_Objects.
GameObject* World::CreateGameObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->m_Scene = m_ActiveScene;
    m_Objects.emplace(go, std::move(owned));
    m_Roots.push_back(go);
    return go;
}

void World::Destroy(Object* object, float delay) {
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) go->m_DestroyPending = true;
    // A handle is stored because the object may be gone before its time comes; the queue then
    // finds null and skips it. A negative delay counts as zero.
    m_DestroyQueue.push_back({Handle<Object>(object), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
    // No compaction here: this may run inside the Update or LateUpdate loop, whose indices must
    // stay valid; the destroyed entries are null until the end of the frame.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // The root is marked because UnloadSceneObjects reads the scene of roots only. Passing a child
    // therefore keeps its whole tree.
    GameObject* root = object->transform()->root()->gameObject();
    root->m_Scene = GameObject::kDontDestroyOnLoad;
}

int World::AddSystem(FramePhase phase, std::function<void()> system) {
    const int id = m_NextSystemId++;
    // A multimap keeps equal keys in insertion order, so the systems of one phase run in the order
    // they were added.
    m_Systems.emplace(phase, std::make_pair(id, std::move(system)));
    return id;
}

void World::RemoveSystem(int id) {
    for (auto it = m_Systems.begin(); it != m_Systems.end(); ++it) {
        if (it->second.first == id) {
            m_Systems.erase(it);
            return;
        }
    }
}

void World::RunSystems(FramePhase phase) {
    // The functions are copied first so that a system may add or remove systems without upsetting
    // the iteration. One removed during the phase still runs this time, and one added waits for
    // the phase's next run.
    std::vector<std::function<void()>> systems;
    auto [begin, end] = m_Systems.equal_range(phase);
    for (auto it = begin; it != end; ++it) systems.push_back(it->second.second);
    for (auto& s : systems) {
        try {
            s();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Engine system failed: ") + e.what());
        }
    }
}

void World::Step(float deltaTime) {
    Time::Advance(deltaTime);
    RunSystems(FramePhase::Physics);
    // Work posted from other threads (platform SDK callbacks) reaches the game here.
    MainLoop::RunPending();
    RunSystems(FramePhase::Input);
    RunUpdate();
    ResumeCoroutines(false);
    RunSystems(FramePhase::Tweens);
    RunLateUpdate();
    RunSystems(FramePhase::Render);
    g_InEndOfFrame = true;
    ResumeCoroutines(true);
    g_InEndOfFrame = false;
    // Must come before compaction, so that the entries it nulls are dropped in the same frame.
    ProcessDestroyQueue();
    CompactComponents();
    RunSystems(FramePhase::AfterDestroy);
}

void World::RunUpdate() {
    // Every new component's Start runs before the frame's first Update, so that a Start may set
    // up what another component's Update reads. Components added from here on wait for the next
    // frame. The list only grows during the frame (destroyed entries turn null), so indices hold.
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Components[i];
        if (c == nullptr || c->m_Started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so Start isn't entered twice. A component that is inactive now
        // keeps the flag false and gets its Start in the first frame that finds it active.
        c->m_Started = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Components[i];
        // The entry is read again because a Start or an earlier Update may have destroyed it. If
        // component 2's Start enables component 0, the first loop has already passed 0, so both
        // its Start and its Update wait for the next frame.
        if (c == nullptr || !c->m_Started || !c->isActiveAndEnabled()) continue;
        Guarded(c, "Update", [&] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Components[i];
        // Components added or enabled during Update haven't had their Start yet and are left out.
        if (c == nullptr || !c->m_Started || !c->isActiveAndEnabled()) continue;
        Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

// Runs the routine up to its first suspension before returning, so the returned id may belong to a
// sequence that has already finished. An invalid routine, or an inactive or destroyed owner, gives
// an empty Coroutine.
Coroutine World::StartCoroutine(Component* owner, Co routine) {
    if (owner == nullptr || !routine.valid()) return {};
    if (!owner->gameObject()->activeInHierarchy() || owner->m_DestroyCalled) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->name() +
                          "' is inactive!");
        return {};
    }
    // The state lives on the heap, so s stays valid when the routine starts others and
    // m_Coroutines reallocates.
    auto state = std::make_unique<CoroutineState>();
    CoroutineState* s = state.get();
    s->id = m_NextCoroutineId++;
    s->ownerId = owner->GetInstanceID();
    s->ownerLife = owner->LifeToken();
    s->top = std::move(routine);
    s->top.handle().promise().root = s;
    s->leaf = s->top.handle();
    m_Coroutines.push_back(std::move(state));
    const Coroutine result{s->id};
    Resume(s);
    return result;
}

void World::Resume(CoroutineState* s) {
    if (s->done || s->stopRequested) return;
    // The old wait is cleared before resuming, because the routine sets its next one while it
    // runs. If it suspends without setting one, the wait stays None and ResumeCoroutines never
    // finds it ready.
    s->wait = WaitKind::None;
    s->condition = nullptr;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    // A stop asked for while the routine was running is carried out here, once its frame is no
    // longer executing.
    if (s->stopRequested || s->done) {
        s->done = true;
        s->top = Co{};  // frees the whole chain of frames
    }
}

// Both stops walk by index: freeing a frame runs its locals' destructors, which may start
// another sequence and grow the list.
void World::StopCoroutine(std::uint64_t id) {
    for (size_t i = 0; i < m_Coroutines.size(); ++i) {
        CoroutineState* s = m_Coroutines[i].get();
        if (s->id != id || s->done) continue;
        if (s->running) {
            // The routine is stopping itself, directly or through something it called. Freeing its
            // frame now would destroy code still in execution, so Resume does it afterwards.
            s->stopRequested = true;
        } else {
            s->done = true;
            s->top = Co{};
        }
    }
}

void World::StopCoroutinesOf(const Component* owner) {
    if (owner == nullptr) return;
    for (size_t i = 0; i < m_Coroutines.size(); ++i) {
        CoroutineState* s = m_Coroutines[i].get();
        if (s->ownerId != owner->GetInstanceID() || s->done) continue;
        if (s->running) {
            s->stopRequested = true;
        } else {
            s->done = true;
            s->top = Co{};
        }
    }
}

int World::RunningCoroutineCount() const {
    // Finished entries stay in the list until the next sweep in ResumeCoroutines, so the list's
    // size would count too many.
    return static_cast<int>(
        std::count_if(m_Coroutines.begin(), m_Coroutines.end(), [](const auto& s) { return !s->done; }));
}

void World::ResumeCoroutines(bool endOfFrame) {
    const long frame = Time::frameCount();
    // Sequences started during this pass are appended past n and aren't visited until a later one.
    const size_t n = m_Coroutines.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineState* s = m_Coroutines[i].get();
        if (s->done || s->running) continue;
        if (s->ownerLife.expired()) {
            s->done = true;
            s->top = Co{};
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            // A wait set during Update in frame 10 is met at the end of frame 10; one set in the
            // end-of-frame pass of frame 10 is met at the end of frame 11.
            ready = s->wait == WaitKind::EndOfFrame && (s->setFrame < frame || !s->setInEndOfFrame);
        } else if (s->setFrame < frame) {
            switch (s->wait) {
                case WaitKind::NextFrame: ready = true; break;
                // The small slack absorbs rounding in the summed times: a deadline of 7.0 is
                // already met at 6.9999995.
                case WaitKind::Seconds: ready = Time::timeAsDouble() + 1e-6 >= s->until; break;
                case WaitKind::SecondsRealtime: ready = Time::realtimeAsDouble() + 1e-6 >= s->until; break;
                case WaitKind::Until: {
                    bool value = false;
                    try {
                        value = s->condition ? s->condition() : true;
                    } catch (const std::exception& e) {
                        Debug::LogError(std::string("Coroutine condition failed: ") + e.what());
                        s->done = true;
                        s->top = Co{};
                        continue;
                    }
                    // One test serves both forms. With conditionWhile false the routine resumes
                    // when the condition is true; with it true, when the condition turns false.
                    ready = value != s->conditionWhile;
                    break;
                }
                case WaitKind::EndOfFrame:
                case WaitKind::None: break;
            }
        }
        if (ready) Resume(s);
    }
    // Erased only after the loop, so its indices hold. A running entry is kept because Resume
    // still uses its state.
    std::erase_if(m_Coroutines, [](const auto& s) { return s->done && !s->running; });
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more objects: keep going until nothing due is left.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<Handle<Object>> due;
        const double now = Time::timeAsDouble();
        std::vector<PendingDestroy> later;
        for (auto& p : m_DestroyQueue) {
            if (p.at <= now + 1e-9) {
                due.push_back(p.object);
            } else {
                later.push_back(p);
            }
        }
        // The queue is replaced before anything is destroyed, so requests made by OnDestroy land
        // in the new list and aren't lost.
        m_DestroyQueue = std::move(later);
        if (due.empty()) return;
        for (auto& h : due) {
            Object* o = h.get();
            // Null when the object was queued twice or went earlier with its parent.
            if (o == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c == nullptr || c->m_DestroyCalled) return;
    GameObject* go = c->gameObject();
    if (c->m_EnableCalled) {
        c->m_EnableCalled = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Set after OnDisable and before the coroutines are stopped: a sequence started in OnDisable
    // is stopped below, and StartCoroutine refuses new ones from OnDestroy.
    c->m_DestroyCalled = true;
    StopCoroutinesOf(c);
    if (c->m_Awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    std::replace(m_Components.begin(), m_Components.end(), c, static_cast<Component*>(nullptr));
    auto& list = go->m_Components;
    // Searched for only now, since the callbacks may have changed the list. Erasing drops the
    // owner's pointer, so c must not be used afterwards.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* go) {
    // The lookup compares addresses without reading the object, so a root already destroyed by
    // another root's OnDestroy is skipped.
    if (go == nullptr || m_Objects.find(go) == m_Objects.end()) return;
    // Disable and destroy the components of the whole subtree, parents first.
    std::vector<GameObject*> subtree;
    go->Walk(true, [&](GameObject* g) {
        subtree.push_back(g);
        return true;
    });
    for (GameObject* g : subtree) g->m_DestroyPending = true;
    // The whole subtree is disabled before the first OnDestroy runs.
    for (GameObject* g : subtree) {
        if (g->activeInHierarchy()) g->RunDisable();
    }
    std::unordered_set<const Component*> dead;
    for (GameObject* g : subtree) {
        // The size is read on each turn, so a component that OnDestroy adds to this same object is
        // visited too.
        for (size_t i = 0; i < g->m_Components.size(); ++i) {
            Component* c = g->m_Components[i].get();
            if (c->m_DestroyCalled) continue;
            c->m_DestroyCalled = true;
            StopCoroutinesOf(c);
            if (c->m_Awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // OnDestroy may have added components or children; collect what is there now.
    subtree.clear();
    go->Walk(true, [&](GameObject* g) {
        subtree.push_back(g);
        return true;
    });
    for (GameObject* g : subtree) {
        for (const auto& c : g->m_Components) dead.insert(c.get());
    }
    // These entries must be nulled before the objects are freed below, or the frame loops would
    // read freed components.
    for (auto& c : m_Components) {
        if (c != nullptr && dead.count(c) != 0) c = nullptr;
    }
    // Takes the object out of its parent's children. World position needn't be kept for an object
    // about to be freed.
    go->transform()->SetParent(nullptr, false);
    RootRemoved(go);
    // Children go before their parents so that no transform points at a freed parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        if (g != go) {
            Transform* t = g->transform();
            if (t->parent() != nullptr) {
                auto& siblings = const_cast<std::vector<Transform*>&>(t->parent()->children());
                siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
            }
        }
        RootRemoved(g);
        m_Objects.erase(g);
    }
}

void World::CompactComponents() { std::erase(m_Components, nullptr); }

GameObject* World::Find(std::string_view name) const {
    for (GameObject* root : m_Roots) {
        GameObject* found = nullptr;
        root->Walk(false, [&](GameObject* g) {
            if (g->name() == name) found = g;
            // Returning false ends the walk, so the first match in root order wins.
            return found == nullptr;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

void World::SendApplicationPause(bool paused) {
    const std::vector<Component*> list = m_Components;
    for (Component* c : list) {
        if (c != nullptr && c->isActiveAndEnabled()) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::SendApplicationFocus(bool focused) {
    const std::vector<Component*> list = m_Components;
    for (Component* c : list) {
        if (c != nullptr && c->isActiveAndEnabled()) Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

void World::SendApplicationQuit() {
    const std::vector<Component*> list = m_Components;
    for (Component* c : list) {
        if (c != nullptr && c->isActiveAndEnabled()) Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

void World::UnloadSceneObjects() {
    const std::vector<GameObject*> roots = m_Roots;
    for (GameObject* root : roots) {
        // Only the root's scene decides; its descendants share its fate whatever their own m_Scene
        // says.
        if (root->m_Scene != GameObject::kDontDestroyOnLoad) DestroyNow(root);
    }
}

void World::RootAdded(GameObject* go) {
    if (RootIndex(go) < 0) m_Roots.push_back(go);
}

void World::RootRemoved(GameObject* go) { std::erase(m_Roots, go); }

// The index refers to the list without the moved object. With roots A, B, C, moving A to 5 leaves
// B, C, clamps the index to 2 and gives B, C, A. An object that isn't a root is ignored.
void World::MoveRoot(GameObject* go, int index) {
    if (RootIndex(go) < 0) return;
    std::erase(m_Roots, go);
    index = std::clamp(index, 0, static_cast<int>(m_Roots.size()));
    m_Roots.insert(m_Roots.begin() + index, go);
}

// Gives -1 for an object that isn't a root, which RootAdded uses to avoid duplicates.
int World::RootIndex(const GameObject* go) const {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), go);
    return it == m_Roots.end() ? -1 : static_cast<int>(it - m_Roots.begin());
}

}  // namespace oto

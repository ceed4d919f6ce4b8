#pragma once
// Scenes by build index. A scene is a resource ("Scenes/StartScene.scene.json") holding
// {"name": ..., "objects": [template nodes]}. Loading a scene destroys every object that does
// not survive scene loads and builds the scene's objects; it happens at the end of the frame.
// The asynchronous load reads and parses the file on a worker thread and activates the scene
// at the end of the frame after the request (waiting for the worker if it is not done), so
// headless runs stay repeatable.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace oto {

class World;
namespace detail {
class FrameHook;
}

class AsyncOperation {
public:
    [[nodiscard]] bool isDone() const { return m_Done; }
    [[nodiscard]] float progress() const { return m_Done ? 1.0f : m_Progress; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int m_Scene = -1;
    long m_RequestFrame = 0;
    bool m_Done = false;
    float m_Progress = 0.0f;
    std::future<nlohmann::json> m_Parsed;
};

class SceneManager {
public:
    // The scene paths in build order; index 0 opens at launch.
    static void SetBuildScenes(std::vector<std::string> resourcePaths);
    [[nodiscard]] static int sceneCountInBuildSettings();

    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    [[nodiscard]] static int activeSceneIndex();
    [[nodiscard]] static std::string activeSceneName();

    // Raised after a scene's objects were built: build index, scene name.
    static Event<int, const std::string&> sceneLoaded;

    // Hooks the manager into a world's frame (done by the program and test fixtures).
    static void Attach(World& world);
    static void Detach(World& world);
    // Loads at once, outside the frame: the program's first scene, and tests.
    static bool LoadSceneNow(int buildIndex);

private:
    static detail::FrameHook& Hook();
    static void EndOfFrame();
    static bool Activate(int index, const nlohmann::json& doc);
};

}  // namespace oto

#pragma once
// The base of the game's tests: every test runs as a fresh launch of the game.
//
// SetUp gives each test
//   - a new oto::World with the scene manager attached and the build scenes
//     {"Scenes/StartScene", "Scenes/GameScene"}, and the game's component classes registered;
//   - game time from zero, and the random generator seeded with kSeed;
//   - an empty in-memory key-value store (PlayerPrefs);
//   - a scratch folder of its own (TempDir()), which is also the application's data folder, so
//     the simulated analytics SDK writes its record there and nowhere else;
//   - the shipped resources as the resource root (UseResourceCopy() switches to a copy);
//   - every process-wide static back at its launch value: both event hubs, the settings asset
//     and its channel override, the game data, the start root's guard, the analytics SDK
//     wrapper, the application flags (not editor, desktop platform, headless, no quit), the
//     cached Android activity, the plug-in manager, the page-opening hook;
//   - a simulated Java runtime with every simulated SDK (simJava()), the current bridge,
//     stepped with the world; the simulated SDKs' settings at their defaults;
//   - a log capture (log()) of everything logged during the test; stderr stays quiet and the
//     captured lines are printed when the test fails.
// Relaunch() ends the "process" and starts the next launch on the same device: the world and
// every static are reset as above, while the key-value store, the data folder and the resource
// root stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/SimJavaRuntime.h"
#include "src/frame/MultiPlatformType.h"

class GameTestFixture : public testing::Test {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr unsigned kSeed = 12345u;

  protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] oto::World& world() { return *m_World; }
    [[nodiscard]] oto::LogCapture& log() { return m_Log; }
    // The simulated Java runtime of this launch, with every simulated SDK registered.
    [[nodiscard]] oto::SimJavaRuntime& simJava() { return *m_Java; }

    void Relaunch();

    // Runs `frames` frames of kFrameTime.
    void Step(int frames = 1);
    // Runs frames until `done` holds after a frame, at most `maxFrames`. Gives the number of
    // frames run, or nothing when the cap was reached first.
    std::optional<int> StepUntil(const std::function<bool()>& done, int maxFrames);

    // Chooses the build's channel for this launch, as --channel does (before the settings are
    // first used, or they are prepared again).
    static void SelectChannel(MultiPlatformType channel);
    // Opens the start scene the way the program does at launch.
    void LaunchStartScene();

    // Build index and frame of every scene loaded since SetUp (or the last Relaunch).
    struct SceneLoad {
        int index;
        long frame;
    };
    [[nodiscard]] const std::vector<SceneLoad>& sceneLoads() const { return m_SceneLoads; }
    // The frame in which the scene with `index` was first loaded, or nothing.
    [[nodiscard]] std::optional<long> FrameOfSceneLoad(int index) const;

    // The test's scratch folder (removed at tear-down).
    [[nodiscard]] const std::filesystem::path& TempDir() const { return m_TempDir; }
    // The event names the simulated analytics SDK recorded in the data folder, in order.
    [[nodiscard]] std::vector<std::string> RecordedEvents() const;
    // Makes a resource root of the test's own under TempDir()/resources: the listed files of the
    // shipped resources (paths with their extensions, "Prefabs/GameStartRoot.prefab.json") are
    // copied in; WriteResource adds or replaces files in it.
    void UseResourceCopy(const std::vector<std::string>& shippedFiles);
    void WriteResource(const std::string& relativePath, const std::string& text);
    [[nodiscard]] static std::filesystem::path ShippedResources();

  private:
    void StartProcess();
    void EndProcess();
    static void ResetProcessStatics();

    std::unique_ptr<oto::World> m_World;
    std::shared_ptr<oto::SimJavaRuntime> m_Java;
    oto::LogCapture m_Log;
    std::filesystem::path m_TempDir;
    std::vector<SceneLoad> m_SceneLoads;
};

/*
 * Gives each fuzz input a game process of its own: a per-process scratch tree with linked
 * resources and a data folder, then a new world, simulated Java runtime and reset statics for each
 * object's lifetime. SetUpOnce has to run first, since the scratch path that the other methods
 * build on is empty until then. An input file is written before the scene or template is loaded,
 * and Step then plays frames.
 */
#include "fuzz/support/FuzzGameProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Haptics.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"
#include "src/analytics/UmengSdk.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/debug/RegisterDebugComponents.h"
#include "src/frame/GameEvents.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/gameplay/RegisterGameplayComponents.h"
#include "src/hud/RegisterHudComponents.h"
#include "src/obstacles/RegisterObstacleComponents.h"
#include "src/platform/GameVibrationTool.h"
#include "src/platform/NuvAndroidActivity.h"
#include "src/platform/NuvPluginManager.h"
#include "src/screens/RegisterScreenComponents.h"
#include "src/tools/RegisterToolComponents.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvTipMessage.h"
#include "src/ui/NuvUiLayer.h"
#include "tests/support/GameProcessReset.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 12345u;

fs::path& Scratch() {
    static fs::path scratch;
    return scratch;
}

fs::path DataFolder() {
    return Scratch() / "data";
}

fs::path InputFolder() {
    return Scratch() / "resources" / "Fuzz";
}

// Symlinks are removed, not followed, so the shipped resources survive. The error code overload
// matters at exit, where a thrown exception would terminate the process.
void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
}

}  // namespace

void FuzzGameProcess::SetUpOnce(const fs::path& pShippedResources) {
    oto::Debug::SetStderrEnabled(false);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps parallel fuzz processes apart; a leftover folder under a reused id is
    // cleared next.
    Scratch() = base / ("oto_game_fuzz_" + std::to_string(getpid()));
    RemoveScratch();
    // Registered after Scratch() has built its static path, so the handler runs before that path
    // is destroyed.
    std::atexit(RemoveScratch);
    // The shipped resources, linked entry by entry, and a folder of the input's own.
    const fs::path root = Scratch() / "resources";
    // Also creates the resources root, which the links below need.
    fs::create_directories(InputFolder());
    for (const auto& entry : fs::directory_iterator(pShippedResources)) {
        // Absolute, because a relative target would be resolved from the link's own folder.
        fs::create_symlink(fs::absolute(entry.path()), root / entry.path().filename());
    }
    oto::Resources::SetRoot(root);
    fs::create_directories(DataFolder());
    oto::Application::ChooseDataFolder(DataFolder().string());
    RegisterGameComponents();
}

void FuzzGameProcess::WriteInput(std::string_view pName, std::string_view pBytes) {
    std::ofstream out(InputFolder() / std::string(pName), std::ios::binary | std::ios::trunc);
    out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
    // Inputs reuse the same file names, so cached content would hide the new bytes.
    oto::Resources::ClearCache();
}

FuzzGameProcess::FuzzGameProcess() {
    std::error_code ignored;
    // Records and kept-aside copies from the previous input would otherwise affect this one.
    fs::remove_all(DataFolder(), ignored);
    fs::create_directories(DataFolder(), ignored);
    oto::PlayerPrefs::Open("");
    ResetProcessStatics();
    m_World = std::make_unique<oto::World>();
    // The input's scene has index 2, the number LoadAsScene passes to LoadSceneNow.
    oto::SceneManager::SetBuildScenes({"Scenes/StartScene", "Scenes/GameScene", "Fuzz/Input"});
    oto::SceneManager::Attach(*m_World);
    m_Java = oto::simsdk::InstallSimulatedRuntime(kSeed);
    m_Java->Attach(*m_World);
}

FuzzGameProcess::~FuzzGameProcess() {
    // Needs the world alive, so it precedes the reset.
    oto::SceneManager::Detach(*m_World);
    if (m_Java) m_Java->Detach();
    m_World.reset();
    oto::JavaBridge::SetCurrent(nullptr);
    m_Java.reset();
    // Runs after the world is gone, so statics touched during its teardown are reset too.
    ResetProcessStatics();
    oto::PlayerPrefs::Close();
}

void FuzzGameProcess::Step(int pFrames) {
    for (int i = 0; i < pFrames; ++i) m_World->Step(kFrameTime);
}

// The game tests' launch: whatever a launch may have left in a static, and the fuzz seed.
void FuzzGameProcess::ResetProcessStatics() {
    ResetGameProcessStatics();
    // Reseeding on every reset lets an input repeat the same random draws.
    oto::Random::InitState(kSeed);
}

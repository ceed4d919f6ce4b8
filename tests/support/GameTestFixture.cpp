/*
 * Runs each test as a simulated launch of the game inside the test process. Setup chooses a
 * scratch folder and the resource root once, then builds a world, the scene manager and a Java
 * bridge on top of freshly reset statics; a relaunch repeats only that second part. Frames advance
 * only when a test steps the world, and a scene listener notes the frame of each load for later
 * queries. Teardown takes the launch apart in reverse, then moves the global paths off the scratch
 * folder before deleting it.
 */
#include "tests/support/GameTestFixture.h"
#include "tests/support/GameProcessReset.h"

#include "src/debug/RegisterDebugComponents.h"
#include "src/gameplay/RegisterGameplayComponents.h"
#include "src/hud/RegisterHudComponents.h"
#include "src/screens/RegisterScreenComponents.h"
#include "src/obstacles/RegisterObstacleComponents.h"
#include "src/tools/RegisterToolComponents.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"
#include "src/analytics/UmengSdk.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "src/platform/GameVibrationTool.h"
#include "src/frame/GameEvents.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/platform/NuvAndroidActivity.h"
#include "src/platform/NuvPluginManager.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvTipMessage.h"
#include "src/ui/NuvUiLayer.h"

namespace {

std::filesystem::path MakeTempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable string,
    // and afterwards it holds the real folder name. On failure the empty path makes the assertion
    // in SetUp stop the test.
    std::string pattern = (std::filesystem::temp_directory_path() / "oto_game_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a scratch folder from " << pattern;
        return {};
    }
    return pattern;
}

}  // namespace

std::filesystem::path GameTestFixture::ShippedResources() {
    return OTO_TEST_RESOURCE_DIR;
}

void GameTestFixture::SetUp() {
    oto::Debug::SetStderrEnabled(false);
    m_TempDir = MakeTempDir();
    ASSERT_FALSE(m_TempDir.empty());
    ASSERT_TRUE(oto::Application::ChooseDataFolder(m_TempDir.string()));
    oto::Resources::SetRoot(ShippedResources());
    oto::PlayerPrefs::Open("");  // memory only
    RegisterGameComponents();
    StartProcess();
}

// GoogleTest calls this even after a fatal failure in SetUp, so each step has to cope with a
// launch that was never started.
void GameTestFixture::TearDown() {
    EndProcess();
    oto::PlayerPrefs::Close();
    // UseResourceCopy may have left the root inside the scratch folder, which is deleted below.
    oto::Resources::SetRoot(ShippedResources());
    oto::Application::ChooseDataFolder(".");
    oto::Debug::SetStderrEnabled(true);
    if (HasFailure()) {
        std::cerr << "--- log of " << testing::UnitTest::GetInstance()->current_test_info()->name() << "\n";
        for (const auto& line : m_Log.Lines()) std::cerr << line << "\n";
    }
    // The error_code overload reports trouble without throwing, so a folder that cannot be removed
    // doesn't fail the test.
    std::error_code ec;
    if (!m_TempDir.empty()) std::filesystem::remove_all(m_TempDir, ec);
}

void GameTestFixture::Relaunch() {
    EndProcess();
    StartProcess();
}

void GameTestFixture::StartProcess() {
    ResetProcessStatics();
    m_SceneLoads.clear();
    m_World = std::make_unique<oto::World>();
    ASSERT_EQ(oto::World::CurrentOrNull(), m_World.get()) << "another world is still current";
    // List position is the build index: 0 is the start scene, which LaunchStartScene loads, and 1
    // is the game scene.
    oto::SceneManager::SetBuildScenes({"Scenes/StartScene", "Scenes/GameScene"});
    oto::SceneManager::Attach(*m_World);
    // The owner and the 0 form the key that EndProcess passes to Remove; change both together,
    // because the lambda captures this fixture.
    oto::SceneManager::sceneLoaded.Add(this, 0, [this](int index, const std::string&) {
        m_SceneLoads.push_back({index, oto::Time::frameCount()});
    });
    // The Android side, simulated as on desktop: every SDK class the game asks for.
    m_Java = oto::simsdk::InstallSimulatedRuntime(kSeed);
    m_Java->Attach(*m_World);
}

void GameTestFixture::EndProcess() {
    // No world means SetUp stopped before StartProcess, so there is nothing to detach.
    if (!m_World) return;
    oto::SceneManager::sceneLoaded.Remove(this, 0);
    oto::SceneManager::Detach(*m_World);
    // The runtime leaves the world's frame before the world goes; the bridge stays current
    // while the objects are destroyed.
    if (m_Java) m_Java->Detach();
    m_World.reset();
    oto::JavaBridge::SetCurrent(nullptr);
    m_Java.reset();
    // Objects' OnDestroy may have touched statics; the next launch starts clean either way.
    ResetProcessStatics();
}

void GameTestFixture::ResetProcessStatics() {
    ResetGameProcessStatics();
    // Seeding follows the reset because the reset leaves the generator alone. Each launch,
    // relaunches included, therefore starts from the same random sequence.
    oto::Random::InitState(kSeed);
}

void GameTestFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_World->Step(kFrameTime);
}

// The condition is tested only after a frame, so one that already holds still costs a frame and
// gives 1. If it first holds after frame 3, a cap of 3 gives 3, while a cap of 2 gives nothing.
std::optional<int> GameTestFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        m_World->Step(kFrameTime);
        if (done()) return i;
    }
    return std::nullopt;
}

void GameTestFixture::SelectChannel(MultiPlatformType channel) {
    ASSERT_TRUE(NuvFramework::GlobalSettingData::SetChannelOverride(ToString(channel)));
}

void GameTestFixture::LaunchStartScene() {
    ASSERT_TRUE(oto::SceneManager::LoadSceneNow(0));
}

std::optional<long> GameTestFixture::FrameOfSceneLoad(int index) const {
    // Loads are stored in the order they happened, so the first match is the earliest: loads of
    // one index at frames 2 and 40 give 2.
    for (const auto& load : m_SceneLoads) {
        if (load.index == index) return load.frame;
    }
    return std::nullopt;
}

void GameTestFixture::UseResourceCopy(const std::vector<std::string>& shippedFiles) {
    const std::filesystem::path root = m_TempDir / "resources";
    std::filesystem::create_directories(root);
    for (const auto& file : shippedFiles) {
        const std::filesystem::path to = root / file;
        std::filesystem::create_directories(to.parent_path());
        std::error_code ec;
        std::filesystem::copy_file(ShippedResources() / file, to,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << "cannot copy the shipped resource " << file << ": " << ec.message();
    }
    // The root switches only after every copy succeeded; a failed copy returns early and leaves
    // the previous root in use. Files from an earlier call stay in the folder.
    oto::Resources::SetRoot(root);
}

void GameTestFixture::WriteResource(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path file = oto::Resources::Root() / relativePath;
    // Checked before anything is written, so a test cannot overwrite the shipped resources.
    ASSERT_EQ(oto::Resources::Root(), m_TempDir / "resources") << "call UseResourceCopy first";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << file;
    // Without this, a resource already loaded from the old text could still be served from the
    // cache.
    oto::Resources::ClearCache();
}

std::vector<std::string> GameTestFixture::RecordedEvents() const {
    std::vector<std::string> events;
    std::ifstream in(TempDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object and is skipped. A missing record file simply gives an empty list.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) events.push_back(j["event"].get<std::string>());
    }
    return events;
}

/*
 * Sets up and drives a headless game for the level benchmarks. OpenBenchGame comes first, then
 * LaunchLevel on a world; EndLevel must run while that world exists, and CloseBenchGame goes last
 * with the folder OpenBenchGame returned. Settings and the current level live in process-wide
 * statics, so one game runs at a time. StepUntil is the waiting loop behind the launch, and
 * DragFinger feeds touches through the event system.
 */
#include "LevelBench.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "src/data/GameData.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvCommButtonView.h"
#include "tests/support/GameProcessReset.h"

bool StepUntil(oto::World& pWorld, const std::function<bool()>& pDone, float pSeconds) {
    // The cast drops a fraction of a step: 30 s is about 1800 steps, and less than one step
    // returns false without stepping.
    for (int i = 0; i < static_cast<int>(pSeconds / kStep); ++i) {
        pWorld.Step(kStep);
        // Tested only after a step, so a condition that already holds still costs one frame.
        if (pDone()) return true;
    }
    return false;
}

std::filesystem::path OpenBenchGame(const std::string& pFolder, const std::function<void()>& pWhileQuiet) {
    // Each level measured is a fresh launch, whatever ran in this process before.
    ResetGameProcessStatics();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / pFolder;
    // Clears what an interrupted run left behind; a folder that does not exist is no error.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    oto::Debug::SetStderrEnabled(false);
    if (pWhileQuiet) pWhileQuiet();
    oto::Application::SetHeadless(true);
    oto::Application::ChooseDataFolder(data.string());
    oto::Resources::SetRoot(OTO_DEFAULT_RESOURCE_DIR);
    oto::PlayerPrefs::Open("");
    oto::Random::InitState(1);
    oto::Screen::SetSize(720, 1280);
    oto::RegisterRenderComponents();
    RegisterGameComponents();
    return data;
}

void CloseBenchGame(const std::filesystem::path& pData) {
    oto::PlayerPrefs::Close();
    oto::Debug::SetStderrEnabled(true);
    std::filesystem::remove_all(pData);
}

bool LaunchLevel(oto::World& pWorld, benchmark::State& pState, int pLevel) {
    oto::SceneManager::SetBuildScenes({"Scenes/StartScene", "Scenes/GameScene"});
    oto::SceneManager::Attach(pWorld);
    oto::RenderSystem::Attach(pWorld);
    GameData::Instance().SetGameCurLevel(pLevel);
    // Index 0 is the start scene in the list given to SetBuildScenes above.
    oto::SceneManager::LoadSceneNow(0);
    auto status = [] {
        // While there is no game manager the status reads None, so the waits below keep stepping
        // instead of dereferencing null.
        return GameManager::Instance() != nullptr ? GameManager::Instance()->curStatus : GameStatus::None;
    };
    if (!StepUntil(pWorld, [&] { return status() == GameStatus::Prepare; }, 30)) {
        pState.SkipWithError("the level was never prepared");
        return false;
    }
    NuvFramework::NuvCommButtonView::ClickByName("StartBtn");
    if (!StepUntil(pWorld, [&] { return status() == GameStatus::Play; }, 20)) {
        pState.SkipWithError("the level never came into play");
    }
    return true;
}

void EndLevel(oto::World& pWorld) {
    // Detached in the reverse of the order LaunchLevel attached them.
    oto::RenderSystem::Detach(pWorld);
    oto::SceneManager::Detach(pWorld);
}

void DragFinger(oto::Vector2& pFinger, const oto::Vector2& pMove, const FingerBox& pBox) {
    pFinger += pMove;
    // The edges count as inside. With the default box, a finger at x 560 moved by 20 reaches 580,
    // past 570: it is lifted there and pressed again at (360, 640), which starts a new stroke.
    if (pFinger.x < pBox.left || pFinger.x > pBox.right || pFinger.y < pBox.bottom || pFinger.y > pBox.top) {
        oto::EventSystem::InjectPointerUp(0, pFinger);
        pFinger = kFingerStart;
        oto::EventSystem::InjectPointerDown(0, pFinger);
    } else {
        oto::EventSystem::InjectPointerMove(0, pFinger);
    }
}

int DoneOf(const GameToolHandler& pTool) {
    int done = 0;
    // An empty obstacle handle counts as not done.
    for (const auto& obstacle : pTool.AllObstacles) done += (obstacle && obstacle->IsCompleted()) ? 1 : 0;
    return done;
}

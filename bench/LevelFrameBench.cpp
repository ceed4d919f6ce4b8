// A headless frame of a level in play: the whole game (persistent root, game scene, HUD, every
// tool and obstacle of the level) stepped at the fixed 1/60 s while one finger rubs over the
// middle of the screen, so the current tool moves and works every frame. The busiest shipped
// level should cost well under 1 ms of CPU a frame in a release build.
//
// OTO_BENCH_LEVEL=N measures another level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "src/data/GameData.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/gameplay/GameManager.h"
#include "src/ui/NuvCommButtonView.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The level with the most objects in play among the shipped tools: the pimple needle on the
// outer ear, then the spoon's lumps and the feather's crumbs in the canal (about 540 objects
// with the HUD; levels 2, 4 and 26 come close).
constexpr int kBusiestLevel = 16;

bool StepUntil(oto::World& pWorld, const std::function<bool()>& pDone, float pSeconds) {
    for (int i = 0; i < static_cast<int>(pSeconds / kStep); ++i) {
        pWorld.Step(kStep);
        if (pDone()) return true;
    }
    return false;
}

void BM_LevelFrameInPlay(benchmark::State& state) {
    const char* env = std::getenv("OTO_BENCH_LEVEL");
    const int level = env != nullptr ? std::atoi(env) : kBusiestLevel;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "oto_level_frame_bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    oto::Debug::SetStderrEnabled(false);
    oto::Application::SetHeadless(true);
    oto::Application::ChooseDataFolder(data.string());
    oto::Resources::SetRoot(OTO_DEFAULT_RESOURCE_DIR);
    oto::PlayerPrefs::Open("");
    oto::Random::InitState(1);
    oto::Screen::SetSize(720, 1280);
    oto::RegisterRenderComponents();
    RegisterGameComponents();
    {
        oto::World world;
        oto::SceneManager::SetBuildScenes({"Scenes/StartScene", "Scenes/GameScene"});
        oto::SceneManager::Attach(world);
        oto::RenderSystem::Attach(world);
        GameData::Instance().SetGameCurLevel(level);
        oto::SceneManager::LoadSceneNow(0);
        auto status = [] { return GameManager::Instance() != nullptr ? GameManager::Instance()->curStatus : GameStatus::None; };
        if (!StepUntil(world, [&] { return status() == GameStatus::Prepare; }, 30)) {
            state.SkipWithError("the level was never prepared");
        } else {
            NuvFramework::NuvCommButtonView::ClickByName("StartBtn");
            if (!StepUntil(world, [&] { return status() == GameStatus::Play; }, 20)) {
                state.SkipWithError("the level never came into play");
            }
        }
        const oto::Vector2 middle{360, 640};
        oto::EventSystem::InjectPointerDown(0, middle);
        world.Step(kStep);
        float angle = 0;
        for (auto _ : state) {
            angle += 0.15f;
            oto::EventSystem::InjectPointerMove(0, middle + oto::Vector2{std::cos(angle), std::sin(angle)} * 60.0f);
            world.Step(kStep);
        }
        state.counters["level"] = level;
        state.counters["objects"] = world.ObjectCount();
        oto::EventSystem::InjectPointerUp(0, middle);
        world.Step(kStep);
        oto::RenderSystem::Detach(world);
        oto::SceneManager::Detach(world);
    }
    oto::PlayerPrefs::Close();
    oto::Debug::SetStderrEnabled(true);
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_LevelFrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(1200);

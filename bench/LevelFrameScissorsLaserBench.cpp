// A headless frame of the busiest level of the scissors and the lasers: level 44, whose outer-ear
// laser burns three target models (the most its bag gives) while the spoon's lumps and the 18 to 25 hairs of the
// scissors already wait in the canal. The finger sweeps the laser's beam across the targets one
// after another, so every measured frame moves the laser and sweeps its box along the beam; once
// the laser is done the finger goes on with the spoon and the scissors. The frames measured must
// include the laser's work: the benchmark fails when the laser burnt nothing.
//
// OTO_BENCH_LASER_LEVEL=N measures another level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "LevelBench.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "src/data/GameData.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"
#include "src/tools/GameToolHandlerLaser.h"
#include "src/ui/NuvCommButtonView.h"

namespace {

constexpr int kLaserLevel = 44;

// The finger brings the current tool over its nearest unfinished obstacle, at the tool's own
// depth (the laser's beam runs down the view), sweeping a little to either side.
oto::Vector2 Sweep(float pPhase) {
    const oto::Vector2 side{12.0f * std::cos(pPhase), 6.0f * std::sin(pPhase * 0.5f)};
    GameManager* gm = GameManager::Instance();
    GameToolHandler* tool = gm != nullptr ? gm->CurrentTool() : nullptr;
    const oto::Camera* cam = gm != nullptr ? gm->m_MainCam.get() : nullptr;
    if (tool == nullptr || cam == nullptr) return side;
    const oto::Vector3 at = tool->transform()->position();
    const oto::Vector3 from = cam->WorldToScreenPoint(at);
    const GameObstacleHandler* best = nullptr;
    float bestDistance = 0;
    oto::Vector2 bestMove{0, 0};
    for (const auto& obstacle : tool->AllObstacles) {
        if (!obstacle || obstacle->IsCompleted()) continue;
        const oto::Vector3 p = obstacle->transform()->position();
        const oto::Vector3 to = cam->WorldToScreenPoint({p.x, p.y, at.z});
        const oto::Vector2 d{to.x - from.x, to.y - from.y};
        const float l = std::sqrt(d.x * d.x + d.y * d.y);
        if (best == nullptr || l < bestDistance) {
            best = obstacle.get();
            bestDistance = l;
            bestMove = d;
        }
    }
    if (best == nullptr) return side;
    oto::Vector2 d = bestMove + side;
    const float l = std::sqrt(d.x * d.x + d.y * d.y);
    if (l > 8.0f) d *= 8.0f / l;
    return d;
}

void BM_ScissorsLaserLevelFrame(benchmark::State& state) {
    const char* env = std::getenv("OTO_BENCH_LASER_LEVEL");
    const int level = env != nullptr ? std::atoi(env) : kLaserLevel;
    const std::filesystem::path data = OpenBenchGame("oto_laser_frame_bench", [] {
        // The laser's bag gives this level its most target models: three.
        GameToolHandlerLaser::RandomCountList = {3};
    });
    {
        oto::World world;
        GameToolHandlerLaser* laser = nullptr;
        if (LaunchLevel(world, state, level)) {
            laser = dynamic_cast<GameToolHandlerLaser*>(GameManager::Instance()->CurrentTool());
            if (laser == nullptr) state.SkipWithError("the level does not start with a laser");
        }
        const oto::Handle<GameToolHandlerLaser> laserHandle(laser);
        oto::Vector2 finger = kFingerStart;
        oto::EventSystem::InjectPointerDown(0, finger);
        world.Step(kStep);
        float phase = 0;
        int laserFrames = 0;
        for (auto _ : state) {
            phase += 0.25f;
            // The laser's beam reaches nearly the whole screen.
            DragFinger(finger, Sweep(phase), {20, 700, 120, 1160});
            if (laserHandle && GameManager::Instance()->CurrentTool() == laserHandle.get()) ++laserFrames;
            world.Step(kStep);
        }
        const int burnt = laserHandle ? DoneOf(*laserHandle) : 0;
        state.counters["level"] = level;
        state.counters["objects"] = world.ObjectCount();
        state.counters["laser_frames"] = laserFrames;
        state.counters["laser_targets"] = laserHandle ? static_cast<double>(laserHandle->AllObstacles.size()) : 0;
        state.counters["laser_burnt"] = burnt;
        if (laserHandle && (laserFrames == 0 || burnt == 0)) state.SkipWithError("the laser burnt nothing");
        oto::EventSystem::InjectPointerUp(0, finger);
        world.Step(kStep);
        EndLevel(world);
    }
    CloseBenchGame(data);
}

}  // namespace

BENCHMARK(BM_ScissorsLaserLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A headless frame of a level in play: the whole game (persistent root, game scene, HUD, every
// tool and obstacle of the level) stepped at the fixed 1/60 s while one finger steers the current
// tool onto its obstacles and rubs there, so the tool moves and works every frame. A busy level
// should cost well under 1 ms of CPU a frame in a release build.
//
// Entries: the busiest foam level (26, which must make foam), the busiest eraser level (35, which
// must erase paint) and the busiest tweezers level (32, which must pull something out). The
// first four tool families (spoon, swab, swelling pads, feathers) are played to the end with the
// autoplayer's own strokes in LevelFrameAutoplayBench. All entries run in one process: each
// level is a fresh launch (OpenBenchGame resets every process-wide static; the one that kept a
// second launch from getting any input was the start root's guard, which left the next game
// without its persistent root and so without an event system).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LevelBench.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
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
#include "src/ui/NuvCommButtonView.h"

namespace {

// The busiest of the spray and foam levels: foam first, then the spoon and the feather in the
// canal; the nozzle's bubble clusters stay on the wall until the wiper rubs them off.
constexpr int kBusiestFoamLevel = 26;
// The busiest level of the paint erasers at work: the canal's wash spray first, on its stains
// with their wounds, beside the swab's smears.
constexpr int kBusiestEraserLevel = 35;

// The dirty pixels of every paint layer of the level's tools, by layer.
std::vector<std::pair<oto::Handle<GameObstacleHandler>, int>> PaintLayers() {
    std::vector<std::pair<oto::Handle<GameObstacleHandler>, int>> out;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return out;
    for (const auto& [key, tools] : gm->AllTools) {
        for (const auto& tool : tools) {
            if (!tool) continue;
            for (const auto& obstacle : tool->AllObstacles) {
                if (obstacle && obstacle->PaintTexture) out.emplace_back(obstacle, obstacle->DirtyPixelCount());
            }
        }
    }
    return out;
}
// The busiest level of the tweezers: the thorn tweezers on the outer ear, then the spoon and the
// crawling bugs in the canal (about 600 objects).
constexpr int kBusiestPickingLevel = 32;

// Whether the current tool has stopped following the finger, and how long the finger has pulled.
struct HoldMemory {
    oto::Vector3 last{0, 0, 0};
    int still = 0;
    int pulled = 0;
};
HoldMemory gHold;

// The finger works as a player's would: it steers the current tool's tip onto the tool's first
// unfinished obstacle and rubs there (the tools follow the finger's movement). A tool that has
// stopped following the finger holds what it took (the tweezers): the finger pulls it down.
oto::Vector2 Steer(float pPhase) {
    const oto::Vector2 rub{20.0f * std::cos(pPhase), 20.0f * std::sin(pPhase)};
    GameManager* gm = GameManager::Instance();
    GameToolHandler* tool = gm != nullptr ? gm->CurrentTool() : nullptr;
    const oto::Camera* cam = gm != nullptr ? gm->m_MainCam.get() : nullptr;
    if (tool == nullptr || cam == nullptr) return rub;
    HoldMemory& m = gHold;
    const oto::Vector3 now = tool->transform()->position();
    m.still = glm::distance(now, m.last) < 1e-4f ? m.still + 1 : 0;
    m.last = now;
    // A pull that does not get the tool moving either (it may be at the edge of its reach) ends
    // after a while, and the finger steers again.
    if (m.still > 10 && ++m.pulled < 40) return {rub.x * 0.2f, -12.0f};
    if (m.pulled >= 40) m = HoldMemory{now, 0, 0};
    const oto::Transform* tip = tool->CurCollider ? tool->CurCollider->transform() : tool->transform();
    for (const auto& obstacle : tool->AllObstacles) {
        if (!obstacle || obstacle->IsCompleted()) continue;
        // Where the tool meets it: its collider (a thorn's stands out of the skin), else itself.
        const oto::Collider* body = obstacle->gameObject()->GetComponentInChildren<oto::Collider>();
        const oto::Vector3 at = body != nullptr ? body->bounds().center : obstacle->transform()->position();
        const oto::Vector3 to = cam->WorldToScreenPoint(at);
        // The canal's erasers work where their nozzle meets the wall, not under the tip.
        oto::Vector3 work = tip->position();
        oto::RaycastHit hit;
        const bool canalEraser = tool->CurTool == ToolType::EraseDirtyIn || tool->CurTool == ToolType::EraseHurtIn;
        if (canalEraser && oto::Physics::Raycast(tip->position(), -tip->up(), hit, 100, 16 | 256)) work = hit.point;
        const oto::Vector3 from = cam->WorldToScreenPoint(work);
        oto::Vector2 d = oto::Vector2{to.x - from.x, to.y - from.y} + rub;
        const float l = std::sqrt(d.x * d.x + d.y * d.y);
        if (l > 15.0f) d *= 15.0f / l;
        return d;
    }
    return rub;
}

void BM_LevelFrameInPlay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path data = OpenBenchGame("oto_level_frame_bench");
    {
        oto::World world;
        LaunchLevel(world, state, level);
        oto::Vector2 finger = kFingerStart;
        oto::EventSystem::InjectPointerDown(0, finger);
        world.Step(kStep);
        float phase = 0;
        const auto layers = PaintLayers();
        gHold = HoldMemory{};
        for (auto _ : state) {
            phase += 0.3f;
            DragFinger(finger, Steer(phase));
            world.Step(kStep);
        }
        state.counters["level"] = level;
        state.counters["objects"] = world.ObjectCount();
        // What the finger got done, to show the frames measured were frames of work.
        int done = 0;
        if (GameManager* gm = GameManager::Instance()) {
            for (const auto& [key, tools] : gm->AllTools) {
                for (const auto& tool : tools) {
                    if (tool) done += DoneOf(*tool);
                }
            }
        }
        state.counters["obstacles_done"] = done;
        int bubbles = 0;
        if (GameManager* gm = GameManager::Instance(); gm != nullptr && gm->ObstaclesParentInEar) {
            for (const auto* obstacle :
                 gm->ObstaclesParentInEar->gameObject()->GetComponentsInChildren<GameObstacleHandler>(true))
                bubbles += obstacle->SelfType == ObstacleType::BubbleDirty ? 1 : 0;
        }
        state.counters["foam_bubbles"] = bubbles;
        if (level == kBusiestFoamLevel && bubbles == 0) {
            const std::string tool = GameManager::Instance() && GameManager::Instance()->CurrentTool()
                                         ? std::string(ToolTypeName(GameManager::Instance()->CurrentTool()->CurTool))
                                         : std::string("none");
            state.SkipWithError(("the foam nozzle made no bubbles (" + std::to_string(done) +
                                 " obstacles done, current tool " + tool + ")")
                                    .c_str());
        }
        // What the erasers took off the paint layers: an eraser level's frames must have painted.
        int erased = 0;
        for (const auto& [layer, before] : layers) {
            if (layer) erased += before - layer->DirtyPixelCount();
        }
        state.counters["paint_erased"] = erased;
        if (level == kBusiestEraserLevel && erased <= 0) state.SkipWithError("the erasers erased nothing");
        // The tweezers' frames count only as frames of gripping and pulling.
        if (level == kBusiestPickingLevel && done == 0) {
            state.SkipWithError("the tweezers pulled nothing out");
        }
        oto::EventSystem::InjectPointerUp(0, finger);
        world.Step(kStep);
        EndLevel(world);
    }
    CloseBenchGame(data);
}

}  // namespace

// The foam entry checks that its foam was made, the eraser entry that paint was erased, the
// tweezers' that something was pulled out.
BENCHMARK(BM_LevelFrameInPlay)->Name("BM_LevelFrameInPlay/foam")->Arg(kBusiestFoamLevel)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelFrameInPlay)->Arg(kBusiestEraserLevel)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelFrameInPlay)->Arg(kBusiestPickingLevel)->Unit(benchmark::kMicrosecond)->Iterations(1200);

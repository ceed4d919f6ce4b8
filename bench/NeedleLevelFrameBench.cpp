// A headless frame of a needle level in play: the whole game stepped at the fixed 1/60 s while
// one finger works the needles as a player does. On the pimple needle's level (16, the busiest
// shipped level) it takes each pimple group and pulls away until it bursts; on the syringe's
// level (33) it touches each pimple and holds the finger down while the syringe injects. Other
// tools of the level are rubbed over their obstacles. Every needle obstacle must get done within
// the frames measured (20 s of game time), so the frames are frames of needle work; each should
// cost well under 1 ms of CPU in a release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "LevelBench.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Physics.h"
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

oto::Vector2 Screen(const oto::Camera& pCam, const oto::Vector3& pWorld) {
    const oto::Vector3 s = pCam.WorldToScreenPoint(pWorld);
    return {s.x, s.y};
}

oto::Vector2 Clamp(oto::Vector2 pMove, float pMax) {
    const float l = std::sqrt(pMove.x * pMove.x + pMove.y * pMove.y);
    return l > pMax ? pMove * (pMax / l) : pMove;
}

// One frame of the finger: down or up, and its move.
struct Touch {
    bool down = true;
    oto::Vector2 move{0, 0};
};

class NeedleFinger {
  public:
    Touch Next(float pPhase) {
        GameManager* gm = GameManager::Instance();
        GameToolHandler* tool = gm != nullptr ? gm->CurrentTool() : nullptr;
        const oto::Camera* cam = gm != nullptr ? gm->m_MainCam.get() : nullptr;
        const oto::Vector2 rub{20.0f * std::cos(pPhase), 20.0f * std::sin(pPhase)};
        if (tool == nullptr || cam == nullptr) return {true, rub};
        GameObstacleHandler* next = nullptr;
        for (const auto& obstacle : tool->AllObstacles) {
            if (obstacle && !obstacle->IsCompleted()) {
                next = obstacle.get();
                break;
            }
        }
        if (next == nullptr) return {true, rub};
        const oto::Transform* tip = tool->CurCollider ? tool->CurCollider->transform() : tool->transform();
        const oto::Vector2 gap = Screen(*cam, next->transform()->position()) - Screen(*cam, tip->position());
        const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
        if (next != m_Worked) {
            m_Worked = next;
            m_Frames = 0;
        }
        if (tool->CurTool == ToolType::NeedlePimple) {
            // On the group (the needle snaps onto its middle): pull away, farther every frame.
            if (distance < 4.0f || (m_Frames > 0 && m_Frames < 200)) {
                ++m_Frames;
                return {true, {-2.0f, -5.0f}};
            }
            m_Frames = 0;
            return {true, Clamp(gap, 15.0f) + oto::Vector2{1, 0}};
        }
        if (tool->CurTool == ToolType::NeedleInEar) {
            // A stab puts the syringe 0.15 off the pimple's middle.
            const float reach = glm::length(tool->transform()->position() - next->transform()->position());
            if (std::abs(reach - 0.15f) < 0.012f || m_Frames > 0) {
                // Stabbed: up while it goes in, then held still until the pimple is gone.
                ++m_Frames;
                if (m_Frames < 60) return {false, {0, 0}};
                return {(m_Frames - 60) % 170 < 150, {0, 0}};
            }
            return {true, Clamp(gap + rub * 0.3f, 12.0f)};
        }
        return {true, Clamp(gap + rub, 15.0f)};
    }

  private:
    const GameObstacleHandler* m_Worked = nullptr;
    int m_Frames = 0;
};

void BM_NeedleLevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path data = OpenBenchGame("oto_needle_level_frame_bench");
    {
        oto::World world;
        LaunchLevel(world, state, level);
        // The needles of the level and their obstacles, to see them done.
        std::vector<oto::Handle<GameObstacleHandler>> needleWork;
        if (GameManager* gm = GameManager::Instance()) {
            for (const auto& [key, tools] : gm->AllTools) {
                for (const auto& tool : tools) {
                    if (!tool ||
                        (tool->CurTool != ToolType::NeedlePimple && tool->CurTool != ToolType::NeedleInEar))
                        continue;
                    needleWork.insert(needleWork.end(), tool->AllObstacles.begin(), tool->AllObstacles.end());
                }
            }
        }
        if (needleWork.empty()) state.SkipWithError("the level has no needle at work");
        oto::Vector2 finger = kFingerStart;
        bool down = true;
        oto::EventSystem::InjectPointerDown(0, finger);
        world.Step(kStep);
        NeedleFinger player;
        // Seen done while the level lasts (a finished level tears its obstacles down).
        std::vector<bool> seenDone(needleWork.size(), false);
        float phase = 0;
        for (auto _ : state) {
            phase += 0.3f;
            const Touch touch = player.Next(phase);
            if (!touch.down) {
                if (down) oto::EventSystem::InjectPointerUp(0, finger);
                down = false;
            } else if (!down) {
                finger = kFingerStart;
                oto::EventSystem::InjectPointerDown(0, finger);
                down = true;
            } else {
                DragFinger(finger, touch.move);
            }
            world.Step(kStep);
            for (std::size_t i = 0; i < needleWork.size(); ++i) {
                if (needleWork[i] && needleWork[i]->IsCompleted()) seenDone[i] = true;
            }
        }
        const int done = static_cast<int>(std::count(seenDone.begin(), seenDone.end(), true));
        state.counters["level"] = level;
        state.counters["objects"] = world.ObjectCount();
        state.counters["needle_obstacles"] = static_cast<double>(needleWork.size());
        state.counters["needle_obstacles_done"] = done;
        if (!needleWork.empty() && done < static_cast<int>(needleWork.size()))
            state.SkipWithError("the finger did not get the needles' obstacles done");
        if (down) oto::EventSystem::InjectPointerUp(0, finger);
        world.Step(kStep);
        EndLevel(world);
    }
    CloseBenchGame(data);
}

}  // namespace

// The pimple needle's busiest level, and the syringe's first level in the canal.
BENCHMARK(BM_NeedleLevelFrame)->Arg(16)->Arg(33)->Unit(benchmark::kMicrosecond)->Iterations(1200);

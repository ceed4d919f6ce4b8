// Headless frames of play driven by the autoplayer's own strokes (bench/LevelBenchAutoplay): the
// whole game (persistent root, game scene, HUD, every tool and obstacle of the level) stepped at
// the fixed 1/60 s from the first frame of play until the level ends, on the busiest level of
// each of the first four tool families. Every obstacle of the level must be done and the level
// must end within 120 s of game time, so every frame measured is a frame of a level being played
// to its end. Reported per frame: the CPU of the game's step (cpu_us_per_frame; the hand's own
// planning is kept apart in hand_us_per_frame), the frames played and the obstacles done.
//
// The levels: for each family, the level with the most objects in the scene once it is in play,
// from OTO_BENCH_SURVEY=1 oto_bench --benchmark_filter=BM_LevelSurvey (which launches every
// shipped level in turn and lists its objects and each family's obstacles; seed 1):
//   spoon          level 44 (910 objects): outer-ear laser, spoon (4 lumps), scissors' hairs;
//   swab           level 61 (904): pimple needle, swab (4 smears), scissors, water spray;
//   swelling pads  level 13 (855): spoon, inner swelling pad, scissors;
//   feathers       level 38 (869): pimple needle, swab, scissors, inner feather (11 crumbs).
// The runners-up are close: 18 (865) for the spoon, 38 (869) for the swab, 15 (792) for the
// pads, 60 (806) for the feathers. The scissors' hairs make most of the difference.
// OTO_BENCH_LEVEL=N adds an entry that plays level N the same way.
// Several entries run in one process: each level is a fresh launch (LevelBench's OpenBenchGame
// resets every process-wide static first).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelBench.h"
#include "LevelBenchAutoplay.h"
#include "engine/core/World.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolHandler.h"

namespace {

// The longest the autoplayer is given for a level, as `otoclinic --autoplay` gives it.
constexpr float kLevelSeconds = 120.0f;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Family {
    const char* name;
    std::vector<ToolType> tools;
};

const std::vector<Family>& Families() {
    static const std::vector<Family> families{
        {"spoon", {ToolType::Spoon}},
        {"swab", {ToolType::Swab}},
        {"swelling", {ToolType::SwellingWipeIn, ToolType::SwellingWipeOut}},
        {"feather", {ToolType::FeatherIn, ToolType::FeatherOut}},
    };
    return families;
}

bool InFamily(const Family& pFamily, ToolType pTool) {
    return std::find(pFamily.tools.begin(), pFamily.tools.end(), pTool) != pFamily.tools.end();
}

// The family's obstacles in the level in play.
int FamilyObstacles(const GameManager& pGm, const Family& pFamily) {
    int n = 0;
    for (const auto& [key, tools] : pGm.AllTools) {
        for (const auto& tool : tools) {
            if (tool && InFamily(pFamily, tool->CurTool)) n += static_cast<int>(tool->AllObstacles.size());
        }
    }
    return n;
}

// pFamily: the index in Families() whose obstacles the level must have, or -1 for any level.
void BM_AutoplayLevelFrame(benchmark::State& state, int pLevel, int pFamily) {
    static const Family kAny{"any", {}};
    const Family& family = pFamily >= 0 ? Families()[static_cast<std::size_t>(pFamily)] : kAny;
    const std::filesystem::path data = OpenBenchGame("oto_autoplay_frame_bench");
    {
        oto::World world;
        GameManager* gm = nullptr;
        if (LaunchLevel(world, state, pLevel)) gm = GameManager::Instance();
        std::vector<oto::Handle<GameObstacleHandler>> obstacles;
        int familyObstacles = 0;
        if (gm != nullptr) {
            obstacles = LevelObstacles(*gm);
            familyObstacles = FamilyObstacles(*gm, family);
        }
        if (gm != nullptr && pFamily >= 0 && familyObstacles == 0)
            state.SkipWithError("the level has no obstacle of the family");
        std::vector<bool> seenDone(obstacles.size(), false);
        BenchAutoplayHand hand;
        long frames = 0;
        double stepCpu = 0;
        double handCpu = 0;
        bool ended = false;
        for (auto _ : state) {
            if (gm == nullptr) break;
            const long cap = static_cast<long>(kLevelSeconds / kStep);
            while (frames < cap) {
                const double t0 = ThreadCpuSeconds();
                hand.Play(*gm, kStep);
                const double t1 = ThreadCpuSeconds();
                world.Step(kStep);
                const double t2 = ThreadCpuSeconds();
                handCpu += t1 - t0;
                stepCpu += t2 - t1;
                ++frames;
                for (std::size_t i = 0; i < obstacles.size(); ++i) {
                    if (!seenDone[i] && obstacles[i] && obstacles[i]->IsCompleted()) seenDone[i] = true;
                }
                if (gm->curStatus == GameStatus::End) {
                    ended = true;
                    break;
                }
            }
        }
        const int done = static_cast<int>(std::count(seenDone.begin(), seenDone.end(), true));
        state.counters["level"] = pLevel;
        state.counters["objects"] = world.ObjectCount();
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["strokes"] = hand.strokes();
        state.counters["obstacles"] = static_cast<double>(obstacles.size());
        state.counters["obstacles_done"] = done;
        state.counters["family_obstacles"] = familyObstacles;
        if (frames > 0) {
            state.counters["cpu_us_per_frame"] = stepCpu * 1e6 / static_cast<double>(frames);
            state.counters["hand_us_per_frame"] = handCpu * 1e6 / static_cast<double>(frames);
        }
        state.SetItemsProcessed(frames);
        if (gm != nullptr && !ended) {
            state.SkipWithError(("the level did not end within " + std::to_string(static_cast<int>(kLevelSeconds)) +
                                 " s (" + std::to_string(done) + " of " + std::to_string(obstacles.size()) +
                                 " obstacles done)")
                                    .c_str());
        } else if (gm != nullptr && done < static_cast<int>(obstacles.size())) {
            state.SkipWithError(("the level ended with " + std::to_string(obstacles.size() - done) +
                                 " obstacles not done")
                                    .c_str());
        }
        hand.Lift();
        world.Step(kStep);
        EndLevel(world);
    }
    CloseBenchGame(data);
}

// Every shipped level launched in turn into play: the objects in the scene and each family's
// obstacles, to pick the busiest level of a family. Registered only with OTO_BENCH_SURVEY set.
void BM_LevelSurvey(benchmark::State& state) {
    for (auto _ : state) {
        std::printf("level objects");
        for (const Family& f : Families()) std::printf(" %s", f.name);
        std::printf("\n");
        for (int level = 1; level <= 64; ++level) {
            const std::filesystem::path data = OpenBenchGame("oto_level_survey_bench");
            {
                oto::World world;
                if (LaunchLevel(world, state, level) && GameManager::Instance() != nullptr) {
                    std::printf("%5d %7d", level, world.ObjectCount());
                    for (const Family& f : Families()) std::printf(" %d", FamilyObstacles(*GameManager::Instance(), f));
                    std::printf("\n");
                }
                EndLevel(world);
            }
            CloseBenchGame(data);
        }
    }
}

struct Registration {
    Registration() {
        struct Entry {
            int family;
            int level;
        };
        for (const Entry& e : {Entry{0, 44}, Entry{1, 61}, Entry{2, 13}, Entry{3, 38}}) {
            const std::string name =
                std::string("BM_AutoplayLevelFrame/") + Families()[static_cast<std::size_t>(e.family)].name + "/" +
                std::to_string(e.level);
            benchmark::RegisterBenchmark(name.c_str(), BM_AutoplayLevelFrame, e.level, e.family)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        // Any other level, played the same way.
        if (const char* level = std::getenv("OTO_BENCH_LEVEL")) {
            const int n = std::atoi(level);
            benchmark::RegisterBenchmark(("BM_AutoplayLevelFrame/level/" + std::to_string(n)).c_str(),
                                         BM_AutoplayLevelFrame, n, -1)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        if (std::getenv("OTO_BENCH_SURVEY") != nullptr)
            benchmark::RegisterBenchmark("BM_LevelSurvey", BM_LevelSurvey)->Iterations(1);
    }
};
const Registration gRegistration;

}  // namespace

#pragma once
// The harness the level-frame benchmarks share: a headless game process on its own emptied data
// folder, a level launched from the start scene into play, the fixed 1/60 s step, and a finger
// dragged inside a box on the 720x1280 screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math3D.h"

class GameToolHandler;

inline constexpr float kStep = 1.0f / 60.0f;

// Steps the world at kStep until pDone, for at most pSeconds of game time.
bool StepUntil(oto::World& pWorld, const std::function<bool()>& pDone, float pSeconds);

// The headless game, as a fresh launch (every process-wide static back at its launch value, see
// tests/support/GameProcessReset.h): an emptied data folder pFolder under the temporary directory, the stderr log
// off (pWhileQuiet runs right after that), the shipped resources, prefs, random seed 1, a
// 720x1280 screen and every component registered. Returns the data folder.
std::filesystem::path OpenBenchGame(const std::string& pFolder, const std::function<void()>& pWhileQuiet = {});
// Closes the prefs, turns the stderr log back on and removes the data folder.
void CloseBenchGame(const std::filesystem::path& pData);

// Attaches the scene manager and the renderer to pWorld and launches pLevel from the start scene:
// once prepared, the start button is tapped and the level must come into play. A step that does
// not happen is reported on pState. Returns whether the level was prepared (and started).
bool LaunchLevel(oto::World& pWorld, benchmark::State& pState, int pLevel);
// Detaches the renderer and the scene manager from pWorld.
void EndLevel(oto::World& pWorld);

// The middle of the screen, where the finger goes down.
inline constexpr oto::Vector2 kFingerStart{360, 640};
// The box the finger stays in: one that leaves it is lifted and put down again in the middle.
struct FingerBox {
    float left = 150;
    float right = 570;
    float bottom = 250;
    float top = 1030;
};
// Moves the finger by pMove (pointer 0, already down), keeping it in pBox.
void DragFinger(oto::Vector2& pFinger, const oto::Vector2& pMove, const FingerBox& pBox = {});

// How many of the tool's obstacles are done.
int DoneOf(const GameToolHandler& pTool);

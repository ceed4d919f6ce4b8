#pragma once
// How the autoplayer works the paint erasers: it passes the spray, the ointment or the pack over
// the layer row by row, as a person wipes a surface, and goes over it again until the layer
// gives way. For the canal sprays the working point is where the spray meets the wall.
#include <memory>

#include "AutoplayStrategy.h"

namespace oto {
class Camera;
}
class GameToolHandler;

// The sweeping strategy for a paint eraser; null for any other tool.
[[nodiscard]] std::unique_ptr<AutoplayStrategy> MakePaintSweepStrategy(ToolType pTool);
// Where an in-ear eraser works: the wall point its nozzle points at (what a player sees the
// spray land on). False for other tools or when nothing is below the nozzle.
[[nodiscard]] bool EraserWorkPoint(const GameToolHandler& pTool, oto::Vector3& pPoint);

#pragma once
// Reads the sight of the current tool from the game: the tool's working point and each
// unfinished obstacle, projected through the main camera.
#include "AutoplaySight.h"

namespace oto {
class Camera;
}
class GameToolHandler;

[[nodiscard]] AutoplaySight LookAtTool(GameToolHandler* pTool, const oto::Camera* pCamera);

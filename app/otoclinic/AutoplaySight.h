#pragma once
// What the autoplayer sees of the current tool on one frame: where the tool's working point and
// its unfinished obstacles are on the screen. Read from the game by AutoplayEyes; the strategies
// decide from this alone, so they never touch tool code.
#include <functional>
#include <vector>

#include "engine/math/Math3D.h"
#include "src/tools/ToolType.h"

struct AutoplayTarget {
    int index = 0;  // place in the tool's obstacle list
    oto::Vector3 world{0, 0, 0};   // the middle of what a tool meets
    oto::Vector3 origin{0, 0, 0};  // the obstacle object's own position, which tools move
    oto::Vector2 screen{0, 0};
    float screenRadius = 0;  // rough size on the screen, pixels
};

struct AutoplaySight {
    bool toolShown = false;
    ToolType tool = ToolType::Null;
    oto::Vector3 toolWorld{0, 0, 0};
    oto::Vector3 toolUp{0, 1, 0};
    // The point that has to go over an obstacle: the tip's trigger, or the tool itself.
    oto::Vector2 aimScreen{0, 0};
    std::vector<AutoplayTarget> unfinished;
    int total = 0;
    int finished = 0;
    oto::Vector2 screenSize{720, 1280};
    // World point to screen pixels through the main camera.
    std::function<oto::Vector2(const oto::Vector3&)> project;
};

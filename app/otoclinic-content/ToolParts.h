#pragma once
// The parts every tool's template and skins share: the template itself (handler, skin parent,
// trigger at the working end), the triggers, the lamp pair and the undoing of a tool's turn.
#include <string>

#include "ContentOut.h"
#include "Shapes.h"
#include "engine/math/Math3D.h"

namespace content {

// What the ear's own lights reach: the ear models, the swab head, obstacles and laser targets.
constexpr int kEarThings = (1 << 4) | (1 << 5) | (1 << 8) | (1 << 11) | (1 << 12);

// A capsule trigger along the tool's Z.
Json CapsuleTrigger(const oto::Vector3& centre, float radius, float height);
// A sphere trigger at the collider's own place.
Json SphereTrigger(float radius);

// The tool's template "Tool_{tool}_001": the handler with its skin parent ("PrefabRoot", the
// model a needle pushes in while it squeezes) and the trigger on "CurCollider" at the working end.
Node ToolTemplate(const std::string& tool, const std::string& handler, const Json& trigger,
                  const oto::Vector3& tipAt = {0, 0, 0}, const oto::Vector3& tipEuler = {0, 0, 0},
                  const oto::Vector3& skinAt = {0, 0, 0});

// Two small lamps on the tool: a dark level keeps one of them, alternating from tool to tool.
void AddLamps(Node& skin, const oto::Vector3& a, const oto::Vector3& b, const Json& range = 4);

// The outer-ear tools keep the turn they fly in with; their skins are drawn in world axes
// under a node turned by this.
oto::Vector3 Undo(const oto::Vector3& toolEuler);
oto::Vector3 Undo(const oto::Vector3& toolEuler, const oto::Quaternion& world);

}  // namespace content

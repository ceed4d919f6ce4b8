#pragma once
// The parts every obstacle's template shares: its handler and the sphere the tools meet.
#include <string>

#include "ContentOut.h"

namespace content {

// The obstacle's handler of kind `type`, whose moving part is the child "RootTrans".
Json ObstacleHandler(const std::string& type);
// A solid sphere collider (what the tools' triggers meet).
Json SphereCollider(const oto::Vector3& centre, float radius);

}  // namespace content

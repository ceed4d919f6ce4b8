/*
 * Returns component JSON for callers to add to their nodes.
 */
#include "ObstacleParts.h"

namespace content {

Json ObstacleHandler(const std::string& type) {
    // This only names the child; callers create the RootTrans node themselves.
    return {{"type", "GameObstacleHandler"}, {"SelfType", type}, {"RootTrans", {{"ref", "RootTrans"}}}};
}

Json SphereCollider(const oto::Vector3& centre, float radius) {
    return {{"type", "SphereCollider"}, {"center", Vec(centre)}, {"radius", Num(radius)}};
}

}  // namespace content

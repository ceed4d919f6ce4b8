#include "AutoplayEyes.h"

#include "AutoplayErasers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"

namespace {

// An obstacle's middle and size: its colliders where it has any (that is what a tool's tip
// meets), else its visible root.
oto::Bounds ObstacleBounds(GameObstacleHandler& pObstacle) {
    oto::Bounds b;
    bool any = false;
    for (oto::Collider* c : pObstacle.gameObject()->GetComponentsInChildren<oto::Collider>()) {
        if (!c->enabled()) continue;
        // The first box is assigned, not merged, so the default box never becomes part of the
        // result.
        if (!any) {
            b = c->bounds();
            any = true;
        } else {
            b.Encapsulate(c->bounds());
        }
    }
    if (!any) {
        oto::Transform* root = pObstacle.RootTransform();
        b.center = root != nullptr ? root->position() : pObstacle.transform()->position();
    }
    return b;
}

}  // namespace

AutoplaySight LookAtTool(GameToolHandler* pTool, const oto::Camera* pCamera) {
    AutoplaySight sight;
    sight.screenSize = {static_cast<float>(oto::Screen::width()), static_cast<float>(oto::Screen::height())};
    if (pTool == nullptr || pCamera == nullptr || !pTool->gameObject()->activeInHierarchy()) return sight;
    sight.project = [pCamera](const oto::Vector3& w) {
        const oto::Vector3 s = pCamera->WorldToScreenPoint(w);
        return oto::Vector2{s.x, s.y};
    };
    sight.tool = pTool->CurTool;
    sight.toolShown = true;
    sight.toolWorld = pTool->transform()->position();
    sight.toolUp = pTool->transform()->up();
    // The outer-ear swelling pad works where the finger's ray meets the swelling, which is under
    // the pad itself, and the thorn tweezers take the thorn under their own point; every other
    // tool works with the trigger on its tip.
    GameToolCollider* tip = pTool->CurCollider.get();
    const bool byTip = tip != nullptr && pTool->CurTool != ToolType::SwellingWipeOut &&
                       pTool->CurTool != ToolType::ClipThron;
    oto::Vector3 aim = sight.toolWorld;
    if (byTip) {
        const oto::Collider* volume = tip->GetComponent<oto::Collider>();
        aim = volume != nullptr ? volume->bounds().center : tip->transform()->position();
    }
    (void)EraserWorkPoint(*pTool, aim);  // the canal sprays work where they meet the wall
    sight.aimScreen = sight.project(aim);
    for (std::size_t i = 0; i < pTool->AllObstacles.size(); ++i) {
        GameObstacleHandler* obstacle = pTool->AllObstacles[i].get();
        if (obstacle == nullptr) continue;
        ++sight.total;
        if (obstacle->IsCompleted()) {
            ++sight.finished;
            continue;
        }
        const oto::Bounds b = ObstacleBounds(*obstacle);
        const oto::Vector3 s = pCamera->WorldToScreenPoint(b.center);
        if (s.z <= 0) continue;  // behind the camera
        AutoplayTarget t;
        t.index = static_cast<int>(i);
        t.world = b.center;
        t.origin = obstacle->transform()->position();
        t.screen = {s.x, s.y};
        const float extent = std::max({b.extents.x, b.extents.y, b.extents.z});
        const oto::Vector3 edge = pCamera->WorldToScreenPoint(b.center + pCamera->transform()->right() * extent);
        t.screenRadius = std::abs(edge.x - s.x);
        sight.unfinished.push_back(t);
    }
    return sight;
}

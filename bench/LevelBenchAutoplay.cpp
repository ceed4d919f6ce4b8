/*
 * Turns the autoplayer's decisions into touches for a benchmark, one call to Play per frame. Play
 * follows the game manager's current tool, passes what is seen of it to that tool's strategy, and
 * has the finger carry out the resulting plan, with a raycast test deciding where a press may
 * land. The tool and its strategy are kept between frames.
 */
#include "LevelBenchAutoplay.h"

#include "app/otoclinic/AutoplayEyes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "src/gameplay/GameManager.h"
#include "src/gameplay/GameOperationControl.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolHandler.h"

namespace {

// A press at the point lands on the game's touch surface (not on a button or a hint), as the
// autoplayer checks before it puts its finger down.
bool OnTouchSurface(const oto::Vector2& pPoint, const GameOperationControl* pSurface) {
    oto::EventSystem* es = oto::EventSystem::current();
    if (es == nullptr || pSurface == nullptr) return false;
    const oto::RaycastResult top = es->RaycastTop(pPoint);
    if (!top.isValid()) return false;
    // The topmost hit may be a child of the touch surface, so its ancestors are searched too.
    for (oto::Transform* t = top.gameObject->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == pSurface->gameObject()) return true;
    }
    return false;
}

}  // namespace

void BenchAutoplayHand::Play(GameManager& pGm, float pDeltaTime) {
    GameToolHandler* tool = pGm.CurrentTool();
    if (tool == nullptr) {
        m_Finger.Lift();
        return;
    }
    // A strategy is kept for as long as its tool stays current. The finger is lifted first so that
    // a stroke begun with the old tool does not run on into the new one.
    if (m_Tool.get() != tool) {
        m_Finger.Lift();
        m_Tool = tool;
        m_Strategy = AutoplayStrategy::For(tool->CurTool);
    }
    // The tool-finished effect and the moves between tools take no touches.
    if (pGm.ProcessToolEffect || !pGm.enableOperation()) {
        // Returning here also leaves the strategy unasked, so its time does not advance during
        // these frames.
        m_Finger.Lift();
        return;
    }
    const AutoplaySight sight = LookAtTool(tool, pGm.m_MainCam.get());
    const FingerPlan plan = m_Strategy->Next(sight, pDeltaTime);
    const GameOperationControl* surface = pGm.operationControl.get();
    const auto onSurface = [surface](const oto::Vector2& p) { return OnTouchSurface(p, surface); };
    if (m_Finger.Follow(plan, sight.screenSize, onSurface)) ++m_Strokes;
}

std::vector<oto::Handle<GameObstacleHandler>> LevelObstacles(const GameManager& pGm) {
    std::vector<oto::Handle<GameObstacleHandler>> out;
    for (const auto& [key, tools] : pGm.AllTools) {
        for (const auto& tool : tools) {
            // Empty tool handles are skipped, but obstacle handles are copied unchecked, so
            // callers test each one before use.
            if (tool) out.insert(out.end(), tool->AllObstacles.begin(), tool->AllObstacles.end());
        }
    }
    return out;
}

#include "AutoplayPicking.h"

#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>

namespace {

// The tweezers take hold of what their tips touch; then the player pulls down until it comes
// away. The autoplayer brings the tips onto the nearest unfinished obstacle, sees the tweezers
// sitting on it (they jump onto its grip), and pulls down frame after frame until it is gone.
// Bugs count as done as soon as they are caught, but the tweezers still have to come out of the
// canal with them: a bug that vanished from the list while the tweezers are deep in the canal is
// carried out before the next one is chased.
class PullStrategy : public AutoplayStrategy {
  public:
    explicit PullStrategy(ToolType pTool) : m_Tool(pTool) {}

    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown || !pSight.project) return {};
        const float h = pSight.screenSize.y;
        const oto::Vector2 pull{m_Frame % 2 == 0 ? 1.5f : -1.5f, -0.008f * h};
        if (m_Tool == ToolType::BugClip) {
            if (pSight.finished > m_Finished) m_Carrying = true;
            m_Finished = pSight.finished;
            if (m_Carrying) {
                // Out past the canal's mouth, then one more move lets the bug go.
                if (pSight.toolWorld.z > kBugOutZ) m_Carrying = false;
                return {true, pull};
            }
        }
        if (pSight.unfinished.empty()) return {true, pull};
        // Tweezers that no longer follow the finger are holding something: pull for a while.
        if (glm::distance(pSight.toolWorld, m_LastTool) < 0.005f) {
            m_Still += pDeltaTime;
        } else {
            m_Still = 0;
        }
        m_LastTool = pSight.toolWorld;
        if (m_Still > 0.5f) m_PullFor = 0.6f;
        if (m_PullFor > 0) {
            m_PullFor -= pDeltaTime;
            return {true, pull};
        }

        const AutoplayTarget* target = m_Picker.Pick(pSight, pDeltaTime);
        const oto::Vector2 tool = pSight.project(pSight.toolWorld);
        const float holdDistance = std::max(5.0f, 0.45f * target->screenRadius);
        // Holding shows: the flake tweezers sit right on the flake's edge (its grip), the thorn
        // tweezers over the thorn on the screen (they move in a plane, so that is enough).
        const bool holding =
            (m_Tool == ToolType::Clip && glm::distance(pSight.toolWorld, target->world) < 0.1f) ||
            (m_Tool == ToolType::ClipThron && ScreenLength(tool - target->screen) < holdDistance);
        if (holding) {
            m_Picker.Progressing();  // pulling: progress is being made
            return {true, pull};
        }
        // Bring the tips onto it; close by, small strokes across it. A flake is aimed at where it
        // lies, between its root on the wall and its loose edge: the edge stands off the wall, and
        // on the screen it covers a deeper part of the wall than the flake's own.
        const float maxStep = 0.012f * h;
        oto::Vector2 to = target->screen;
        if (m_Tool == ToolType::Clip) to = pSight.project((target->origin + target->world) * 0.5f);
        if (ScreenLength(to - pSight.aimScreen) < 3 * holdDistance) {
            m_Phase += pDeltaTime * 10.0f;
            to.x += std::sin(m_Phase) * std::min(12.0f, target->screenRadius * 0.5f);
        }
        return {true, KeepMoving(StepTowards(pSight.aimScreen, to, maxStep), m_Frame)};
    }

  private:
    // The bug tweezers are out of the canal past this depth.
    static constexpr float kBugOutZ = -71.0f;

    ToolType m_Tool;
    // The current target while it lasts (for a few seconds), else the nearest other one.
    TargetPicker m_Picker{6.0f};
    int m_Finished = 0;
    oto::Vector3 m_LastTool{0, 0, 0};
    float m_Still = 0;
    float m_PullFor = 0;
    bool m_Carrying = false;
    float m_Phase = 0;
    long m_Frame = 0;
};

}  // namespace

std::unique_ptr<AutoplayStrategy> PickingStrategyFor(ToolType pTool) {
    switch (pTool) {
        case ToolType::Clip:
        case ToolType::BugClip:
        case ToolType::ClipThron:
            return std::make_unique<PullStrategy>(pTool);
        default:
            return nullptr;
    }
}

#pragma once
// The moves the tool strategies share: keeping the finger moving, small circles in place, the
// edges the working point cannot pass, and choosing the nearest target.
#include <optional>
#include <set>

#include "AutoplayStrategy.h"

inline constexpr float kTwoPi = 6.2831853f;

// A screen vector's length in pixels.
[[nodiscard]] float ScreenLength(const oto::Vector2& pV);

// Every frame with the finger down moves a little, because the tools only work on movement: a
// move shorter than 2 pixels gets 3 more to the side, alternating by pFrame.
[[nodiscard]] oto::Vector2 KeepMoving(oto::Vector2 pMove, long pFrame);

// A point on a small circle (0.012 of the screen's height) around where the tool is.
[[nodiscard]] FingerPlan CircleAt(float pPhase, float pScreenHeight);
// With nothing left to aim at while the tool is still current, a player would try a few strokes
// where the tool is: small circles, one every 0.8 s, which also let a tool without obstacles
// report itself done.
FingerPlan CircleInPlace(float& pPhase, float pDeltaTime, float pScreenHeight);

// The unfinished target nearest the working point, or null when none is left.
[[nodiscard]] const AutoplayTarget* NearestTarget(const AutoplaySight& pSight);
// The same among the targets not in pSkipped; once every target is in it, it is emptied and
// all count again.
const AutoplayTarget* NearestTarget(const AutoplaySight& pSight, std::set<int>& pSkipped);

// Picks the unfinished target nearest the working point, keeping the one being worked until it
// has been tried for pGiveUp seconds; a target given up is tried again once all have been.
class TargetPicker {
  public:
    explicit TargetPicker(float pGiveUp) : m_GiveUp(pGiveUp) {}

    const AutoplayTarget* Pick(const AutoplaySight& pSight, float pDeltaTime);
    // Progress is being made on the current target: its time starts again.
    void Progressing() { m_OnTarget = 0; }

  private:
    float m_GiveUp;
    int m_Target = -1;
    float m_OnTarget = 0;
    std::set<int> m_Skipped;
};

// The tool's movement can be bounded on the screen (the spoon may not go deeper than the canal
// allows): moves up or down that the working point did not follow for a few frames in a row
// mark an edge, which holds until the point is seen beyond it. (A single frame proves nothing:
// the first pixels after a press only start the drag.)
class ScreenEdges {
  public:
    // Looks at where the working point is in the strategy's frame pFrame (counted from 1).
    void Watch(long pFrame, const oto::Vector2& pAim);
    // What the strategy planned this frame, from where the working point was.
    void Planned(const oto::Vector2& pMove, const oto::Vector2& pAim) {
        m_LastMove = pMove;
        m_LastAim = pAim;
    }
    const std::optional<float>& Ceiling() const { return m_Ceiling; }
    const std::optional<float>& Floor() const { return m_Floor; }

  private:
    std::optional<float> m_Ceiling;
    std::optional<float> m_Floor;
    int m_UpIgnored = 0;
    int m_DownIgnored = 0;
    oto::Vector2 m_LastMove{0, 0};
    oto::Vector2 m_LastAim{0, 0};
};

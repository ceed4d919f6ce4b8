/*
 * Works out small finger moves and picks targets, all in screen pixels. The free functions hold no
 * state, so callers keep the phase, frame count and skipped set, while the picker adds a timer to
 * the nearest-target search. The edge watcher judges the aim against the previous frame's plan, so
 * it must run before the new plan is stored.
 */
#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>

float ScreenLength(const oto::Vector2& pV) { return std::sqrt(pV.x * pV.x + pV.y * pV.y); }

oto::Vector2 KeepMoving(oto::Vector2 pMove, long pFrame) {
    // The nudge outweighs any move this short, so the sum is never zero: -1.9 becomes 1.1.
    if (ScreenLength(pMove) < 2.0f) pMove.x += (pFrame % 2 == 0) ? 3.0f : -3.0f;
    return pMove;
}

FingerPlan CircleAt(float pPhase, float pScreenHeight) {
    const float r = 0.012f * pScreenHeight;
    return {true, {-r * std::sin(pPhase), r * std::cos(pPhase)}};
}

FingerPlan CircleInPlace(float& pPhase, float pDeltaTime, float pScreenHeight) {
    pPhase += pDeltaTime * kTwoPi / 0.8f;
    return CircleAt(pPhase, pScreenHeight);
}

const AutoplayTarget* NearestTarget(const AutoplaySight& pSight) {
    std::set<int> none;
    return NearestTarget(pSight, none);
}

const AutoplayTarget* NearestTarget(const AutoplaySight& pSight, std::set<int>& pSkipped) {
    // Also true for an empty list: the set is emptied and the result is null.
    if (std::all_of(pSight.unfinished.begin(), pSight.unfinished.end(),
                    [&](const AutoplayTarget& t) { return pSkipped.contains(t.index); })) {
        pSkipped.clear();
    }
    const AutoplayTarget* best = nullptr;
    float bestDistance = 0;
    for (const AutoplayTarget& t : pSight.unfinished) {
        if (pSkipped.contains(t.index)) continue;
        const float d = ScreenLength(t.screen - pSight.aimScreen);
        if (best == nullptr || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

const AutoplayTarget* TargetPicker::Pick(const AutoplaySight& pSight, float pDeltaTime) {
    auto current = std::find_if(pSight.unfinished.begin(), pSight.unfinished.end(),
                                [&](const AutoplayTarget& t) { return t.index == m_Target; });
    if (current != pSight.unfinished.end()) {
        m_OnTarget += pDeltaTime;
        if (m_OnTarget < m_GiveUp) return &*current;
        // If this was the last target left, the search empties the set and returns it again with a
        // fresh timer.
        m_Skipped.insert(m_Target);
    }
    const AutoplayTarget* best = NearestTarget(pSight, m_Skipped);
    m_Target = best != nullptr ? best->index : -1;
    m_OnTarget = 0;
    return best;
}

void ScreenEdges::Watch(long pFrame, const oto::Vector2& pAim) {
    if (pFrame > 1) {
        const float moved = pAim.y - m_LastAim.y;
        // For 10 pixels planned, following by 1 counts as ignored; following by 3, or planning 4
        // or less, restarts the count.
        m_UpIgnored = (m_LastMove.y > 4.0f && moved < 0.2f * m_LastMove.y) ? m_UpIgnored + 1 : 0;
        m_DownIgnored = (m_LastMove.y < -4.0f && moved > 0.2f * m_LastMove.y) ? m_DownIgnored + 1 : 0;
        if (m_UpIgnored >= 3) m_Ceiling = pAim.y;
        if (m_DownIgnored >= 3) m_Floor = pAim.y;
    }
    // A ceiling at 500 still holds at 506.
    if (m_Ceiling && pAim.y > *m_Ceiling + 6.0f) m_Ceiling.reset();
    if (m_Floor && pAim.y < *m_Floor - 6.0f) m_Floor.reset();
}

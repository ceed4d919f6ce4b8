/*
 * Drives one simulated pointer through down, move and up events, with m_Down and m_Position
 * carrying its state between calls. Follow presses, drags or lifts as the plan says, while Tap
 * presses at a given point and leaves the release to a later call.
 */
#include "AutoplayFinger.h"

#include <array>

#include "engine/ui/EventSystem.h"

namespace {
constexpr int kPointer = 0;
}

// Returns true only on the call that puts the finger down; moves, lifts and a failed search for a
// free spot return false.
bool AutoplayFinger::Follow(const FingerPlan& pPlan, const oto::Vector2& pScreenSize, const PressCheck& pCanPress) {
    if (!pPlan.down) {
        Lift();
        return false;
    }
    const oto::Vector2 lo = pScreenSize * oto::Vector2{0.15f, 0.18f};
    const oto::Vector2 hi = pScreenSize * oto::Vector2{0.85f, 0.82f};
    if (m_Down) {
        const oto::Vector2 next = m_Position + pPlan.move;
        // A step out of the box is not taken: the finger lifts where it was, and a later call can
        // press afresh. On a screen 1000 wide, x may run from 150 to 850.
        if (next.x < lo.x || next.y < lo.y || next.x > hi.x || next.y > hi.y) {
            Lift();
            return false;
        }
        m_Position = next;
        oto::EventSystem::InjectPointerMove(kPointer, m_Position);
        return false;
    }
    // Put the finger down in the middle, or near it where the middle is covered.
    static constexpr std::array<oto::Vector2, 7> kSpots{
        oto::Vector2{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}, {0.35f, 0.5f}, {0.65f, 0.5f}, {0.35f, 0.35f}, {0.65f, 0.65f}};
    auto press = [&](const oto::Vector2& p) {
        // An empty check accepts every point.
        if (pCanPress && !pCanPress(p)) return false;
        m_Position = p;
        m_Down = true;
        oto::EventSystem::InjectPointerDown(kPointer, m_Position);
        return true;
    };
    for (const oto::Vector2& spot : kSpots) {
        if (press(spot * pScreenSize)) return true;
    }
    // All of those covered: anywhere in the middle part of the screen.
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const oto::Vector2 f{0.25f + 0.125f * static_cast<float>(i), 0.25f + 0.125f * static_cast<float>(j)};
            if (press(f * pScreenSize)) return true;
        }
    }
    return false;
}

void AutoplayFinger::Tap(const oto::Vector2& pPoint) {
    // Ends a press still held, so that its up event comes before the new down.
    Lift();
    m_Position = pPoint;
    m_Down = true;
    oto::EventSystem::InjectPointerDown(kPointer, m_Position);
}

void AutoplayFinger::Lift() {
    if (!m_Down) return;
    m_Down = false;
    oto::EventSystem::InjectPointerUp(kPointer, m_Position);
}

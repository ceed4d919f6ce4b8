#pragma once
// The autoplayer's one finger. It acts only through the event system's pointer injection, as a
// player's touch would: presses, moves and releases at screen points, one step a frame.
#include <functional>

#include "AutoplayStrategy.h"
#include "engine/math/Math3D.h"

class AutoplayFinger {
  public:
    // Whether a press at the point would land on the touch surface (not on a button).
    using PressCheck = std::function<bool(const oto::Vector2&)>;

    // Follows a strategy's plan for this frame. A finger that would leave the middle of the
    // screen is lifted and put down again in the middle on the next frame; the tools follow the
    // movement, so nothing jumps. Gives true when a new press began.
    bool Follow(const FingerPlan& pPlan, const oto::Vector2& pScreenSize, const PressCheck& pCanPress);
    // A tap: down at the point now, up at the same point on the next Tap or Lift.
    void Tap(const oto::Vector2& pPoint);
    void Lift();

    [[nodiscard]] bool isDown() const { return m_Down; }
    [[nodiscard]] const oto::Vector2& position() const { return m_Position; }

  private:
    bool m_Down = false;
    oto::Vector2 m_Position{0, 0};
};

#pragma once
// How the autoplayer works one tool: every frame it looks at the sight and says whether the
// finger should be on the touch surface and how far the tool's working point should move. The
// tool follows the finger's movement, not its position, so only the movement is planned; each
// frame re-aims from where the tool really is.
#include <memory>
#include <string_view>

#include "AutoplaySight.h"

struct FingerPlan {
    bool down = false;
    oto::Vector2 move{0, 0};  // screen pixels for this frame
};

class AutoplayStrategy {
  public:
    virtual ~AutoplayStrategy() = default;
    virtual FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) = 0;

    // The strategy for a tool: spoon, rubbing (swab, swelling wipes, feathers), or the generic one.
    static std::unique_ptr<AutoplayStrategy> For(ToolType pTool);
};

// Moves the working point towards a screen point, no faster than pMaxStep pixels a frame.
[[nodiscard]] oto::Vector2 StepTowards(const oto::Vector2& pFrom, const oto::Vector2& pTo, float pMaxStep);

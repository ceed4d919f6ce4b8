#pragma once
// A step that runs once per frame in one phase of the current world (the animator and particle
// systems use it; other per-frame systems should too). It hooks itself in when first asked to,
// and forgets the world when that goes away, so that a later world (the next test's) gets its
// own hook.
#include <functional>
#include <memory>

#include "engine/core/World.h"

namespace oto::detail {

class FrameHook {
  public:
    FrameHook(FramePhase phase, std::function<void()> step) : m_Phase(phase), m_Step(std::move(step)) {}
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Hooks into the current world unless already hooked into it; false with no world.
    bool Ensure();
    // Unhooks from `world` (nothing when hooked elsewhere).
    void Detach(World& world);
    [[nodiscard]] World* world() const { return m_World; }

  private:
    struct Token;
    FramePhase m_Phase;
    std::function<void()> m_Step;
    World* m_World = nullptr;
    int m_System = 0;
    int m_Attachment = 0;
    int m_NextAttachment = 1;
};

}  // namespace oto::detail

#pragma once
// A step that runs once per frame in one phase of a world (the animator, particle systems,
// tweens, audio and scene loading use it). It hooks itself in when first asked to, and forgets
// the world when that goes away, so that a later world (the next test's) gets its own hook.
#include <functional>
#include <memory>

#include "engine/core/World.h"

namespace oto::detail {

class FrameHook {
  public:
    // `onWorldGone` runs when the hooked world is destroyed (not on Detach), after the hook has
    // forgotten it.
    FrameHook(FramePhase phase, std::function<void()> step, std::function<void()> onWorldGone = {})
        : m_Phase(phase), m_Step(std::move(step)), m_OnWorldGone(std::move(onWorldGone)) {}
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Hooks into the current world unless already hooked into it; false with no world.
    bool Ensure();
    // Hooks into `world` unless already hooked into it, unhooking from any other first.
    void Attach(World& world);
    // Unhooks from `world` (nothing when hooked elsewhere).
    void Detach(World& world);
    [[nodiscard]] World* world() const { return m_World; }

  private:
    struct Token;
    FramePhase m_Phase;
    std::function<void()> m_Step;
    std::function<void()> m_OnWorldGone;
    World* m_World = nullptr;
    int m_System = 0;
    int m_Attachment = 0;
    int m_NextAttachment = 1;
};

}  // namespace oto::detail

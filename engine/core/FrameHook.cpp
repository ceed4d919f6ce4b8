/*
 * Ties one step to one world at a time, through a system whose callback holds a Token. When the
 * last copy of that callback goes, the Token clears the hook if its attachment number is still the
 * current one.
 */
#include "engine/core/FrameHook.h"

namespace oto::detail {

// Lives inside the world's system: its end tells that the world (or the attachment) is gone.
struct FrameHook::Token {
    FrameHook* hook;
    int attachment;
    Token(FrameHook* h, int a) : hook(h), attachment(a) {}
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() {
        // After a Detach the hook holds 0, so the Token of attachment 1 does nothing here.
        if (hook->m_Attachment != attachment) return;
        hook->m_World = nullptr;
        hook->m_System = 0;
        hook->m_Attachment = 0;
        if (hook->m_OnWorldGone) hook->m_OnWorldGone();
    }
};

bool FrameHook::Ensure() {
    World* current = World::CurrentOrNull();
    if (current == nullptr) return false;
    Attach(*current);
    return true;
}

void FrameHook::Attach(World& world) {
    if (m_World == &world) return;
    if (m_World != nullptr) Detach(*m_World);
    m_World = &world;
    m_Attachment = m_NextAttachment++;
    auto token = std::make_shared<Token>(this, m_Attachment);
    // Shared because std::function needs a copyable callable and Token is not.
    m_System = world.AddSystem(m_Phase, [this, token] { m_Step(); });
}

void FrameHook::Detach(World& world) {
    if (m_World != &world) return;
    const int system = m_System;
    // Cleared before RemoveSystem, so the dying Token does not report the world as gone.
    m_World = nullptr;
    m_System = 0;
    m_Attachment = 0;
    world.RemoveSystem(system);
}

}  // namespace oto::detail

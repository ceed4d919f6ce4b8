/*
 * Passes control along a chain of nested sequences that share one root state: awaiting a child
 * jumps into it, and its end jumps back to the parent or marks the root done.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Debug.h"

namespace oto {

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    if (p.continuation && (p.root == nullptr || !p.root->stopRequested)) return p.continuation;
    if (p.root != nullptr) p.root->done = true;
    return std::noop_coroutine();
}

void Co::promise_type::unhandled_exception() noexcept {
    // A failing sequence ends itself and every sequence that waits on it; the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Coroutine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Coroutine failed with an unknown error");
    }
    // Final suspend still follows, sees this flag and marks the root done instead of resuming the
    // parent.
    if (root != nullptr) root->stopRequested = true;
}

std::coroutine_handle<> Co::NestedAwaiter::await_suspend(handle_type parent) noexcept {
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    return child;
}

}  // namespace oto

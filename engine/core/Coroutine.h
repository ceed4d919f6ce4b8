#pragma once
// Frame-driven sequences as C++20 coroutines. A sequence returns `Co` and waits with
// `co_await`: WaitForEndOfFrame{}, NextFrame{}, WaitForSeconds{s} (scaled game time),
// WaitForSecondsRealtime{s}, WaitUntil{cond}, WaitWhile{cond}, or another Co (a nested
// sequence, which runs at once and hands back when it ends). Sequences are started by a
// component (Component::StartCoroutine) and stop when it is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace oto {

struct CoroutineState;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };

class Co {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineState* root = nullptr;
        std::coroutine_handle<> continuation;
        Co get_return_object() { return Co(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Co() = default;
    explicit Co(handle_type h) : m_Handle(h) {}
    Co(Co&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Co& operator=(Co&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { Reset(); }

    [[nodiscard]] handle_type handle() const { return m_Handle; }
    [[nodiscard]] bool valid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a Co runs it as a nested sequence.
    struct NestedAwaiter {
        handle_type child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {m_Handle}; }

private:
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    handle_type m_Handle;
};

// What a running sequence waits for; owned by the World's scheduler.
struct CoroutineState {
    std::uint64_t id = 0;
    Co top;
    std::coroutine_handle<> leaf;  // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    bool conditionWhile = false;  // WaitWhile: resume when the condition turns false
    long setFrame = 0;            // frame in which the wait began
    bool setInEndOfFrame = false;  // the wait began while end-of-frame waits were resumed
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::uint64_t ownerId = 0;
    std::weak_ptr<const void> ownerLife;
};

// A started sequence, for StopCoroutine. Empty when the sequence already ended.
struct Coroutine {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
};

namespace detail {
void SetWait(CoroutineState* root, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             std::function<bool()> condition, bool whileCondition);
}

template <WaitKind Kind>
struct SimpleWait {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) const {
        detail::SetWait(h.promise().root, h, Kind, seconds, nullptr, false);
    }
    void await_resume() const noexcept {}
};

struct NextFrame : SimpleWait<WaitKind::NextFrame> {};
struct WaitForEndOfFrame : SimpleWait<WaitKind::EndOfFrame> {};
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) const {
        detail::SetWait(h.promise().root, h, WaitKind::Seconds, seconds, nullptr, false);
    }
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) const {
        detail::SetWait(h.promise().root, h, WaitKind::SecondsRealtime, seconds, nullptr, false);
    }
    void await_resume() const noexcept {}
};
// Waits until the condition holds, checked once per frame after Update (not at once).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) const {
        detail::SetWait(h.promise().root, h, WaitKind::Until, 0.0, condition, false);
    }
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) const {
        detail::SetWait(h.promise().root, h, WaitKind::Until, 0.0, condition, true);
    }
    void await_resume() const noexcept {}
};

}  // namespace oto

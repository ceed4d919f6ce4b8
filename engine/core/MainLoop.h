#pragma once
// Work handed to the main loop from any thread. Callbacks of platform SDKs arrive on their own
// threads; they post here and the world runs the posted work at the start of the next frame's
// input step, in the order it was posted, so game state is only ever touched on the main loop.
#include <cstddef>
#include <functional>

namespace oto {

class MainLoop {
public:
    // Thread-safe. Work posted while the queue is being run waits for the next frame.
    static void Post(std::function<void()> work);
    // Runs everything posted so far; called by the world once per frame. Returns how many ran.
    static std::size_t RunPending();
    [[nodiscard]] static std::size_t PendingCount();
    // True on the thread that runs the world's frames (the first to call RunPending, or the one
    // marked with MarkMainThread).
    [[nodiscard]] static bool IsMainThread();
    static void MarkMainThread();
    // Drops whatever is queued (a fresh process, for tests).
    static void Clear();
};

}  // namespace oto

/*
 * Collects callables from any thread in one locked queue and runs them in batches on the thread
 * that calls RunPending. That thread becomes the main thread on its first call unless
 * MarkMainThread has named one already. Every access to the queue takes its mutex.
 */
#include "engine/core/MainLoop.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace oto {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    std::thread::id mainThread;
    bool mainKnown = false;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

}  // namespace

void MainLoop::Post(std::function<void()> work) {
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

std::size_t MainLoop::RunPending() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (!q.mainKnown) {
            q.mainThread = std::this_thread::get_id();
            q.mainKnown = true;
        }
        // Swapping the batch out lets the work run unlocked: it may call Post without deadlock,
        // and what it posts lands in the next batch.
        batch.swap(q.work);
    }
    for (auto& w : batch) {
        try {
            w();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("MainLoop: posted work failed: ") + e.what());
        } catch (...) {
            Debug::LogError("MainLoop: posted work failed");
        }
    }
    return batch.size();
}

std::size_t MainLoop::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

bool MainLoop::IsMainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Until a main thread is known, every thread gets true.
    return !q.mainKnown || q.mainThread == std::this_thread::get_id();
}

void MainLoop::MarkMainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
    q.mainKnown = true;
}

// A batch already taken by RunPending still runs.
void MainLoop::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

}  // namespace oto

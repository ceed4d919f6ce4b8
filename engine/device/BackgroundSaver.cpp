/*
 * Queues jobs under a mutex and runs them on a lazily started thread. Post appends to the deque
 * and wakes the worker, whose loop takes one job at a time and signals Drain when nothing is left.
 * The worker is a function-local static, so at program exit its destructor lets queued jobs finish
 * before it joins the thread.
 */
#include "engine/device/BackgroundSaver.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/device/SyncCounter.h"

namespace oto {
namespace {

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable()) m_Thread.join();
    }

    void Post(std::function<void()> job) {
        std::lock_guard lock(m_Mutex);
        if (m_Stop) return;
        m_Jobs.push_back(std::move(job));
        // The new thread's Run first blocks on m_Mutex, which is still held here, so it starts
        // with this job already queued.
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
        m_Wake.notify_all();
    }

    void Drain() {
        std::unique_lock lock(m_Mutex);
        // An empty queue is not enough, since a running job has already been popped; m_Busy covers
        // it. Calling this from inside a job would therefore wait forever.
        m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
    }

private:
    void Run() {
        SyncCounter::MarkBackgroundThread();
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
            if (m_Jobs.empty()) return;  // stopping, and nothing is left
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            m_Busy = true;
            // Jobs run unlocked, so posting is never held up by a slow one and a job may itself
            // call Post.
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("BackgroundSaver: a job failed: ") + e.what());
            }
            lock.lock();
            m_Busy = false;
            if (m_Jobs.empty()) m_Idle.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    std::thread m_Thread;
    bool m_Busy = false;
    bool m_Stop = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void BackgroundSaver::Post(std::function<void()> job) {
    if (job) TheWorker().Post(std::move(job));
}

void BackgroundSaver::Drain() { TheWorker().Drain(); }

}  // namespace oto

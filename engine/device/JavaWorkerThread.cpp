#include "engine/device/JavaWorkerThread.h"

#include <exception>

#include "engine/core/Debug.h"

namespace oto {

JavaWorkerThread::JavaWorkerThread(std::string name)
    : m_Name(std::move(name)), m_State(std::make_shared<State>()) {
    m_State->name = m_Name;
    m_Thread = std::thread([state = m_State] { Loop(state); });
}

JavaWorkerThread::~JavaWorkerThread() {
    {
        std::lock_guard lock(m_State->mutex);
        m_State->stop = true;
        m_State->orphaned = IsCurrent();
    }
    m_State->wake.notify_all();
    m_State->done.notify_all();
    if (!m_Thread.joinable()) return;
    if (IsCurrent()) {
        m_Thread.detach();  // destroyed by its own work: the thread stops when that work returns
    } else {
        m_Thread.join();
    }
}

void JavaWorkerThread::RunAndWait(std::function<void()> work) {
    if (!work) return;
    if (IsCurrent()) {
        work();
        return;
    }
    const std::shared_ptr<State> keep = m_State;  // the work may destroy this object
    State& state = *keep;
    std::unique_lock lock(state.mutex);
    const std::uint64_t ticket = ++state.posted;
    state.work.push_back(std::move(work));
    state.wake.notify_one();
    state.done.wait(lock, [&] { return state.finished >= ticket || state.stop; });
}

void JavaWorkerThread::Loop(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stop || !state->work.empty(); });
            if (state->work.empty() || state->orphaned) return;  // stopping
            work = std::move(state->work.front());
            state->work.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(state->name + ": " + e.what());
        } catch (...) {
            Debug::LogError(state->name + ": work failed");
        }
        work = nullptr;  // what the work held (perhaps this thread's owner) goes here, on the thread
        {
            std::lock_guard lock(state->mutex);
            ++state->finished;
        }
        state->done.notify_all();
    }
}

}  // namespace oto

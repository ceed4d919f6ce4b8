#include "engine/device/JavaWorkerThread.h"

#include <exception>

#include "engine/core/Debug.h"

namespace oto {

JavaWorkerThread::JavaWorkerThread(std::string name) : m_Name(std::move(name)), m_Thread([this] { Loop(); }) {}

JavaWorkerThread::~JavaWorkerThread() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void JavaWorkerThread::RunAndWait(std::function<void()> work) {
    if (!work) return;
    if (IsCurrent()) {
        work();
        return;
    }
    // The work (and whatever it holds) stays the caller's: it is run on the thread and destroyed
    // here once done. Destroyed on the thread, the last reference to an owner of this thread
    // could go there, and the owner's destructor would then join the thread from itself.
    std::unique_lock lock(m_Mutex);
    if (m_Stop) return;  // the thread is ending: nothing more is taken
    const std::uint64_t ticket = ++m_Posted;
    m_Work.push_back(&work);
    m_Wake.notify_one();
    // The thread runs every piece posted before it stops, so this one always finishes.
    m_Done.wait(lock, [&] { return m_Finished >= ticket; });
}

void JavaWorkerThread::Loop() {
    for (;;) {
        std::function<void()>* work = nullptr;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_Stop || !m_Work.empty(); });
            if (m_Work.empty()) return;  // stopping with nothing left
            work = m_Work.front();
            m_Work.pop_front();
        }
        try {
            (*work)();
        } catch (const std::exception& e) {
            Debug::LogError(m_Name + ": " + e.what());
        } catch (...) {
            Debug::LogError(m_Name + ": work failed");
        }
        {
            std::lock_guard lock(m_Mutex);
            ++m_Finished;
        }
        m_Done.notify_all();
    }
}

}  // namespace oto

#pragma once
// One named thread that runs work handed to it, one piece at a time. The simulated Java runtime
// has two: its Java thread (where SDK callbacks come from) and its UI thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace oto {

class JavaWorkerThread {
public:
    explicit JavaWorkerThread(std::string name);
    ~JavaWorkerThread();
    JavaWorkerThread(const JavaWorkerThread&) = delete;
    JavaWorkerThread& operator=(const JavaWorkerThread&) = delete;

    // Runs `work` on the thread and returns when it is done. Called on the thread itself, it
    // runs at once.
    void RunAndWait(std::function<void()> work);
    [[nodiscard]] bool IsCurrent() const { return std::this_thread::get_id() == m_Thread.get_id(); }
    [[nodiscard]] const std::string& name() const { return m_Name; }

private:
    void Loop();

    std::string m_Name;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::deque<std::function<void()>*> m_Work;  // owned by the waiting callers
    std::uint64_t m_Posted = 0;
    std::uint64_t m_Finished = 0;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace oto

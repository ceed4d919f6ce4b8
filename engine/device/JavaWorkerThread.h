#pragma once
// One named thread that runs work handed to it, one piece at a time. The simulated Java runtime
// has two: its Java thread (where SDK callbacks come from) and its UI thread.
//
// The thread may end up owning its owner: a callback holding the last reference to the runtime
// drops it on the worker. The destructor then runs on the thread itself; it cannot join itself,
// so it lets the thread go, and the thread, which keeps its queue's state alive, stops as soon
// as that piece of work is done.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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
    struct State {
        std::string name;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::deque<std::function<void()>> work;
        std::uint64_t posted = 0;
        std::uint64_t finished = 0;
        bool stop = false;
        bool orphaned = false;  // its owner is gone: run nothing more
    };
    static void Loop(const std::shared_ptr<State>& state);

    std::string m_Name;
    std::shared_ptr<State> m_State;
    std::thread m_Thread;
};

}  // namespace oto

#pragma once
// The UI thread of the JNI bridge on desktop, where there is no Android UI thread: one thread
// of the bridge's own, attached to the JVM, running posted work in order. It starts with the
// first piece of work; when it goes, what is already queued still runs.
#include <jni.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace oto {

class JniUiThread {
  public:
    explicit JniUiThread(JavaVM* vm);
    ~JniUiThread();
    JniUiThread(const JniUiThread&) = delete;
    JniUiThread& operator=(const JniUiThread&) = delete;

    void Post(std::function<void()> work);
    // Runs what is queued, then ends the thread; later work is dropped.
    void Stop();

  private:
    // Shared with the thread, which may outlive the owner when the owner goes inside UI work.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> work;
        bool stopping = false;
    };
    static void Loop(JavaVM* vm, std::shared_ptr<Queue> queue);

    JavaVM* m_Vm;
    std::shared_ptr<Queue> m_Queue;
    std::thread m_Thread;
};

}  // namespace oto

#include "engine/device/jni/JniUiThread.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/device/jni/JniEnv.h"

namespace oto {

JniUiThread::JniUiThread(JavaVM* vm) : m_Vm(vm), m_Queue(std::make_shared<Queue>()) {}

JniUiThread::~JniUiThread() {
    Stop();
}

void JniUiThread::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(m_Queue->mutex);
    if (m_Queue->stopping) {
        Debug::LogWarning("JniJavaBridge: UI work posted after the bridge stopped was dropped");
        return;
    }
    m_Queue->work.push_back(std::move(work));
    if (!m_Thread.joinable()) m_Thread = std::thread(&JniUiThread::Loop, m_Vm, m_Queue);
    m_Queue->wake.notify_one();
}

void JniUiThread::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(m_Queue->mutex);
        m_Queue->stopping = true;
        thread = std::move(m_Thread);
    }
    m_Queue->wake.notify_all();
    if (!thread.joinable()) return;
    // The last handle on the bridge may go inside UI work: the thread cannot wait for itself.
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

void JniUiThread::Loop(JavaVM* vm, std::shared_ptr<Queue> queue) {
    // Attached for its whole life, so that UI work can call into Java.
    (void)AttachedEnv(vm, "oto-ui");
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->stopping || !queue->work.empty(); });
            if (queue->work.empty()) return;
            work = std::move(queue->work.front());
            queue->work.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("JniJavaBridge: UI work failed: ") + e.what());
        } catch (...) {
            Debug::LogError("JniJavaBridge: UI work failed");
        }
    }
}

}  // namespace oto

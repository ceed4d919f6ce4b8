#include "src/debug/NuvOnGUIDebug.h"

#include <deque>
#include <mutex>

#include "engine/core/Debug.h"
#include "src/frame/GlobalSettingData.h"

namespace {

struct Store {
    std::mutex mutex;
    std::deque<std::string> lines;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void NuvOnGUIDebug::Log(const std::string& pMessage) {
    oto::Debug::LogError(pMessage);
    if (!NuvFramework::GlobalSettingData::Instance().EnableGUIDebug) return;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    while (s.lines.size() >= kMaxLines) s.lines.pop_front();
    s.lines.push_back(pMessage);
}

std::vector<std::string> NuvOnGUIDebug::MessageList() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void NuvOnGUIDebug::Reset() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

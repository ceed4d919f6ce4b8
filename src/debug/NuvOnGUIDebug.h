#pragma once
// The on-screen log's store. Every line goes to the error-level log; with
// GlobalSettingData::EnableGUIDebug on it is also kept, the newest kMaxLines, for the on-screen
// log to draw.
#include <cstddef>
#include <string>
#include <vector>

class NuvOnGUIDebug {
  public:
    static constexpr std::size_t kMaxLines = 21;

    static void Log(const std::string& pMessage);
    // The kept lines, oldest first.
    [[nodiscard]] static std::vector<std::string> MessageList();
    // Forgets the kept lines (a fresh process, for tests).
    static void Reset();
};

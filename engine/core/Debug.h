#pragma once
// The engine's log: every line goes to stderr, to the log file in the data folder
// once one is set, and to any hooks (the on-screen log of the debug tools, tests).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace oto {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    using Hook = std::function<void(LogLevel, const std::string&)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Hooks are called on the thread that logs; returns an id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Appends to this file from now on; an empty path closes it. Returns false if it cannot open.
    static bool SetLogFile(const std::string& path);
    static void SetStderrEnabled(bool enabled);
};

// Collects log lines while alive; used by tests and tools that check what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_Lines; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear() { m_Lines.clear(); }

private:
    int m_Hook;
    std::vector<std::string> m_Lines;
};

}  // namespace oto

/*
 * Sends each log line to stderr, the log file and the hooks, whose settings sit in one state
 * guarded by a mutex. Write prints under the lock, then calls a copy of the hooks once it is
 * released. LogCapture is itself such a hook, removed when it is destroyed.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace oto {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Hook> hooks;
    int nextHook = 1;
    std::FILE* file = nullptr;
    bool toStderr = true;
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The view may lack the ending null that %s needs, and hooks take a std::string.
    std::string line(text);
    std::map<int, Hook> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) {
            std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        }
        if (s.file != nullptr) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
            // Flushed per line, so that a later crash does not lose what was logged.
            std::fflush(s.file);
        }
        hooks = s.hooks;
    }
    // Called outside the lock so that a hook may log or remove itself.
    for (auto& [id, hook] : hooks) {
        hook(level, line);
    }
}

int Debug::AddHook(Hook hook) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so a stale id cannot remove a newer hook.
    const int id = s.nextHook++;
    s.hooks.emplace(id, std::move(hook));
    return id;
}

void Debug::RemoveHook(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.hooks.erase(id);
}

bool Debug::SetLogFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first; if the new one cannot open, no log file is left.
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Debug::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture()
    : m_Hook(Debug::AddHook([this](LogLevel, const std::string& line) { m_Lines.push_back(line); })) {}

LogCapture::~LogCapture() { Debug::RemoveHook(m_Hook); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    // Counts lines, not occurrences: "a" in the single line "a a" gives 1.
    for (const auto& l : m_Lines) {
        if (l.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace oto

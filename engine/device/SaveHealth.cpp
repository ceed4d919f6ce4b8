/*
 * Keeps one process-wide list of the saves that are failing, with at most one entry per `what`,
 * behind a single mutex. Failed adds an entry or refreshes its reason, Saved removes it, and the
 * queries take the same lock and return copies, so no caller holds a reference into the list.
 */
#include "engine/device/SaveHealth.h"

#include <algorithm>
#include <mutex>

namespace oto {
namespace {

struct State {
    std::mutex mutex;
    std::vector<SaveHealth::Problem> problems;
    int episodes = 0;
};

// Never destroyed: stores closing at exit still report to it.
State& TheState() {
    static auto* state = new State;
    return *state;
}

}  // namespace

void SaveHealth::Failed(const std::string& what, const std::string& why) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Must be tested before the push below: A failing and then B counts one episode, and a failure
    // after both were saved counts a second.
    if (s.problems.empty()) ++s.episodes;
    auto it = std::find_if(s.problems.begin(), s.problems.end(), [&](const Problem& p) { return p.what == what; });
    if (it != s.problems.end()) {
        it->why = why;
    } else {
        s.problems.push_back({what, why});
    }
}

void SaveHealth::Saved(const std::string& what) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.problems, [&](const Problem& p) { return p.what == what; });
}

bool SaveHealth::Failing() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return !s.problems.empty();
}

std::vector<SaveHealth::Problem> SaveHealth::Problems() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.problems;
}

int SaveHealth::Episodes() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.episodes;
}

void SaveHealth::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The episode count is kept.
    s.problems.clear();
}

}  // namespace oto

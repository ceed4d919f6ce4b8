#pragma once
// One worker thread for the slow half of saving: forcing what was already written (and so is
// safe from a killed process) onto the disk, so that a power loss cannot take it either. Jobs
// run one at a time in the order posted; the thread starts with the first job.
#include <functional>

namespace oto {

class BackgroundSaver {
public:
    // Thread-safe.
    static void Post(std::function<void()> job);
    // Waits until every job posted so far has run (exit, tests).
    static void Drain();
};

}  // namespace oto

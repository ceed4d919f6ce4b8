#pragma once
// Counts the calls that force data to the disk (fsync, fdatasync, SQLite's xSync), by where they
// ran: on the background saver thread, on a thread inside a SafeMoment scope (start-up, exit,
// closing a store), or anywhere else, which during a run means in the frames of play. A sync
// costs milliseconds on a phone's flash, so play should see none.
#include <cstdint>

namespace oto {

class SyncCounter {
public:
    struct Counts {
        std::int64_t total = 0;
        std::int64_t background = 0;  // on the BackgroundSaver thread
        std::int64_t safeMoment = 0;  // inside a SafeMoment scope
        std::int64_t inPlay = 0;      // anywhere else
    };

    // Called right before each sync.
    static void Count();
    [[nodiscard]] static Counts Get();
    static void Reset();

    // Marks the syncs of this thread, while it lives, as made at a safe moment.
    class SafeMoment {
    public:
        SafeMoment();
        ~SafeMoment();
        SafeMoment(const SafeMoment&) = delete;
        SafeMoment& operator=(const SafeMoment&) = delete;
    };

    // Marks the calling thread as the background saver's for good.
    static void MarkBackgroundThread();
};

}  // namespace oto

/*
 * Sorts each Count call into one of three process-wide counters by two thread-local marks, where
 * the background mark wins over an open SafeMoment and a thread with neither counts as in play.
 */
#include "engine/device/SyncCounter.h"

#include <atomic>

namespace oto {
namespace {

std::atomic<std::int64_t> g_Background{0};
std::atomic<std::int64_t> g_SafeMoment{0};
std::atomic<std::int64_t> g_InPlay{0};
// A depth rather than a flag, so that the end of an inner SafeMoment leaves the outer one in
// force.
thread_local int t_SafeDepth = 0;
thread_local bool t_Background = false;

}  // namespace

void SyncCounter::Count() {
    if (t_Background) {
        g_Background.fetch_add(1, std::memory_order_relaxed);
    } else if (t_SafeDepth > 0) {
        g_SafeMoment.fetch_add(1, std::memory_order_relaxed);
    } else {
        g_InPlay.fetch_add(1, std::memory_order_relaxed);
    }
}

SyncCounter::Counts SyncCounter::Get() {
    Counts c;
    c.background = g_Background.load();
    c.safeMoment = g_SafeMoment.load();
    c.inPlay = g_InPlay.load();
    // Summed from the values just read, so it matches the parts.
    c.total = c.background + c.safeMoment + c.inPlay;
    return c;
}

void SyncCounter::Reset() {
    g_Background = 0;
    g_SafeMoment = 0;
    g_InPlay = 0;
}

SyncCounter::SafeMoment::SafeMoment() { ++t_SafeDepth; }
SyncCounter::SafeMoment::~SafeMoment() { --t_SafeDepth; }

void SyncCounter::MarkBackgroundThread() { t_Background = true; }

}  // namespace oto

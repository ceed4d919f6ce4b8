#include "engine/device/WriteFaults.h"

#include <atomic>

namespace oto {
namespace {
std::atomic<bool> g_DiskFull{false};
}  // namespace

void WriteFaults::SetDiskFull(bool full) { g_DiskFull = full; }
bool WriteFaults::DiskFull() { return g_DiskFull.load(std::memory_order_relaxed); }

}  // namespace oto

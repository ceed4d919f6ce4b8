#include "LaunchClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace launch_clock {

namespace {

// How long the process had run when this was first asked, from /proc/self/stat's start time
// (field 22, in clock ticks since boot) against the boot-time clock; 0 where that is not there.
double AgeAtStartup() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name (field 2) is in parentheses and may hold spaces: count after it.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) startTicks = std::stoull(field);
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double age = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
                       static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
    return age > 0 && age < 60 ? age : 0;
}

struct Start {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
    double age = AgeAtStartup();
};

const Start g_Start;

}  // namespace

double SecondsSinceLaunch() {
    return g_Start.age + std::chrono::duration<double>(std::chrono::steady_clock::now() - g_Start.at).count();
}

}  // namespace launch_clock

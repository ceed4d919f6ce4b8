#pragma once
// Seconds since the program was launched: counted from when the process started (the kernel's
// start time of this process on Linux), else from when the program's statics were set up.
namespace launch_clock {

double SecondsSinceLaunch();

}  // namespace launch_clock

// The clock every time of the start-up benchmark is read from.
#pragma once

#include <chrono>

namespace startup_bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace startup_bench

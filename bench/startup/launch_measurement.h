// One measured launch: the program is started on the observed display, its window's map and first
// paint are timed from X11 events, its peak memory is read once it has gone quiet, and it is
// closed as a click on its close button would close it.
#pragma once

#include "bench_settings.h"
#include "startup_report.h"
#include "x11_observer.h"

#include <string>
#include <vector>

namespace startup_bench {

// Launches again, up to twice, when a launch could not be observed from its start.
Launch Measure(Observer &observer, const std::vector<std::string> &environment,
               const std::string &path, const Settings &settings);

} // namespace startup_bench

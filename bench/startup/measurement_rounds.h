// The measurement loop: the program and the bare window, in every locale, launched in rounds
// whose order changes from round to round, after the warm-up launches.
#pragma once

#include "bench_settings.h"
#include "startup_report.h"
#include "x11_observer.h"

#include <string>
#include <vector>

namespace startup_bench {

// The measured launches of each locale, each printed as it is made. environment is that of a
// program on the observed display; each locale's launches get it with their locale.
std::vector<LocaleLaunches> MeasureInRounds(Observer &observer,
                                            const std::vector<std::string> &environment,
                                            const Settings &settings);

} // namespace startup_bench

// The command line of the start-up benchmark.
#pragma once

#include "bench_settings.h"

namespace startup_bench {

// The settings the arguments ask for; prints the usage and exits on a bad argument, a program
// that is not there or a locale this machine cannot load.
Settings ParseArguments(int argc, char *argv[]);

} // namespace startup_bench

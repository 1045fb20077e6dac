// Start-up benchmark: launches the program and a bare Qt window alternately under a private Xvfb
// server and, for every launch, measures from X11 events
//   - map:    time from just before fork+exec to the MapNotify of the program's top-level window,
//   - paint:  time to the first Damage report on that window after it was mapped,
//   - memory: the peak resident set (VmHWM of /proc/<pid>/status) once the window has painted
//             and gone quiet, read just before the window is closed.
// The window is closed with WM_DELETE_WINDOW, like a click on its close button, and the exit code
// is checked. Every process started here (the programs and Xvfb) is ended on every path out.
// Both programs are launched in each of the locales asked for (by default ja_JP.UTF-8 and
// C.UTF-8), all in one run, so that the figures of the locales can be set side by side.

#include "bench_arguments.h"
#include "child_processes.h"
#include "measurement_rounds.h"
#include "startup_report.h"
#include "x11_observer.h"
#include "xvfb_server.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace startup_bench;

int main(int argc, char *argv[])
{
    const Settings settings = ParseArguments(argc, argv);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        std::signal(signal, OnFatalSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);

    try {
        XvfbServer server(settings.screen, settings.verbose);
        Observer observer(server.Display());
        std::printf(
            "Xvfb on :%d (%s), %d warm-up and %d measured launches of each in each locale\n",
            server.Display(), settings.screen.c_str(), settings.warmups, settings.runs);
        std::printf("  program:     %s\n  bare window: %s\n  locales:    ",
                    settings.program.c_str(), settings.bare.c_str());
        for (const std::string &locale : settings.locales) {
            std::printf(" %s", locale.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);

        const std::vector<LocaleLaunches> results =
            MeasureInRounds(observer, ChildEnvironment(server.Display()), settings);
        PrintReport(results);
    } catch (const std::exception &error) {
        KillAllChildren();
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
    return 0;
}

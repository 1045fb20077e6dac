// Start-up benchmark: the program against a bare Qt window, launched in turn on a private Xvfb
// server in each locale asked for, all in one run, so that the figures of the locales can be set
// side by side. bench_startup.h shows the parts; bench/startup/README.md what the figures mean.

#include "bench_startup.h"

#include <csignal>
#include <cstdio>
#include <exception>

using namespace startup_bench;

namespace {

// After the warm-up, every round launches each (program, locale) pair once. Each round starts
// with another pair and every other round goes backwards, so that no pair always follows the
// same one or always comes first.
std::vector<LocaleLaunches> MeasureInRounds(Observer &observer, int display, const Options &options)
{
    struct Pair
    {
        bool isProgram;
        std::size_t locale;
    };
    std::vector<Pair> pairs;
    std::vector<std::vector<std::string>> environments;
    std::vector<LocaleLaunches> results;
    for (std::size_t k = 0; k < options.locales.size(); ++k) {
        pairs.push_back({true, k});
        pairs.push_back({false, k});
        environments.push_back(LaunchEnvironment(display, options.locales[k]));
        results.push_back({options.locales[k], {}, {}});
    }
    const auto launch = [&](const Pair &pair) {
        return observer.Measure(pair.isProgram ? options.program : options.bare,
                                environments[pair.locale], options);
    };

    for (int i = 0; i < options.warmups; ++i) {
        for (const Pair &pair : pairs) {
            launch(pair);
        }
    }
    const std::size_t n = pairs.size();
    for (int i = 0; i < options.runs; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) % n;
        for (std::size_t k = 0; k < n; ++k) {
            const Pair &pair = pairs[(first + (i % 2 == 0 ? k : n - k)) % n];
            LocaleLaunches &into = results[pair.locale];
            std::vector<Launch> &launches = pair.isProgram ? into.program : into.bare;
            launches.push_back(launch(pair));
            PrintLaunch(pair.isProgram ? "program" : "bare", into.locale, i + 1, launches.back());
        }
    }
    return results;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = ParseOptions(argc, argv);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        std::signal(signal, OnFatalSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);

    try {
        XvfbServer server(options.screen, options.verbose);
        Observer observer(server.Display());
        std::printf(
            "Xvfb on :%d (%s), %d warm-up and %d measured launches of each in each locale\n",
            server.Display(), options.screen.c_str(), options.warmups, options.runs);
        std::printf("  program:     %s\n  bare window: %s\n  locales:    ", options.program.c_str(),
                    options.bare.c_str());
        for (const std::string &locale : options.locales) {
            std::printf(" %s", locale.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
        PrintReport(MeasureInRounds(observer, server.Display(), options));
    } catch (const std::exception &error) {
        KillAllChildren();
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
    return 0;
}

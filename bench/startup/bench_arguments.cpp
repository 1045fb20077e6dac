/*
 * Turns the command line into a checked Settings value, or ends the process. ParseArguments starts
 * from the defaults in Settings, lets each option overwrite its field and collects the remaining
 * arguments as up to two program paths. Only after the whole line is read does it fill in missing
 * paths and check that both programs can be executed and each locale can be loaded, so a bad setup
 * stops before anything is launched. Errors exit with status 2, a request for help with 0.
 */
#include "bench_arguments.h"

#include "launch_locale.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace startup_bench {

namespace {

// Help that was asked for goes to stdout, a complaint to stderr. Because this does not return, the
// lambdas in ParseArguments need no result for their failing paths.
[[noreturn]] void Usage(const char *self, int code)
{
    std::fprintf(code == 0 ? stdout : stderr,
                 "usage: %s [options] [PROGRAM [BARE_WINDOW]]\n"
                 "Launches PROGRAM and BARE_WINDOW in turn, in each locale, under a private Xvfb\n"
                 "server and prints the time to the window's map and first paint and the peak\n"
                 "memory, the locales side by side.\n"
                 "Defaults: the quantaro and startup_bare_window of the build this binary is in.\n"
                 "  --locales L,...  the locales, given to the programs as LANG with every LC_*\n"
                 "                  variable and LANGUAGE removed; the first is compared with\n"
                 "                  each other one (default ja_JP.UTF-8,C.UTF-8)\n"
                 "  --runs N        measured launches of each program in each locale (default 15,\n"
                 "                  at least 1)\n"
                 "  --warmup N      unmeasured launches of each in each locale before (default 2)\n"
                 "  --quiet-ms N    the window counts as settled after N ms without drawing\n"
                 "                  (default 300); VmHWM is read then\n"
                 "  --screen WxHxD  the Xvfb screen (default 1024x768x24)\n"
                 "  --verbose       let the programs and Xvfb write to the terminal\n",
                 self);
    std::exit(code);
}

// Empty items are dropped: "a,,b" gives "a" and "b", and "," gives an empty list, which the caller
// refuses.
std::vector<std::string> SplitList(const std::string &text)
{
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from <= text.size()) {
        // Without a further comma, find gives npos; min turns that into the end of the text, so
        // the last item is cut like the others and the loop then ends.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) {
            items.push_back(text.substr(from, comma - from));
        }
        from = comma + 1;
    }
    return items;
}

// A path directly under the root gives an empty string, which still works because the callers
// append a part that begins with a slash.
std::string Directory(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

Settings ParseArguments(int argc, char *argv[])
{
    Settings settings;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes the argument after the option and advances the loop's own i, so the value is not
        // read again as an option or a path.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(argv[0], 2);
            }
            return argv[++i];
        };
        const auto number = [&]() {
            const std::string text = value();
            int result = -1;
            // from_chars stops at the first character that does not fit, so the end is compared
            // too: "15x" is refused, as are an empty text, "-3" and a number too large for int.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), result);
            if (error != std::errc() || end != text.data() + text.size() || result < 0) {
                Usage(argv[0], 2);
            }
            return result;
        };
        if (argument == "--runs") {
            // A count of 0 is raised to 1 rather than refused; number() has already turned away
            // negative ones.
            settings.runs = std::max(1, number());
        } else if (argument == "--locales") {
            settings.locales = SplitList(value());
            if (settings.locales.empty()) {
                Usage(argv[0], 2);
            }
        } else if (argument == "--warmup") {
            settings.warmups = number();
        } else if (argument == "--quiet-ms") {
            settings.quiet = std::chrono::milliseconds(number());
        } else if (argument == "--screen") {
            settings.screen = value();
        } else if (argument == "--verbose") {
            settings.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            Usage(argv[0], 0);
        } else if (!argument.empty() && argument[0] == '-') {
            // Tested after the known options, so a misspelt one is not taken for a program path. A
            // program whose name begins with a dash can be given as "./-name".
            Usage(argv[0], 2);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() > 2) {
        Usage(argv[0], 2);
    }
    char self[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. The link
    // names the running binary itself, so the defaults do not depend on the current directory.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string here = length > 0
                                 ? Directory(std::string(self, static_cast<std::size_t>(length)))
                                 : std::string(".");
    // For a binary in /b/bench/startup this gives /b/bench/startup/../../src/ui/quantaro, that is
    // /b/src/ui/quantaro.
    settings.program = positional.size() > 0 ? positional[0] : here + "/../../src/ui/quantaro";
    settings.bare = positional.size() > 1 ? positional[1] : here + "/startup_bare_window";
    for (const std::string *path : {&settings.program, &settings.bare}) {
        if (access(path->c_str(), X_OK) != 0) {
            std::fprintf(stderr, "%s: not an executable file\n", path->c_str());
            std::exit(2);
        }
    }
    for (const std::string &locale : settings.locales) {
        if (!startup_bench::LocaleIsAvailable(locale)) {
            std::fprintf(stderr,
                         "%s: the locale is not available here; generate it first (Debian: "
                         "add it to /etc/locale.gen and run locale-gen)\n",
                         locale.c_str());
            std::exit(2);
        }
    }
    return settings;
}

} // namespace startup_bench

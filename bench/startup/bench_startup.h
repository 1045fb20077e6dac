// The parts of bench_startup and what they hand each other. It launches two programs in turn on
// a private Xvfb server, in each locale asked for, and times each launch from X11 events:
//   startup_options.cpp  the command line: one table of options and defaults, also for --help;
//   child_processes.cpp  starting, waiting for and ending the processes (Xvfb and the programs);
//   launch_observer.cpp  the X connection that watches the display, and one measured launch;
//   startup_report.cpp   the table of medians and spreads;
//   bench_startup.cpp    main: the rounds of launches.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace startup_bench {

using Clock = std::chrono::steady_clock;

// --- startup_options.cpp

struct Options
{
    std::string program; // the program measured
    std::string bare;    // the reference it is set against
    std::vector<std::string> locales;
    int runs = 0;
    int warmups = 0;
    std::chrono::milliseconds quiet{0};
    std::string screen;
    bool verbose = false;
    std::chrono::milliseconds timeout{30000}; // for one window to paint; not an option
};

// The options the arguments ask for; prints the usage and exits on --help, on a bad argument, a
// program that is not there or a locale this machine cannot load (it would run as C instead).
Options ParseOptions(int argc, char *argv[]);

// --- child_processes.cpp

// Starts arguments[0] in its own process group. The child dies with this process, even if this
// one is killed outright; keepFd stays open in the child.
pid_t Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
            bool quiet, int keepFd = -1);

// Waits up to the timeout for the child to end, then kills its group. Gives the wait status (-1
// when killed) and, when asked, the CPU time (user + system) of its whole life in ms.
int Reap(pid_t pid, std::chrono::milliseconds timeout, double *cpuMs = nullptr);

// For a child that was waited for elsewhere.
void ForgetChild(pid_t pid);

// Ends every child still running, then this process; installed for SIGINT, SIGTERM and the like.
void OnFatalSignal(int signal);
void KillAllChildren();

// An Xvfb server of its own (-displayfd: it takes a free display number and reports it).
class XvfbServer
{
public:
    XvfbServer(const std::string &screen, bool verbose);
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    int Display() const { return display_; }

private:
    pid_t pid_ = -1;
    int display_ = -1;
};

// This process's environment for a program on the display, as a desktop session gives the
// locale: LANG set, LC_ALL, every other LC_* and LANGUAGE removed. Without what would tie it to
// the desktop this runs on (its display, session bus, accessibility bridge).
std::vector<std::string> LaunchEnvironment(int display, const std::string &locale);

// --- launch_observer.cpp

struct XcbFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

// What one launch measured.
struct Launch
{
    double mapMs = 0;   // from just before fork to the MapNotify of its top-level window
    double paintMs = 0; // to the first DamageNotify on that window after its map
    double peakKiB = 0; // VmHWM once the window has painted and gone quiet
    double cpuMs = 0;   // user + system of the whole process
    int firstDamageWidth = 0;
    int firstDamageHeight = 0;
    int exitStatus = 0;
};

// The X connection that watches the root window of the display: which top-level windows are
// created and mapped, by which process, and when they are drawn (the Damage extension).
class Observer
{
public:
    explicit Observer(int display);
    ~Observer() { xcb_disconnect(connection_); }
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    // Launches the program and measures it; launches again, up to nine times, when its window
    // was mapped before this connection could watch its drawing.
    Launch Measure(const std::string &program, const std::vector<std::string> &environment,
                   const Options &options);

private:
    Launch LaunchOnce(const std::string &program, const std::vector<std::string> &environment,
                      const Options &options);
    std::optional<uint32_t> WindowPid(xcb_window_t window) const;
    void SendDeleteWindow(xcb_window_t window) const;
    xcb_atom_t Atom(const char *name) const;

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint8_t damageNotify_ = 0;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
};

// --- startup_report.cpp

// The launches of one locale.
struct LocaleLaunches
{
    std::string locale;
    std::vector<Launch> program;
    std::vector<Launch> bare;
};

void PrintLaunch(const char *who, const std::string &locale, int index, const Launch &launch);

// Medians with, in each locale, the program against the bare window, and for each program the
// first locale against every other one; then the spread (min to max) of every cell.
void PrintReport(const std::vector<LocaleLaunches> &locales);

} // namespace startup_bench

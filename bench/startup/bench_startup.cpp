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

#include "launch_locale.h"
#include "startup_report.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using startup_bench::Launch;
using startup_bench::LocaleLaunches;

// ---------------------------------------------------------------------------------------------
// Processes: everything started here is recorded so that a signal or an error ends it.

constexpr std::size_t kMaxChildren = 8;
volatile std::sig_atomic_t gChildGroups[kMaxChildren] = {};

void RememberChild(pid_t pid)
{
    for (auto &slot : gChildGroups) {
        if (slot == 0) {
            slot = pid;
            return;
        }
    }
}

void ForgetChild(pid_t pid)
{
    for (auto &slot : gChildGroups) {
        if (slot == pid) {
            slot = 0;
        }
    }
}

// Async-signal-safe: only kill().
void KillAllChildren()
{
    for (auto &slot : gChildGroups) {
        if (slot != 0) {
            kill(-static_cast<pid_t>(slot), SIGKILL);
            kill(static_cast<pid_t>(slot), SIGKILL);
        }
    }
}

void OnFatalSignal(int signal)
{
    KillAllChildren();
    for (auto &slot : gChildGroups) {
        if (slot != 0) {
            waitpid(static_cast<pid_t>(slot), nullptr, 0);
        }
    }
    _exit(128 + signal);
}

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Starts argv[0] in its own process group with the given environment. The child dies with this
// process even if this one is killed outright.
pid_t Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
            int keepFd, bool quiet)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &entry : environment) {
        envp.push_back(const_cast<char *>(entry.c_str()));
    }
    envp.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127);
        }
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            if (quiet) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
        }
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    setpgid(pid, pid);
    RememberChild(pid);
    return pid;
}

// Waits up to the timeout for the child to end; then kills its whole group. Gives the wait status
// and, when asked, the CPU time (user + system) the child used in its whole life, in ms.
int Reap(pid_t pid, std::chrono::milliseconds timeout, double *cpuMs = nullptr)
{
    int status = 0;
    rusage usage{};
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            break;
        }
        if (done < 0 || Clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            status = -1;
            break;
        }
        usleep(2000);
    }
    if (cpuMs != nullptr) {
        const auto ms = [](const timeval &time) {
            return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
        };
        *cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    kill(-pid, SIGKILL); // anything the child left behind in its group
    ForgetChild(pid);
    return status;
}

std::vector<std::string> ChildEnvironment(int display)
{
    static const std::array<const char *, 7> dropped = {
        "DISPLAY=",          "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",         "QT_ACCESSIBILITY=",
        "XDG_SESSION_TYPE=", "SESSION_MANAGER=", "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const bool drop = std::any_of(dropped.begin(), dropped.end(), [&](const char *prefix) {
            return text.rfind(prefix, 0) == 0;
        });
        if (!drop) {
            environment.push_back(text);
        }
    }
    environment.push_back("DISPLAY=:" + std::to_string(display));
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    environment.emplace_back("QT_ACCESSIBILITY=0"); // no AT-SPI bridge, so no D-Bus
    return environment;
}

// ---------------------------------------------------------------------------------------------
// Xvfb: started with -displayfd, so it picks a free display number itself and reports it.

class XvfbServer
{
public:
    XvfbServer(const std::string &screen, bool verbose)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::vector<std::string> arguments = {
            FindXvfb(), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
            "tcp",      "-noreset",   "+extension",           "DAMAGE"};
        std::vector<std::string> environment;
        for (char **entry = environ; *entry != nullptr; ++entry) {
            environment.emplace_back(*entry);
        }
        pid_ = Spawn(arguments, environment, fds[1], !verbose);
        close(fds[1]);

        std::string text;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        while (text.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd entry{fds[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[32];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        int number = -1;
        std::from_chars(text.data(), text.data() + text.size(), number);
        if (number < 0) {
            Stop();
            throw std::runtime_error("Xvfb did not start (is it installed?)");
        }
        display_ = number;
    }
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    int Display() const { return display_; }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Reap(pid_, std::chrono::seconds(5));
            pid_ = -1;
        }
    }

private:
    static std::string FindXvfb()
    {
        for (const char *candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb", "/bin/Xvfb"}) {
            if (access(candidate, X_OK) == 0) {
                return candidate;
            }
        }
        return "/usr/bin/Xvfb";
    }

    pid_t pid_ = -1;
    int display_ = -1;
};

// ---------------------------------------------------------------------------------------------
// The X connection that watches the root window.

struct XcbFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

class Observer
{
public:
    explicit Observer(int display)
    {
        const std::string name = ":" + std::to_string(display);
        connection_ = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            throw std::runtime_error("cannot connect to the Xvfb display " + name);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present) {
            throw std::runtime_error("the X server has no Damage extension");
        }
        damageFirstEvent_ = damage->first_event;
        XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        if (!version) {
            throw std::runtime_error("Damage version query failed");
        }

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmPid_ = Atom("_NET_WM_PID");
        wmProtocols_ = Atom("WM_PROTOCOLS");
        wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
        xcb_flush(connection_);
    }
    ~Observer() { xcb_disconnect(connection_); }
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    xcb_connection_t *Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    uint8_t DamageNotifyType() const { return damageFirstEvent_ + XCB_DAMAGE_NOTIFY; }

    std::optional<uint32_t> WindowPid(xcb_window_t window) const
    {
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
            return std::nullopt;
        }
        uint32_t pid = 0;
        std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
        return pid;
    }

    void SendDeleteWindow(xcb_window_t window) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(const char *name) const
    {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint8_t damageFirstEvent_ = 0;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
};

// ---------------------------------------------------------------------------------------------
// One launch.

struct Settings
{
    std::string program;
    std::string bare;
    std::vector<std::string> locales = {"ja_JP.UTF-8", "C.UTF-8"};
    int runs = 15;
    int warmups = 2;
    std::string screen = "1024x768x24";
    std::chrono::milliseconds quiet{300};
    std::chrono::milliseconds timeout{30000};
    bool verbose = false;
};

// A launch whose window was mapped before the observer could watch its drawing: not measured.
struct LaunchNotObserved : std::exception
{
};

std::optional<double> PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return std::nullopt;
}

Launch LaunchOnce(Observer &observer, const std::vector<std::string> &environment,
                  const std::string &path, const Settings &settings)
{
    xcb_connection_t *connection = observer.Connection();
    // Damage objects made for every new top-level window, so none of the window's drawing is
    // missed between its map and the moment its owner is known.
    struct Armed
    {
        xcb_damage_damage_t damage;
        unsigned int sequence; // of the request that made it
    };
    std::map<xcb_window_t, Armed> damages;
    const auto dropDamages = [&] {
        for (const auto &[window, armed] : damages) {
            xcb_damage_destroy(connection, armed.damage); // an error if the window is gone
        }
        damages.clear();
        xcb_flush(connection);
    };

    const auto start = Clock::now();
    const pid_t pid = Spawn({path}, environment, -1, !settings.verbose);

    Launch launch;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    Clock::time_point lastDamage;
    std::string failure;
    bool lateDamage = false;

    const auto fail = [&](const std::string &why) {
        if (failure.empty()) {
            failure = why;
        }
    };

    while (failure.empty()) {
        const auto now = Clock::now();
        if (now - start > settings.timeout) {
            fail("no window painted within the timeout");
            break;
        }
        if (painted && now - lastDamage >= settings.quiet) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ForgetChild(pid);
            fail("the program ended before its window painted (status " + std::to_string(status) +
                 ")");
            dropDamages();
            throw std::runtime_error(path + ": " + failure);
        }

        xcb_generic_event_t *raw = xcb_poll_for_event(connection);
        if (raw == nullptr) {
            if (xcb_connection_has_error(connection)) {
                fail("lost the X connection");
                break;
            }
            pollfd entry{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&entry, 1, 5);
            continue;
        }
        const auto received = Clock::now();
        std::unique_ptr<xcb_generic_event_t, XcbFree> event(raw);
        const uint8_t type = event->response_type & 0x7f;

        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(raw);
            if (created->parent == observer.Root() && !created->override_redirect) {
                const xcb_damage_damage_t damage = xcb_generate_id(connection);
                const xcb_void_cookie_t cookie = xcb_damage_create(
                    connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
                damages[created->window] = {damage, cookie.sequence};
            }
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(raw);
            if (map->event == observer.Root() && !map->override_redirect &&
                observer.WindowPid(map->window) == static_cast<uint32_t>(pid)) {
                mapped = received;
                window = map->window;
                // The server numbers an event with the last of our requests it had done: the
                // damage must have been made before the map, or the first paint may be missed.
                const auto armed = damages.find(window);
                if (armed == damages.end() ||
                    static_cast<uint16_t>(
                        map->sequence - static_cast<uint16_t>(armed->second.sequence)) >= 0x8000) {
                    lateDamage = true;
                    fail("the window was mapped before its damage report was set up");
                }
            }
        } else if (type == observer.DamageNotifyType()) {
            const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(raw);
            if (mapped && notify->drawable == window) {
                if (!painted) {
                    painted = received;
                    launch.firstDamageWidth = notify->area.width;
                    launch.firstDamageHeight = notify->area.height;
                }
                lastDamage = received;
            }
            // Re-arm the report so that later drawing is seen too (it tells when painting ends).
            xcb_damage_subtract(connection, notify->damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection);
        }
        // Errors (a damage made for a window that was already gone) and other events are ignored.
    }

    if (failure.empty()) {
        if (const auto peak = PeakResidentKiB(pid)) {
            launch.peakKiB = *peak;
        } else {
            fail("cannot read VmHWM");
        }
    }
    if (window != XCB_WINDOW_NONE) {
        observer.SendDeleteWindow(window);
    } else {
        kill(pid, SIGTERM);
    }
    launch.exitStatus = Reap(pid, std::chrono::seconds(10), &launch.cpuMs);
    dropDamages();
    // Drain whatever the closing produced so that the next launch starts clean.
    while (xcb_generic_event_t *rest = xcb_poll_for_event(connection)) {
        std::free(rest);
    }
    if (lateDamage) {
        throw LaunchNotObserved();
    }
    if (!failure.empty()) {
        throw std::runtime_error(path + ": " + failure);
    }
    launch.mapMs = MillisecondsBetween(start, *mapped);
    launch.paintMs = MillisecondsBetween(start, *painted);
    return launch;
}

// Launches again, up to twice, when a launch could not be observed from its start.
Launch Measure(Observer &observer, const std::vector<std::string> &environment,
               const std::string &path, const Settings &settings)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return LaunchOnce(observer, environment, path, settings);
        } catch (const LaunchNotObserved &) {
            if (attempt == 3) {
                throw std::runtime_error(path + ": mapped before its drawing could be watched");
            }
            std::printf("  (launch not observed from its start: launching again)\n");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Arguments.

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

std::vector<std::string> SplitList(const std::string &text)
{
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) {
            items.push_back(text.substr(from, comma - from));
        }
        from = comma + 1;
    }
    return items;
}

std::string Directory(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

Settings ParseArguments(int argc, char *argv[])
{
    Settings settings;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(argv[0], 2);
            }
            return argv[++i];
        };
        const auto number = [&]() {
            const std::string text = value();
            int result = -1;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), result);
            if (error != std::errc() || end != text.data() + text.size() || result < 0) {
                Usage(argv[0], 2);
            }
            return result;
        };
        if (argument == "--runs") {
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
            Usage(argv[0], 2);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() > 2) {
        Usage(argv[0], 2);
    }
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string here = length > 0
                                 ? Directory(std::string(self, static_cast<std::size_t>(length)))
                                 : std::string(".");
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

} // namespace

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

        // Every (program, locale) pair is one slot; each round launches every slot once.
        struct Slot
        {
            bool isProgram;
            std::size_t locale;
        };
        std::vector<Slot> slots;
        std::vector<std::vector<std::string>> environments;
        std::vector<LocaleLaunches> results;
        const std::vector<std::string> base = ChildEnvironment(server.Display());
        for (std::size_t k = 0; k < settings.locales.size(); ++k) {
            slots.push_back({true, k});
            slots.push_back({false, k});
            environments.push_back(startup_bench::WithLocale(base, settings.locales[k]));
            results.push_back({settings.locales[k], {}, {}});
        }
        const auto launch = [&](const Slot &slot) {
            return Measure(observer, environments[slot.locale],
                           slot.isProgram ? settings.program : settings.bare, settings);
        };

        for (int i = 0; i < settings.warmups; ++i) {
            for (const Slot &slot : slots) {
                launch(slot);
            }
        }
        for (int i = 0; i < settings.runs; ++i) {
            // Each round starts with another slot and every other round goes backwards, so that
            // no slot always follows the same one or always comes first.
            const std::size_t n = slots.size();
            const std::size_t first = static_cast<std::size_t>(i) % n;
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t step = i % 2 == 0 ? k : n - k;
                const Slot &slot = slots[(first + step) % n];
                LocaleLaunches &into = results[slot.locale];
                std::vector<Launch> &launches = slot.isProgram ? into.program : into.bare;
                launches.push_back(launch(slot));
                startup_bench::PrintLaunch(slot.isProgram ? "program" : "bare", into.locale, i + 1,
                                           launches.back());
            }
        }
        startup_bench::PrintReport(results);
    } catch (const std::exception &error) {
        KillAllChildren();
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
    return 0;
}

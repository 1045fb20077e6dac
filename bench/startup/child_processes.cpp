/*
 * Starts child processes with fork and execve, each in its own process group, and ends them with
 * signals to the whole group. Spawn records the pid in gChildren; Reap waits for the child, kills
 * what is left of its group and clears the record, while a caller that waits by itself must call
 * ForgetChild. Through that shared array the signal handler reaches children still running.
 * XvfbServer uses Spawn and Reap for the X server it owns, and LaunchEnvironment prepares the
 * variables for programs shown on a given display.
 */
#include "bench_startup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace startup_bench {
namespace {

// The process groups of the children still running, for the signal handler: a plain array,
// since a handler may only read memory and call kill().
volatile std::sig_atomic_t gChildren[8] = {};

void RememberChild(pid_t pid)
{
    // A slot of 0 is free; the pid goes into the first one.
    for (auto &slot : gChildren) {
        if (slot == 0) {
            slot = pid;
            return;
        }
    }
}

std::vector<std::string> OwnEnvironment()
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    return environment;
}

} // namespace

// Clears the record once the child has been waited for: the system may then give its pid to an
// unrelated process, which KillAllChildren would hit.
void ForgetChild(pid_t pid)
{
    for (auto &slot : gChildren) {
        if (slot == pid) {
            slot = 0;
        }
    }
}

void KillAllChildren()
{
    for (auto &slot : gChildren) {
        if (slot != 0) {
            // A negative pid addresses the whole group; the second call reaches the child itself
            // even if the group call fails.
            kill(-static_cast<pid_t>(slot), SIGKILL);
            kill(static_cast<pid_t>(slot), SIGKILL);
        }
    }
}

void OnFatalSignal(int signal)
{
    // All are killed before any is waited for, which keeps the blocking waits below short.
    KillAllChildren();
    for (auto &slot : gChildren) {
        if (slot != 0) {
            waitpid(static_cast<pid_t>(slot), nullptr, 0);
        }
    }
    // _exit skips destructors and atexit handlers, which must not run inside a signal handler.
    // SIGINT (2) gives exit status 130.
    _exit(128 + signal);
}

pid_t Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
            bool quiet, int keepFd)
{
    // Both pointer arrays borrow the callers' strings and are built before the fork, so the child
    // has no memory to allocate.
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
        // Done here and again in the parent, so the group exists whichever of the two runs first.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127); // the parent died before the line above
        }
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            if (quiet) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
        }
        // Also closes devNull when it is 3 or above; a keepFd of -1 keeps nothing.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        // execve takes argv[0] as a path, without searching PATH, and returns only on failure.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    setpgid(pid, pid);
    RememberChild(pid);
    return pid;
}

int Reap(pid_t pid, std::chrono::milliseconds timeout, double *cpuMs)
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
            // This wait blocks, so the killed child is still collected with its CPU time; -1 then
            // replaces its real status.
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

XvfbServer::XvfbServer(const std::string &screen, bool verbose)
{
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_ = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                  "-nolisten", "tcp", "-noreset", "+extension", "DAMAGE"},
                 OwnEnvironment(), !verbose, fds[1]);
    // With this copy closed, an early exit of Xvfb ends the pipe, and the loop stops without
    // waiting for the deadline.
    close(fds[1]);

    // Xvfb writes the display number it took, and a newline, once it accepts connections.
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (text.find('\n') == std::string::npos) {
        // Worked out afresh on each pass, so the 15 seconds cover the whole wait, not each read.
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
    // "99\n" gives 99; without a leading number display_ keeps its earlier value.
    std::from_chars(text.data(), text.data() + text.size(), display_);
    if (display_ < 0) {
        // The destructor does not run when the constructor throws, so the child is ended here.
        kill(pid_, SIGKILL);
        Reap(pid_, std::chrono::seconds(5));
        throw std::runtime_error("Xvfb did not start (Debian: apt-get install xvfb)");
    }
}

XvfbServer::~XvfbServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        Reap(pid_, std::chrono::seconds(5));
        pid_ = -1;
    }
}

std::vector<std::string> LaunchEnvironment(int display, const std::string &locale)
{
    static constexpr const char *kDropped[] = {"LC_",
                                               "LANG=",
                                               "LANGUAGE=",
                                               "DISPLAY=",
                                               "WAYLAND_DISPLAY=",
                                               "QT_QPA_PLATFORM=",
                                               "QT_ACCESSIBILITY=",
                                               "XDG_SESSION_TYPE=",
                                               "SESSION_MANAGER=",
                                               "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> environment;
    for (const std::string &entry : OwnEnvironment()) {
        // Matches only at the start of an entry: "LC_" drops LC_ALL and LC_TIME alike, while
        // "LANG=" does not match LANGUAGE.
        if (std::none_of(std::begin(kDropped), std::end(kDropped),
                         [&](const char *prefix) { return entry.rfind(prefix, 0) == 0; })) {
            environment.push_back(entry);
        }
    }
    environment.push_back("LANG=" + locale);
    environment.push_back("DISPLAY=:" + std::to_string(display));
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    environment.emplace_back("QT_ACCESSIBILITY=0"); // no AT-SPI bridge, so no D-Bus
    return environment;
}

} // namespace startup_bench

#include "child_processes.h"

#include "startup_clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace startup_bench {

namespace {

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

} // namespace

void ForgetChild(pid_t pid)
{
    for (auto &slot : gChildGroups) {
        if (slot == pid) {
            slot = 0;
        }
    }
}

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

} // namespace startup_bench

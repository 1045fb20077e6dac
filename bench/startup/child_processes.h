// The processes the start-up benchmark starts (the programs it measures and Xvfb): each in its own
// process group, and recorded, so that an error or a fatal signal ends every one of them.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace startup_bench {

// Starts argv[0] in its own process group with the given environment. The child dies with this
// process even if this one is killed outright.
pid_t Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
            int keepFd, bool quiet);

// Waits up to the timeout for the child to end; then kills its whole group. Gives the wait status
// and, when asked, the CPU time (user + system) the child used in its whole life, in ms.
int Reap(pid_t pid, std::chrono::milliseconds timeout, double *cpuMs = nullptr);

// For a child that was waited for elsewhere.
void ForgetChild(pid_t pid);

// Async-signal-safe: only kill().
void KillAllChildren();

// The handler of the signals that end the benchmark: ends every child, then this process.
void OnFatalSignal(int signal);

// This process's environment for a program shown on the given display, without what would tie
// it to the desktop this runs on (its display, session bus and accessibility bridge).
std::vector<std::string> ChildEnvironment(int display);

} // namespace startup_bench

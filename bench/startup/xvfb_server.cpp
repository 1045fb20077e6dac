/*
 * Runs Xvfb as a child process and learns its display number through a pipe, waiting at most 15
 * seconds. The constructor returns only once it has a number and otherwise throws; the child is
 * ended with SIGTERM and reaped.
 */
#include "xvfb_server.h"

#include "child_processes.h"
#include "startup_clock.h"

#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace startup_bench {

XvfbServer::XvfbServer(const std::string &screen, bool verbose)
{
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Only this process reads the pipe, so the read end is not to survive an exec.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::vector<std::string> arguments = {
        FindXvfb(), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
        "tcp",      "-noreset",   "+extension",           "DAMAGE"};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    pid_ = Spawn(arguments, environment, fds[1], !verbose);
    // With this copy closed, read() reports end of file if the server dies, instead of waiting for
    // the deadline.
    close(fds[1]);

    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    // The number may arrive in pieces; the newline ends it. The deadline is fixed, so each poll
    // gets only the time left.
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
    // Parsing stops at the newline, "99\n" giving 99; without digits number stays -1.
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (number < 0) {
        // The destructor does not run when the constructor throws, so the child is ended here.
        Stop();
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    }
    display_ = number;
}

void XvfbServer::Stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        Reap(pid_, std::chrono::seconds(5));
        // Makes a second call do nothing, as when the destructor follows an explicit Stop().
        pid_ = -1;
    }
}

std::string XvfbServer::FindXvfb()
{
    for (const char *candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb", "/bin/Xvfb"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return "/usr/bin/Xvfb";
}

} // namespace startup_bench

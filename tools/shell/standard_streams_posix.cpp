/*
 * Input is read straight from the descriptor, while output may wait in the C library's buffer
 * until Flush.
 */
#include "shell/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace quantaro::shell {

std::vector<QByteArray> CommandArguments(int argc, char *argv[])
{
    std::vector<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

bool InConsoleOfItsOwn()
{
    return false;
}

void WaitForKey() {}

Io StandardStreams()
{
    Io io;
    // Unlike fread, read returns what a pipe or terminal has ready without waiting for size bytes.
    io.Read = [](char *buffer, std::size_t size) -> long long {
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, buffer, size);
            // A signal that interrupts the wait is retried, not reported as -1.
            if (count >= 0 || errno != EINTR) {
                return count;
            }
        }
    };
    io.Write = [](QByteArrayView bytes) {
        return std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
               static_cast<std::size_t>(bytes.size());
    };
    io.WriteError = [](QByteArrayView bytes) {
        std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    };
    // The stream's error flag is sticky, so an earlier failed write still gives false when nothing
    // is left to flush.
    io.Flush = [] { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; };
    return io;
}

} // namespace quantaro::shell

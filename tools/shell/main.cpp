// quantaro-convert QUANTITY FROM TO [VALUE...]: Quantaro's conversions from the shell. The
// command itself is shell_converter.cpp; this connects it to the process's standard streams.

#include "shell/shell_converter.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    std::vector<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    quantaro::shell::Io io;
    io.Read = [](char *buffer, std::size_t size) -> long long {
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, buffer, size);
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
    io.Flush = [] { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; };
    return quantaro::shell::Run(arguments, io);
}

// quantaro-convert QUANTITY FROM TO [VALUE...]: Quantaro's conversions from the shell. The
// command itself is shell_converter.cpp; this connects it to the process's arguments and standard
// streams (standard_streams.h).

#include "shell/shell_converter.h"
#include "shell/standard_streams.h"

int main(int argc, char *argv[])
{
    const auto arguments = quantaro::shell::CommandArguments(argc, argv);
    const auto io = quantaro::shell::StandardStreams();
    // Double-clicked, the window would close with the help before it could be read.
    if (arguments.empty() && quantaro::shell::InConsoleOfItsOwn()) {
        const int status = quantaro::shell::RunInOwnConsole(io);
        quantaro::shell::WaitForKey();
        return status;
    }
    return quantaro::shell::Run(arguments, io);
}

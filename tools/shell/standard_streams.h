#pragma once

// The process's side of the command: its arguments and standard streams as Run takes them. The
// command speaks UTF-8 everywhere; on a system whose arguments or console use another encoding,
// this is where the translation happens (standard_streams_posix.cpp, standard_streams_windows.cpp).

#include "shell/shell_converter.h"

#include <QByteArray>
#include <vector>

namespace quantaro::shell {

// The arguments after the program name, as UTF-8 (on POSIX systems, the bytes of argv as they are).
std::vector<QByteArray> CommandArguments(int argc, char *argv[]);

// Whether the process is alone in a console window that was opened for it and closes when it
// ends, with its input and output there: a console program double-clicked in Windows' Explorer.
// Never on POSIX systems.
bool InConsoleOfItsOwn();

// Waits for a key pressed in that console.
void WaitForKey();

// Standard input, output and error. To a file or a pipe the bytes pass unchanged in both
// directions.
Io StandardStreams();

} // namespace quantaro::shell

// quantaro-convert QUANTITY FROM TO [VALUE...]: Quantaro's conversions from the shell. The
// command itself is shell_converter.cpp; this connects it to the process's arguments and standard
// streams (standard_streams.h).

#include "shell/shell_converter.h"
#include "shell/standard_streams.h"

int main(int argc, char *argv[])
{
    return quantaro::shell::Run(quantaro::shell::CommandArguments(argc, argv),
                                quantaro::shell::StandardStreams());
}

// The figures of one launch, and the table that sets those of many side by side: the program and
// the bare window, in every locale measured.
#pragma once

#include <string>
#include <vector>

namespace startup_bench {

struct Launch
{
    double mapMs = 0;
    double paintMs = 0;
    double peakKiB = 0;
    double cpuMs = 0;
    int firstDamageWidth = 0;
    int firstDamageHeight = 0;
    int exitStatus = 0;
};

// The launches of one locale.
struct LocaleLaunches
{
    std::string locale;
    std::vector<Launch> program;
    std::vector<Launch> bare;
};

void PrintLaunch(const char *who, const std::string &locale, int index, const Launch &launch);

// Medians with, for each locale, the program against the bare window, and across locales, every
// locale against the first one; then the spread (min to max) of every cell.
void PrintReport(const std::vector<LocaleLaunches> &locales);

} // namespace startup_bench

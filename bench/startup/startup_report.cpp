/*
 * Prints launch figures as text on standard output: one line for a single launch, and a report
 * made of a table of medians with ratios followed by a table of ranges. Both tables walk the same
 * list of measures and reduce each locale's launches to a median, a minimum and a maximum. Columns
 * follow the order of the locales passed in, and the first of them is the numerator of every ratio
 * across locales. Nothing is kept between calls.
 */
#include "bench_startup.h"

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>

namespace startup_bench {
namespace {

// The locale without its encoding, for the headings of ratio columns: "ja_JP.UTF-8" -> "ja_JP".
std::string ShortLocaleName(const std::string &locale)
{
    // Without either character find_first_of gives npos and substr keeps the whole name, so "C"
    // stays "C".
    return locale.substr(0, locale.find_first_of(".@"));
}

struct Summary
{
    double median = 0;
    double min = 0;
    double max = 0;
};

// Takes the values by copy because sorting reorders them.
Summary Summarise(std::vector<double> values)
{
    Summary summary;
    // front() and back() need at least one element; an empty list gives zeros.
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    summary.min = values.front();
    summary.max = values.back();
    // An odd count takes the middle value, an even one the mean of the middle two: 10, 12, 20, 40
    // gives (12 + 20) / 2 = 16.
    summary.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return summary;
}

struct Measure
{
    const char *name;
    const char *unit;
    // A pointer to member lets one loop read any figure of Launch, provided it is a double; the
    // int fields do not fit here.
    double Launch::*field;
    // Multiplies the stored figure to give the printed unit: 51200 KiB * 1/1024 = 50 MiB.
    double scale;
};

// One entry gives a group of rows in both tables, in this order.
constexpr Measure kMeasures[] = {{"window mapped", "ms", &Launch::mapMs, 1.0},
                                 {"first paint", "ms", &Launch::paintMs, 1.0},
                                 {"peak RSS (VmHWM)", "MiB", &Launch::peakKiB, 1.0 / 1024},
                                 {"CPU user+sys", "ms", &Launch::cpuMs, 1.0}};

Summary Summarise(const std::vector<Launch> &launches, const Measure &measure)
{
    std::vector<double> values;
    for (const Launch &launch : launches) {
        values.push_back(launch.*measure.field * measure.scale);
    }
    return Summarise(values);
}

// Headings and rows share these widths, which is what keeps the columns aligned.
constexpr int kNameWidth = 18;
constexpr int kWhoWidth = 13;
constexpr int kCellWidth = 15;

void PrintHeading(const char *title, const std::vector<LocaleLaunches> &locales, bool ratios)
{
    std::printf("\n%-*s %-*s", kNameWidth, title, kWhoWidth, "");
    for (const LocaleLaunches &column : locales) {
        std::printf(" %*s", kCellWidth, column.locale.c_str());
    }
    if (ratios) {
        // Starts at 1, since the first locale against itself would be 1. The rows must add the
        // same number of cells.
        for (std::size_t k = 1; k < locales.size(); ++k) {
            const std::string heading =
                ShortLocaleName(locales.front().locale) + "/" + ShortLocaleName(locales[k].locale);
            std::printf(" %*s", kCellWidth, heading.c_str());
        }
    }
    std::printf("\n");
}

void PrintMedians(const std::vector<LocaleLaunches> &locales)
{
    PrintHeading("median", locales, true);
    for (const Measure &measure : kMeasures) {
        std::vector<double> program;
        std::vector<double> bare;
        for (const LocaleLaunches &column : locales) {
            program.push_back(Summarise(column.program, measure).median);
            bare.push_back(Summarise(column.bare, measure).median);
        }
        // acrossLocales sets both the precision and the extra cells: measured rows get one decimal
        // and the locale ratios, the program/bare row two decimals and no further cells.
        const auto row = [&](const char *name, const char *who, const std::vector<double> &values,
                             bool acrossLocales, const char *unit) {
            std::printf("%-*s %-*s", kNameWidth, name, kWhoWidth, who);
            for (double value : values) {
                std::printf(" %*.*f", kCellWidth, acrossLocales ? 1 : 2, value);
            }
            if (acrossLocales) {
                for (std::size_t k = 1; k < values.size(); ++k) {
                    // With medians of 300 in the first locale and 240 in this one the cell is
                    // 1.250; above 1 means the first locale's figure is larger.
                    std::printf(" %*.3f", kCellWidth, values.front() / values[k]);
                }
            }
            std::printf("  %s\n", unit);
        };
        std::vector<double> ratio;
        for (std::size_t k = 0; k < locales.size(); ++k) {
            // Both lists were filled by the same loop, so index k is the same locale in each.
            ratio.push_back(program[k] / bare[k]);
        }
        row(measure.name, "program", program, true, measure.unit);
        row("", "bare window", bare, true, measure.unit);
        row("", "program/bare", ratio, false, "");
    }
}

void PrintSpread(const std::vector<LocaleLaunches> &locales)
{
    PrintHeading("min - max", locales, false);
    for (const Measure &measure : kMeasures) {
        for (const bool isProgram : {true, false}) {
            std::printf("%-*s %-*s", kNameWidth, isProgram ? measure.name : "", kWhoWidth,
                        isProgram ? "program" : "bare window");
            for (const LocaleLaunches &column : locales) {
                const Summary summary =
                    Summarise(isProgram ? column.program : column.bare, measure);
                char cell[64];
                // Formatted as one string first, so that the whole range is right-aligned as a
                // single cell.
                std::snprintf(cell, sizeof cell, "%.1f - %.1f", summary.min, summary.max);
                std::printf(" %*s", kCellWidth, cell);
            }
            std::printf("  %s\n", measure.unit);
        }
    }
}

} // namespace

void PrintLaunch(const char *who, const std::string &locale, int index, const Launch &launch)
{
    // exitStatus is a raw wait status, not an exit code: on Linux 256 prints as 1. A negative
    // status, or one that is no normal exit, prints as "killed".
    std::printf("  %-8s %-12s %3d  map %6.1f ms  paint %6.1f ms  VmHWM %6.0f KiB  CPU %6.1f ms  "
                "first damage %dx%d  exit %s\n",
                who, locale.c_str(), index, launch.mapMs, launch.paintMs, launch.peakKiB,
                launch.cpuMs, launch.firstDamageWidth, launch.firstDamageHeight,
                launch.exitStatus >= 0 && WIFEXITED(launch.exitStatus)
                    ? std::to_string(WEXITSTATUS(launch.exitStatus)).c_str()
                    : "killed");
    // Output to a pipe or file is buffered in blocks; flushing shows each launch at once.
    std::fflush(stdout);
}

void PrintReport(const std::vector<LocaleLaunches> &locales)
{
    // The code below reads locales.front(), which needs an element.
    if (locales.empty()) {
        return;
    }
    PrintMedians(locales);
    PrintSpread(locales);
    // The count comes from the first locale's program launches and stands for every list, so the
    // lists must be equally long.
    std::printf("\n(%zu launches of each program in each locale, all in one run, interleaved.\n"
                " program/bare: median of the program / median of the bare window, same locale.\n",
                locales.front().program.size());
    if (locales.size() > 1) {
        std::printf(" %s/...: median in %s / median in the other locale, same program.\n",
                    ShortLocaleName(locales.front().locale).c_str(),
                    locales.front().locale.c_str());
    }
    std::printf(" CPU: the whole life of the process, start to exit, less sensitive to load.)\n");
}

} // namespace startup_bench

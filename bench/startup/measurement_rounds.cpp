#include "measurement_rounds.h"

#include "launch_locale.h"
#include "launch_measurement.h"

namespace startup_bench {

std::vector<LocaleLaunches> MeasureInRounds(Observer &observer,
                                            const std::vector<std::string> &environment,
                                            const Settings &settings)
{
    // Every (program, locale) pair is one slot; each round launches every slot once.
    struct Slot
    {
        bool isProgram;
        std::size_t locale;
    };
    std::vector<Slot> slots;
    std::vector<std::vector<std::string>> environments;
    std::vector<LocaleLaunches> results;
    for (std::size_t k = 0; k < settings.locales.size(); ++k) {
        slots.push_back({true, k});
        slots.push_back({false, k});
        environments.push_back(WithLocale(environment, settings.locales[k]));
        results.push_back({settings.locales[k], {}, {}});
    }
    const auto launch = [&](const Slot &slot) {
        return Measure(observer, environments[slot.locale],
                       slot.isProgram ? settings.program : settings.bare, settings);
    };

    for (int i = 0; i < settings.warmups; ++i) {
        for (const Slot &slot : slots) {
            launch(slot);
        }
    }
    for (int i = 0; i < settings.runs; ++i) {
        // Each round starts with another slot and every other round goes backwards, so that
        // no slot always follows the same one or always comes first.
        const std::size_t n = slots.size();
        const std::size_t first = static_cast<std::size_t>(i) % n;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t step = i % 2 == 0 ? k : n - k;
            const Slot &slot = slots[(first + step) % n];
            LocaleLaunches &into = results[slot.locale];
            std::vector<Launch> &launches = slot.isProgram ? into.program : into.bare;
            launches.push_back(launch(slot));
            PrintLaunch(slot.isProgram ? "program" : "bare", into.locale, i + 1, launches.back());
        }
    }
    return results;
}

} // namespace startup_bench

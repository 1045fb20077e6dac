// Throughput of the logic behind the window's buttons, text in and text out, on one core:
// ConvertQuantity on the shortest and the longest chains, the base-to-base pass-through and a
// text that does not read; CalculateAnswer for each sign; ReadNumber and WriteNumber alone.
// Every case reports items per second (one item = one conversion, calculation, reading or
// writing). The default locale is en_US, set explicitly, so the figures do not depend on the
// environment the benchmark runs in.

#include "calculator/simple_calculation.h"
#include "conversion/convert_quantity.h"
#include "conversion/unit_catalogue.h"
#include "core/errors.h"
#include "core/number_text.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>

#include <cstddef>
#include <vector>

namespace {

using quantaro::Quantity;
using quantaro::UnitCatalogue;
using quantaro::UnitCategory;

// Units by their button position: "長さ" (meter, inch, ...) and "温度" (K, C, F).
constexpr std::size_t kMeter = 0;
constexpr std::size_t kInch = 1;
constexpr std::size_t kFahrenheit = 2;

// One click of a convert button: the category, the typed text and the two checked units. The
// flags are made once, as the radio buttons would hold them.
void Convert(benchmark::State &state, Quantity quantity, std::size_t from, std::size_t to,
             const char16_t *text)
{
    const UnitCategory &category = UnitCatalogue::Category(quantity);
    const std::vector<bool> fromFlags = quantaro::SingleUnitFlags(category, from);
    const std::vector<bool> toFlags = quantaro::SingleUnitFlags(category, to);
    const QString input = QString::fromUtf16(text);
    for (auto _ : state) {
        QString output = quantaro::ConvertQuantity(category, input, fromFlags, toFlags);
        benchmark::DoNotOptimize(output);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(quantaro::ConvertQuantity(category, input, fromFlags, toFlags).toStdString());
}

// 1 step: nothing to the base, one division from it.
BENCHMARK_CAPTURE(Convert, meter_to_inch_1_step, Quantity::Length, kMeter, kInch, u"1");
// 8 steps: four to the base and four back, the longest chain of the catalogue.
BENCHMARK_CAPTURE(Convert, fahrenheit_to_fahrenheit_8_steps, Quantity::Temperature, kFahrenheit,
                  kFahrenheit, u"98.6");
// 0 steps: the typed text comes back verbatim.
BENCHMARK_CAPTURE(Convert, meter_to_meter_pass_through, Quantity::Length, kMeter, kMeter, u"1");
// The same 8 steps from a text typed with a Japanese input method.
BENCHMARK_CAPTURE(Convert, fahrenheit_to_fahrenheit_full_width, Quantity::Temperature, kFahrenheit,
                  kFahrenheit, u"９８．６");

// A text that does not read: the first step raises the conversion error, caught here as the
// event dispatch would catch it.
void ConvertFailing(benchmark::State &state)
{
    const UnitCategory &category = UnitCatalogue::Category(Quantity::Length);
    const std::vector<bool> fromFlags = quantaro::SingleUnitFlags(category, kInch);
    const std::vector<bool> toFlags = quantaro::SingleUnitFlags(category, kMeter);
    const QString input = QStringLiteral("abc");
    std::size_t errors = 0;
    for (auto _ : state) {
        try {
            QString output = quantaro::ConvertQuantity(category, input, fromFlags, toFlags);
            benchmark::DoNotOptimize(output);
        } catch (const quantaro::Exception &) {
            ++errors;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(errors == static_cast<std::size_t>(state.iterations()) ? "every one raised"
                                                                          : "NOT RAISED");
}
BENCHMARK(ConvertFailing)->Name("Convert/abc_inch_to_meter_error");

// "＝" with each sign of the selector, in the selector's order.
void Calculate(benchmark::State &state)
{
    const QString sign = quantaro::CalculatorSigns().at(state.range(0));
    const QString first = QStringLiteral("1234.5");
    const QString second = QStringLiteral("6.78");
    for (auto _ : state) {
        QString answer = quantaro::CalculateAnswer(first, sign, second);
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(sign.toStdString() + " -> " +
                   quantaro::CalculateAnswer(first, sign, second).toStdString());
}
BENCHMARK(Calculate)->DenseRange(0, 3);

// Reading a text with the default locale (what every conversion does) and with a locale given.
void Read(benchmark::State &state, const char16_t *text, bool explicitLocale)
{
    const QString input = QString::fromUtf16(text);
    const QLocale locale;
    for (auto _ : state) {
        auto value =
            explicitLocale ? quantaro::ReadNumber(input, locale) : quantaro::ReadNumber(input);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(Read, decimal_default_locale, u"98.6", false);
BENCHMARK_CAPTURE(Read, decimal_given_locale, u"98.6", true);
BENCHMARK_CAPTURE(Read, full_width_default_locale, u"９８．６", false);
BENCHMARK_CAPTURE(Read, junk_default_locale, u"abc", false);

void Write(benchmark::State &state, double value, bool explicitLocale)
{
    const QLocale locale;
    for (auto _ : state) {
        auto text =
            explicitLocale ? quantaro::WriteNumber(value, locale) : quantaro::WriteNumber(value);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(Write, fixed_default_locale, 98.6, false);
BENCHMARK_CAPTURE(Write, fixed_given_locale, 98.6, true);
BENCHMARK_CAPTURE(Write, exponent_default_locale, 6.24149596175211e18, false);

} // namespace

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

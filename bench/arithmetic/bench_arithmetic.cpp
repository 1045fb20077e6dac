// Nanoseconds per operation of ComputeExtended (integers only) and, where the platform has it,
// ComputeExtendedX87. The operands are ordinary finite values of mixed magnitudes, so every
// operation goes through the full rounding path and none faults.

#include "core/extended_arithmetic.h"
#include "core/number_text.h"
#include "reference/x87_arithmetic.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using quantaro::ArithmeticOp;
using quantaro::ArithmeticResult;

// The mask in RunOperation relies on this being a power of two: after index 4095 comes 4096 &
// 4095, which is 0.
constexpr std::size_t kPairCount = 4096; // a power of two, for cheap wrap-around

// The generator starts from a fixed state, so each run and each engine gets the same operands and
// their times can be compared.
std::vector<std::pair<double, double>> MakeOperands()
{
    // Xorshift maps zero to zero, so the starting state must not be zero.
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const auto value = [&next] {
        const std::uint64_t bits = next();
        // The top 52 bits fill the fraction exactly, giving a significand from 1 up to but not
        // including 2, so no operand, and hence no divisor, is zero.
        const double significand = 1.0 + static_cast<double>(bits >> 12) * 0x1p-52;
        // The remainder runs from 0 to 120, so exponents run from -60 to 60. Products and
        // quotients stay between about 2^-121 and 2^122, far inside the range of a double.
        const int exponent = static_cast<int>(bits % 121) - 60;
        // Bit 11 gives the sign; it lies just below the bits the significand uses.
        return (bits & 0x800) != 0 ? -std::ldexp(significand, exponent)
                                   : std::ldexp(significand, exponent);
    };
    std::vector<std::pair<double, double>> operands(kPairCount);
    for (auto &pair : operands) {
        pair.first = value();
        pair.second = value();
    }
    return operands;
}

// The engine is a template argument, so the call target is fixed at compile time instead of being
// read from a pointer in the timed loop.
template <ArithmeticResult (*Compute)(ArithmeticOp, double, double)>
void RunOperation(benchmark::State &state)
{
    // The library may call this function several times while it settles on an iteration count; the
    // static table is built once per engine, outside the timed loop.
    static const std::vector<std::pair<double, double>> operands = MakeOperands();
    const auto op = static_cast<ArithmeticOp>(state.range(0));
    std::size_t index = 0;
    for (auto _ : state) {
        const auto &[left, right] = operands[index];
        ArithmeticResult result = Compute(op, left, right);
        benchmark::DoNotOptimize(result);
        index = (index + 1) & (kPairCount - 1);
    }
    state.SetLabel(op == ArithmeticOp::Add        ? "add"
                   : op == ArithmeticOp::Subtract ? "subtract"
                   : op == ArithmeticOp::Multiply ? "multiply"
                                                  : "divide");
}

void OperationArguments(benchmark::internal::Benchmark *benchmark)
{
    for (const ArithmeticOp op : {ArithmeticOp::Add, ArithmeticOp::Subtract, ArithmeticOp::Multiply,
                                  ArithmeticOp::Divide}) {
        benchmark->Arg(static_cast<int>(op));
    }
}

void BM_ComputeExtended(benchmark::State &state)
{
    RunOperation<quantaro::ComputeExtended>(state);
}
BENCHMARK(BM_ComputeExtended)->Apply(OperationArguments);

#ifdef QUANTARO_HAVE_X87_ORACLE
void BM_ComputeExtendedX87(benchmark::State &state)
{
    RunOperation<quantaro::ComputeExtendedX87>(state);
}
BENCHMARK(BM_ComputeExtendedX87)->Apply(OperationArguments);
#endif

} // namespace

// A whole conversion, text in and text out, on the longest chain of the catalogue (degree
// Fahrenheit to degree Fahrenheit: eight steps), with each engine: the engine's share of what a
// user waits for.
template <ArithmeticResult (*Compute)(ArithmeticOp, double, double)>
void RunFahrenheitRoundTrip(benchmark::State &state)
{
    // For 98.6 the chain gives 66.6, 333, 37 and 310.15 on the way to kelvin, then 37, 333, 66.6
    // and 98.6 on the way back, up to rounding.
    static constexpr std::pair<ArithmeticOp, double> kChain[] = {
        {ArithmeticOp::Subtract, 32}, {ArithmeticOp::Multiply, 5},      {ArithmeticOp::Divide, 9},
        {ArithmeticOp::Add, 273.15},  {ArithmeticOp::Subtract, 273.15}, {ArithmeticOp::Multiply, 9},
        {ArithmeticOp::Divide, 5},    {ArithmeticOp::Add, 32}};
    const QString input = QStringLiteral("98.6");
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) {
        double value = quantaro::ReadNumber(input, locale).value_or(0.0);
        for (const auto &[op, constant] : kChain) {
            // Each step needs the result of the one before, so the steps cannot overlap as the
            // independent pairs in RunOperation can.
            value = Compute(op, value, constant).value;
        }
        auto text = quantaro::WriteNumber(value, locale);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ConversionWithEngine(benchmark::State &state)
{
    RunFahrenheitRoundTrip<quantaro::ComputeExtended>(state);
}
BENCHMARK(BM_ConversionWithEngine);

#ifdef QUANTARO_HAVE_X87_ORACLE
void BM_ConversionWithX87(benchmark::State &state)
{
    RunFahrenheitRoundTrip<quantaro::ComputeExtendedX87>(state);
}
BENCHMARK(BM_ConversionWithX87);
#endif

BENCHMARK_MAIN();

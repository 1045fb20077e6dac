#pragma once

// quantaro-convert --explain: one value's conversion shown step by step. The conversion is the
// one the command runs without --explain (ConvertText with a StepObserver): each step's operands,
// its 64-bit intermediate and its double are what the engine itself used and made; only the
// exact result beside them is worked out here, in integers, to show what each rounding did.

#include "shell/exact_number.h"
#include "shell/shell_converter.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace quantaro::shell {

struct ExplainedStep
{
    ChainSide side = ChainSide::ToBase;
    std::size_t index = 0;         // within its chain, from 0
    std::size_t count = 0;         // steps of that chain
    const UnitDef *unit = nullptr; // the unit whose chain it is
    const ConversionStep *step = nullptr;
    std::optional<double> left; // the running value as the step read it; none if it did not read
    std::optional<ExactNumber> exact;  // left op constant, before any rounding
    ExtendedIntermediate intermediate; // the engine's first rounding
    std::optional<double> result;      // its second; none when the step failed
    QString text;                      // the result as the window writes it
    QString error;                     // the message that stopped the conversion here
};

struct Explanation
{
    std::optional<double> input; // the value's text as a number; none when it does not read
    bool copied = false;         // the base unit on both sides: no step ran
    std::vector<ExplainedStep> steps;
    ValueOutcome outcome; // exactly what ConvertText gives
};

Explanation Explain(const Conversion &conversion, const QString &value);

// Whether a step's first rounding (to 64 bits) and second (to a double) changed the value.
bool FirstRoundingChanged(const ExplainedStep &step);
bool SecondRoundingChanged(const ExplainedStep &step);

// For people, in the user's language: a heading with the value's position ("value 1", "line 3")
// and the value as an error line shows it (ShowValue), a block for each step, and last the result
// line exactly as the command writes it without --explain (left out when the value failed: its
// error goes to the error stream as then).
QByteArray ExplanationText(const Conversion &conversion, const QByteArray &position,
                           const QByteArray &shownValue, const Explanation &explanation);

// For scripts: tab-separated rows under one heading line, the same in every language.
QByteArray ExplanationColumns();
QByteArray ExplanationRows(const Conversion &conversion, std::size_t number, const QString &value,
                           const Explanation &explanation);

} // namespace quantaro::shell

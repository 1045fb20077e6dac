// quantaro-convert's command (arguments, standard input in chunks of any size, output and exit
// status), run in-process. Properties:
// - the exit status is 0, 1 or 2, and 2 exactly when a name is unknown or words are missing;
// - with valid names, the output is each value's ConvertQuantity text in order, one per line,
//   for the values that succeed; each failing value has one error line naming its position and
//   its message; the status is 1 exactly when some value failed (or the output failed);
// - input lines split at '\n' with one '\r' before it dropped, the last one without a newline;
// - --help, --version and --list succeed and write nothing to the error stream;
// - with --explain, in either format, the status and the error stream are the same, the text
//   ends with the plain output's last line and the tsv's result rows hold the plain output.

#include "conversion/convert_quantity.h"
#include "fuzz_support.h"
#include "shell/shell_converter.h"

#include <algorithm>
#include <utility>

using namespace quantaro;
using namespace quantaro::fuzz;

namespace {

// One name argument of the command line. The text is passed on as it stands, while valid and index
// hold the harness's own verdict on it: the position in the catalogue for a quantity, or in the
// category's unit list for a unit.
struct Word
{
    QByteArray text;
    bool valid = false;
    std::size_t index = 0; // when valid
};

// The comparison is exact and accepts either name of a category, but no shortened form, unlike
// IsUnitName.
bool IsQuantityName(const QString &text)
{
    for (const UnitCategory &category : UnitCatalogue::Categories()) {
        if (text == category.PageCaption || text == category.EnglishName) {
            return true;
        }
    }
    return false;
}

// Every name of a unit: its captions and the part of each before the first blank.
bool IsUnitName(const UnitCategory &category, const QString &text, std::size_t &index)
{
    // Units are tried in catalogue order and the first match wins, so a short form shared by two
    // units stands for the earlier one. index is left untouched when nothing matches.
    for (std::size_t i = 0; i < category.Units.size(); ++i) {
        const UnitDef &unit = category.Units[i];
        for (const QString &caption : {unit.FromCaption, unit.ToCaption}) {
            if (text == caption || text == caption.section(QLatin1Char(' '), 0, 0)) {
                index = i;
                return true;
            }
        }
    }
    return false;
}

// One byte decides everything about a chosen name. With 4 units, choice 26 gives 26 % 5 = 1, the
// second unit; 26 / 8 = 3 is odd, so its ToCaption; 26 / 16 = 1 is odd, so only the part before
// the first blank. A remainder equal to the unit count, such as 24 % 5 = 4, asks for free text
// instead.
Word TakeUnit(FuzzedDataProvider &data, const UnitCategory *category, std::uint8_t choice)
{
    // Without a category there are no units to pick, and the null test in the condition below
    // keeps the pointer from being followed.
    const std::size_t units = category ? category->Units.size() : 0;
    Word name;
    if (category && choice % (units + 1) < units) {
        name.index = choice % (units + 1);
        const UnitDef &unit = category->Units[name.index];
        const QString &caption = (choice / 8) % 2 ? unit.ToCaption : unit.FromCaption;
        name.text =
            ((choice / 16) % 2 ? caption.section(QLatin1Char(' '), 0, 0) : caption).toUtf8();
        name.valid = true;
        return name;
    }
    name.text = QByteArray::fromStdString(data.ConsumeRandomLengthString(32));
    // Free text may happen to spell a real name, so it is looked up rather than assumed wrong;
    // otherwise the status 2 check would fire on a legitimate conversion.
    name.valid = category && IsUnitName(*category, QString::fromUtf8(name.text), name.index);
    return name;
}

// The values of a standard input as the command promises to read them.
std::vector<QByteArray> SplitLines(const QByteArray &input)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    // A newline ends a line rather than starting another, so "a\r\n\nb" gives "a", "" and "b",
    // "a\n" gives just "a", and empty input gives no values.
    while (start < input.size()) {
        qsizetype end = input.indexOf('\n', start);
        const bool complete = end >= 0;
        if (!complete) {
            end = input.size();
        }
        QByteArray line = input.sliced(start, end - start);
        // This applies to an unterminated last line too, and just one is dropped: "a\r\r\n" keeps
        // "a\r".
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        lines.push_back(line);
        // For an unterminated line this lands one past the size, which ends the loop.
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto options = data.ConsumeIntegral<std::uint8_t>();
    QLocale::setDefault(PickLocale(options % 4));
    const bool fromInput = (options & 0x04U) != 0;
    const bool endOptions = (options & 0x08U) != 0;
    const bool infoOption = (options & 0x10U) != 0 && (options & 0x20U) != 0;
    const bool failWrites = (options & 0x40U) != 0 && (options & 0x80U) != 0;

    const auto &categories = UnitCatalogue::Categories();
    const auto quantityChoice = data.ConsumeIntegralInRange<std::size_t>(0, categories.size());
    const auto fromChoice = data.ConsumeIntegral<std::uint8_t>();
    const auto toChoice = data.ConsumeIntegral<std::uint8_t>();
    const auto chunk = data.ConsumeIntegralInRange<std::size_t>(1, 64);

    Word quantity;
    if (quantityChoice < categories.size()) {
        quantity.index = quantityChoice;
        quantity.text = ((fromChoice & 0x80U) ? categories[quantityChoice].EnglishName
                                              : categories[quantityChoice].PageCaption)
                            .toUtf8();
        quantity.valid = true;
    } else {
        quantity.text = QByteArray::fromStdString(data.ConsumeRandomLengthString(32));
        quantity.valid = IsQuantityName(QString::fromUtf8(quantity.text));
        if (quantity.valid) {
            quantity.index =
                static_cast<std::size_t>(*shell::FindQuantity(QString::fromUtf8(quantity.text)));
        }
    }
    const UnitCategory *category = quantity.valid ? &categories[quantity.index] : nullptr;
    const Word from = TakeUnit(data, category, fromChoice);
    const Word to = TakeUnit(data, category, toChoice);

    std::vector<QByteArray> values;
    QByteArray input;
    if (fromInput) {
        const std::string rest = data.ConsumeRemainingBytesAsString();
        input = QByteArray(rest.data(), static_cast<qsizetype>(rest.size()));
        values = SplitLines(input);
    } else {
        const auto count = data.ConsumeIntegralInRange<std::size_t>(1, 6);
        for (std::size_t i = 0; i < count; ++i) {
            values.push_back(QByteArray::fromStdString(data.ConsumeRandomLengthString(64)));
        }
    }

    std::vector<QByteArray> arguments;
    if (infoOption) {
        arguments.push_back(QByteArrayLiteral("--list"));
    }
    // Without "--", words that are options would be taken as such: keep the property simple.
    const auto isOption = [](const QByteArray &word) {
        return word.startsWith("--") || word == "-h" || word == "-V" || word == "-l";
    };
    bool optionWord = false;
    if (endOptions) {
        arguments.push_back(QByteArrayLiteral("--"));
    }
    for (const QByteArray *word : {&std::as_const(quantity.text), &from.text, &to.text}) {
        arguments.push_back(*word);
        optionWord = optionWord || isOption(*word);
    }
    if (!fromInput) {
        for (const QByteArray &value : values) {
            arguments.push_back(value);
            optionWord = optionWord || isOption(value);
        }
    }

    QByteArray output;
    QByteArray errors;
    qsizetype offset = 0;
    shell::Io io;
    io.Read = [&](char *buffer, std::size_t room) -> long long {
        const auto count = std::min<qsizetype>(
            {static_cast<qsizetype>(room), static_cast<qsizetype>(chunk), input.size() - offset});
        std::copy_n(input.constData() + offset, count, buffer);
        offset += count;
        return count;
    };
    io.Write = [&](QByteArrayView text) {
        if (failWrites) {
            return false;
        }
        output += text;
        return true;
    };
    io.WriteError = [&](QByteArrayView text) { errors += text; };
    io.Flush = [] { return true; };

    const int status = shell::Run(arguments, io);
    const QString context = QStringLiteral("status %1, output %2, errors %3")
                                .arg(status)
                                .arg(Quoted(QString::fromUtf8(output).left(200)),
                                     Quoted(QString::fromUtf8(errors).left(400)));
    Require(status == 0 || status == 1 || status == 2, "exit status outside 0, 1, 2", context);
    if (!endOptions && optionWord) {
        return 0; // an option among the words: covered by the status check above
    }
    if (infoOption) {
        Require(status == (failWrites ? 1 : 0), "--list did not succeed", context);
        qsizetype unitCount = 0;
        for (const UnitCategory &listed : categories) {
            unitCount += static_cast<qsizetype>(listed.Units.size());
        }
        Require(failWrites || (errors.isEmpty() && output.count('\n') == 1 + unitCount),
                "--list wrote errors or not a heading and a line per unit", context);
        return 0;
    }
    if (!quantity.valid || !from.valid || !to.valid) {
        Require(status == 2 && output.isEmpty(), "an unknown name did not end with status 2",
                context);
        // The message is in the user's language; the list of valid names after it is not.
        const QString lastListed =
            quantity.valid ? category->Units.back().FromCaption : categories.back().EnglishName;
        Require(errors.startsWith("quantaro-convert: ") && errors.contains(lastListed.toUtf8()),
                "an unknown name without its message and the valid names", context);
        return 0;
    }

    // Each value against the library's own result for it.
    QByteArray expectedOutput;
    std::size_t failures = 0;
    bool anyFailed = false;
    const QList<QByteArray> errorLines = errors.split('\n');
    std::vector<std::pair<bool, QByteArray>> outcomes; // each value's text or message
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString text = QString::fromUtf8(values[i]);
        QString expected;
        bool ok = true;
        try {
            expected = ConvertQuantity(*category, text, SingleUnitFlags(*category, from.index),
                                       SingleUnitFlags(*category, to.index));
        } catch (const Exception &error) {
            ok = false;
            expected = error.Message() + QLatin1Char('.');
        }
        outcomes.emplace_back(ok, expected.toUtf8());
        if (ok) {
            expectedOutput += expected.toUtf8() + '\n';
            continue;
        }
        anyFailed = true;
        if (failWrites) {
            continue; // the command stops at the first result it cannot write
        }
        Require(static_cast<qsizetype>(failures) < errorLines.size(),
                "a failing value without its error line", context);
        const QByteArray &line = errorLines[static_cast<qsizetype>(failures)];
        const QByteArray position = QByteArray(fromInput ? "line " : "value ") +
                                    QByteArray::number(static_cast<qulonglong>(i + 1)) + ": ";
        Require(line.startsWith("quantaro-convert: " + position) &&
                    line.endsWith(": " + expected.toUtf8()),
                "an error line without the value's position or the library's message",
                context + QStringLiteral(" / value %1, expected %2")
                              .arg(Quoted(text.left(100)), Quoted(expected)));
        ++failures;
    }
    if (failWrites) {
        if (expectedOutput.isEmpty()) {
            Require(status == (anyFailed ? 1 : 0), "nothing to write, yet the status is wrong",
                    context);
        } else {
            Require(status == 1 &&
                        errors.endsWith("quantaro-convert: cannot write the results to standard "
                                        "output\n"),
                    "a failed write did not end with status 1 and its message", context);
        }
        return 0;
    }
    Require(output == expectedOutput, "output differs from the library's results",
            context + QStringLiteral(" / expected %1")
                          .arg(Quoted(QString::fromUtf8(expectedOutput).left(200))));
    Require(errorLines.size() == static_cast<qsizetype>(failures) + 1,
            "more error lines than failing values", context);
    Require(status == (failures > 0 ? 1 : 0), "exit status does not tell whether a value failed",
            context);

    // The same command explained, as text and as tsv: the explanation adds to the output only.
    for (const bool tsv : {false, true}) {
        std::vector<QByteArray> explained{QByteArrayLiteral("--explain"),
                                          tsv ? QByteArrayLiteral("--format=tsv")
                                              : QByteArrayLiteral("--format=text")};
        explained.insert(explained.end(), arguments.begin(), arguments.end());
        output.clear();
        const QByteArray plainErrors = std::exchange(errors, QByteArray());
        offset = 0;
        const int explainedStatus = shell::Run(explained, io);
        const QString explainedContext =
            QStringLiteral("--explain%1: status %2, output %3, errors %4")
                .arg(tsv ? QStringLiteral(" --format=tsv") : QString())
                .arg(explainedStatus)
                .arg(Quoted(QString::fromUtf8(output).right(300)),
                     Quoted(QString::fromUtf8(errors).left(300)));
        Require(explainedStatus == status && errors == plainErrors,
                "--explain changed the status or the error stream", explainedContext);
        if (outcomes.empty()) {
            Require(tsv ? output.count('\n') == 1 && output.startsWith("value\tstage\t")
                        : output.isEmpty(),
                    "--explain wrote more than a heading for no values", explainedContext);
            continue;
        }
        if (!tsv) {
            // A value's block ends with its result line, or with the message it stopped at.
            const auto &[ok, text] = outcomes.back();
            Require(output.endsWith((ok ? QByteArray("\n") : QByteArray(": ")) + text + '\n'),
                    "--explain does not end with the last value's line", explainedContext);
            continue;
        }
        QByteArray results;
        for (const QByteArray &row : output.split('\n')) {
            const QList<QByteArray> fields = row.split('\t');
            if (fields.size() == 17 && (fields[1] == "result" || fields[1] == "error")) {
                results += fields[fields[1] == "result" ? 15 : 16] + '\n';
            }
        }
        // Each value's text or message, escaped as a field is.
        QByteArray expectedResults;
        for (const auto &[ok, text] : outcomes) {
            for (const char byte : text) {
                expectedResults += byte == '\\'   ? QByteArray("\\\\")
                                   : byte == '\t' ? QByteArray("\\t")
                                   : byte == '\n' ? QByteArray("\\n")
                                   : byte == '\r' ? QByteArray("\\r")
                                                  : QByteArray(1, byte);
            }
            expectedResults += '\n';
        }
        Require(results == expectedResults,
                "the tsv's result and error rows are not each value's text or message",
                explainedContext);
    }
    return 0;
}

// Runs conversions from the command line, for checking the engine against an outside table.
//
// Each line of standard input is: category <TAB> from <TAB> to <TAB> input text
// (category 0-16 in page order, from/to unit indices 0-4 in button order, the base unit 0).
// Each line of output is: the output text <TAB> the kind <TAB> the double's bits in hex, or
// "error" <TAB> the error class <TAB> its message. Numbers are read and written in the C
// locale's style (a decimal point) unless QUANTARO_LOCALE names another, e.g. de_DE.

#include "conversion/convert_quantity.h"
#include "core/errors.h"

#include "shell/line_io.h"
#include "shell/standard_streams.h"

#include <QCoreApplication>
#include <QLocale>
#include <bit>

using namespace quantaro;

namespace {

QString Convert(const QStringList &fields)
{
    const auto &categories = UnitCatalogue::Categories();
    bool ok[3] = {false, false, false};
    const auto category = fields.value(0).toUInt(&ok[0]);
    const auto from = fields.value(1).toUInt(&ok[1]);
    const auto to = fields.value(2).toUInt(&ok[2]);
    if (fields.size() < 4 || !ok[0] || !ok[1] || !ok[2] || category >= categories.size() ||
        from >= categories[category].Units.size() || to >= categories[category].Units.size()) {
        return QStringLiteral("bad line");
    }
    const UnitCategory &unitCategory = categories[category];
    // The input is everything after the third tab, tabs included.
    const QString input = fields.mid(3).join(QLatin1Char('\t'));
    try {
        const QuantityValue result =
            ConvertQuantityToValue(unitCategory, input, SingleUnitFlags(unitCategory, from),
                                   SingleUnitFlags(unitCategory, to));
        if (result.Kind() == ValueKind::Real) {
            return result.ToText() + QStringLiteral("\treal\t") +
                   QStringLiteral("%1").arg(std::bit_cast<quint64>(result.ToReal()), 16, 16,
                                            QLatin1Char('0'));
        }
        return result.ToText() + QStringLiteral("\ttext\t");
    } catch (const Exception &error) {
        return QStringLiteral("error\t") + QLatin1String(ErrorClassName(error.Kind())) +
               QLatin1Char('\t') + error.Message();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QByteArray localeName = qgetenv("QUANTARO_LOCALE");
    QLocale::setDefault(localeName.isEmpty() ? QLocale::c()
                                             : QLocale(QString::fromUtf8(localeName)));

    // The shell converter's streams: the same bytes on every system (no "\r\n" on Windows), so
    // that the output of two builds can be compared byte for byte.
    const shell::Io io = shell::StandardStreams();
    shell::OutputBuffer output(io);
    shell::LineReader lines(io, output);
    for (;;) {
        switch (lines.Next()) {
        case shell::LineReader::Result::Line:
            if (!output.AppendUtf8(Convert(lines.Text().split(QLatin1Char('\t')))) ||
                !output.Append('\n')) {
                return 1;
            }
            break;
        case shell::LineReader::Result::End:
            return output.Flush() ? 0 : 1;
        case shell::LineReader::Result::ReadFailed:
        case shell::LineReader::Result::WriteFailed:
            return 1;
        }
    }
}

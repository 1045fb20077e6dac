// quantaro-convert: its naming of quantities and units against the whole catalogue, and a table
// of command lines run through the real executable (output, error stream and exit status).

#include "conversion/unit_catalogue.h"
#include "converter_run.h"
#include "quantaro/version.h"
#include "shell/shell_converter.h"
#include "support/expected_messages.h"

#include <QOperatingSystemVersion>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quantaro;
using namespace quantaro::shell;
using quantaro::test::ConverterRun;
using quantaro::test::RunConverter;

namespace {

// A pattern that matches exactly this text.
QString Exactly(const QByteArray &text)
{
    // Escaping makes dots, brackets and the like literal, and anchoring ties the pattern to both
    // ends of the text: without it "12\n" would also be found in "112\n". Exactly("") therefore
    // matches an empty stream only.
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(QString::fromUtf8(text)));
}

// Has no anchors, and the match in command() searches the whole text, so the words may stand
// anywhere in it.
QString Contains(const QString &text)
{
    return QRegularExpression::escape(text);
}

// The columns of a command line's run: what it is given, and the patterns its output and error
// stream match with the status it ends with.
void AddCommandColumns()
{
    // command_data, explain_data and localeVariables_data share these columns, and command()
    // fetches them by name. Each row must stream its values in this order and with these types. A
    // plain string literal goes in as a QString, which is why the input is always spelled as a
    // QByteArray.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("environment"); // locale variables for the run
    QTest::addColumn<QString>("output");          // patterns
    QTest::addColumn<QString>("errors");
    QTest::addColumn<int>("status");
}

} // namespace

// The first three tests call the lookup functions directly. The others run the executable: their
// data functions fill the same columns, and explain() and localeVariables() hand over to
// command(), which starts the converter once per row and compares its two streams and its status.
// A new command line is therefore usually just a new row in the table whose locale conditions fit.
class ShellConverterTest : public QObject
{
    Q_OBJECT

private slots:
    // Every name the catalogue offers (page caption, English name, unit captions and symbols)
    // leads back to its own quantity or unit and to no other.
    void everyNameFindsItsOwnEntry()
    {
        const auto &categories = UnitCatalogue::Categories();
        for (std::size_t i = 0; i < categories.size(); ++i) {
            const UnitCategory &category = categories[i];
            QVERIFY(!category.EnglishName.isEmpty());
            // If two quantities shared a name, the lookup could give only one of them, so the loop
            // would fail at the other: this also checks that captions and English names are
            // unique.
            QCOMPARE(FindQuantity(category.PageCaption), std::optional<Quantity>(category.Id));
            QCOMPARE(FindQuantity(category.EnglishName), std::optional<Quantity>(category.Id));
            for (std::size_t u = 0; u < category.Units.size(); ++u) {
                const UnitDef &unit = category.Units[u];
                // A unit is looked up within its own quantity, so its names need to be unique only
                // there. The two captions and the symbol must all lead to the same index.
                for (const QString &name : {unit.FromCaption, unit.ToCaption, unit.Symbol}) {
                    QVERIFY2(FindUnit(category, name) == std::optional<std::size_t>(u),
                             qPrintable(category.PageCaption + QStringLiteral(": ") + name));
                }
            }
        }
    }

    void symbolsAndQuantityNames_data()
    {
        QTest::addColumn<QString>("name");
        // Both numbers are positions in the catalogue, not identifiers: the quantity's place in
        // Categories() and the unit's place in its Units. Reordering the catalogue means changing
        // these rows.
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("unit"); // -1: no unit of that name

        QTest::newRow("K") << "K" << 6 << 0;
        QTest::newRow("C") << "C" << 6 << 1;
        // Symbols differ by case: folding it would let "c" through as Celsius.
        QTest::newRow("c is not C") << "c" << 6 << -1;
        QTest::newRow("F") << "F" << 6 << 2;
        QTest::newRow("N") << "N" << 3 << 0;
        QTest::newRow("Pa") << "Pa" << 4 << 0;
        QTest::newRow("J") << "J" << 5 << 0;
        // This unit has a different caption on each side; this row and the next expect both to
        // give index 4.
        QTest::newRow("Wh, the to caption") << "Wh" << 5 << 4;
        QTest::newRow("Wh (W = J/s), the from caption") << "Wh (W = J/s)" << 5 << 4;
        QTest::newRow("Wb") << "Wb" << 8 << 0;
        QTest::newRow("T") << "T" << 9 << 0;
        QTest::newRow("Gy") << "Gy" << 14 << 0;
        QTest::newRow("Bq") << "Bq" << 15 << 0;
        QTest::newRow("Sv") << "Sv" << 16 << 0;
        // Only a whole name counts; a piece of a caption finds nothing.
        QTest::newRow("a part of a caption") << "(kg･m/s^2)" << 3 << -1;
        // Blanks are not trimmed from a name before it is compared.
        QTest::newRow("a symbol with a blank after it") << "K " << 6 << -1;
        // K is a unit of quantity 6, but the search stays inside the quantity it is given, here 5.
        QTest::newRow("a symbol of another quantity") << "K" << 5 << -1;
    }
    void symbolsAndQuantityNames()
    {
        QFETCH(QString, name);
        QFETCH(int, quantity);
        QFETCH(int, unit);
        const auto &category = UnitCatalogue::Categories().at(static_cast<std::size_t>(quantity));
        const auto found = FindUnit(category, name);
        // Checked before the index: once this passes, a found unit means that the row's number is
        // not -1, so the cast below never turns a negative number into a huge index.
        QCOMPARE(found.has_value(), unit >= 0);
        if (found) {
            QCOMPARE(*found, static_cast<std::size_t>(unit));
        }
    }

    void quantityNamesAreExact_data()
    {
        QTest::addColumn<QString>("name");
        // The rows are near misses of names that exist. None of them may be accepted by folding
        // case, by taking a blank for a dash or by trimming.
        QTest::newRow("upper case") << "Length";
        QTest::newRow("blank instead of dash") << "magnetic flux density";
        QTest::newRow("caption with a blank") << "長さ ";
        QTest::newRow("empty") << "";
    }
    void quantityNamesAreExact()
    {
        QFETCH(QString, name);
        // An empty optional is the one answer for an unknown name; there is no nearest match.
        QCOMPARE(FindQuantity(name), std::nullopt);
    }

    void command_data()
    {
        // Each row gives arguments, input, locale variables, output pattern, error pattern and
        // status. In these tables status 0 means that no value failed, 1 that at least one value
        // failed while the others were still converted, and 2 that the command line could not be
        // used, with nothing on standard output.
        AddCommandColumns();

        // The C and Japanese locales both write a decimal point but differ in the language of the
        // command's own texts; the German one writes a comma.
        const QStringList cLocale{QStringLiteral("LANG=C.UTF-8")};
        const QStringList german{QStringLiteral("LANG=de_DE.UTF-8")};
        const QStringList japanese{QStringLiteral("LANG=ja_JP.UTF-8")};
        // The pattern for a stream that must stay empty; an empty pattern string would match any
        // text and check nothing.
        const QString none = Exactly("");
        const QString conversionFailed =
            test::expected::Reported(test::expected::kConversionFailed);

        // Naming and converting.
        QTest::newRow("caption, feet to inch")
            << QStringList{"長さ", "feet", "inch", "1"} << QByteArray() << japanese
            << Exactly("12\n") << none << 0;
        // 98.6 - 32 = 66.6, times 5 / 9 is 37, plus 273.15 is 310.15.
        QTest::newRow("English name and symbols, F to K")
            << QStringList{"temperature", "F", "K", "98.6"} << QByteArray() << cLocale
            << Exactly("310.15\n") << none << 0;
        QTest::newRow("full captions with blanks")
            << QStringList{"温度", "C （摂氏）", "K （絶対温度）", "20"} << QByteArray() << cLocale
            << Exactly("293.15\n") << none << 0;
        // 7200 J / 3600 = 2 Wh. The caption offered on the from side is accepted as the target
        // too.
        QTest::newRow("the from caption of Wh as TO")
            << QStringList{"energy", "J", "Wh (W = J/s)", "7200"} << QByteArray() << cLocale
            << Exactly("2\n") << none << 0;
        // "-40" starts with a dash but must be taken as a value, not as an option. It is also the
        // point where both scales agree; 1000 * 1.8 + 32 = 1832 shows that exponents are read.
        QTest::newRow("several values, a negative one among them")
            << QStringList{"temperature", "C", "F", "-40", "100", "1e3"} << QByteArray() << cLocale
            << Exactly("-40\n212\n1832\n") << none << 0;
        // The full-width 12 is read as the number 12, and 12 feet are 144 inches.
        QTest::newRow("full-width digits as typed with an input method")
            << QStringList{"長さ", "feet", "inch", "１２"} << QByteArray() << japanese
            << Exactly("144\n") << none << 0;
        QTest::newRow("a result written with an exponent")
            << QStringList{"energy", "eV", "J", "1"} << QByteArray() << cLocale
            << Exactly("1.60218E-19\n") << none << 0;
        // With the base unit on both sides nothing is read as a number, so the blanks stay, "abc"
        // is no error, and the empty argument gives an empty line.
        QTest::newRow("base to base: each value verbatim, even not a number")
            << QStringList{"length", "meter", "meter", " 1.50 ", "abc", ""} << QByteArray()
            << cLocale << Exactly(" 1.50 \nabc\n\n") << none << 0;
        // The minute is not the base unit of time, so the value goes through the arithmetic and
        // comes back newly written: "1.50" loses its last zero.
        QTest::newRow("a unit to itself computes")
            << QStringList{"time", "minute", "minute", "1.50"} << QByteArray() << cLocale
            << Exactly("1.5\n") << none << 0;
        // Without the "--" the last argument would ask for the help text, since options are also
        // recognised after names (see the "--help" row below).
        QTest::newRow("-- ends the options")
            << QStringList{"--", "length", "meter", "meter", "--help"} << QByteArray() << cLocale
            << Exactly("--help\n") << none << 0;

        // What a program's arguments and streams go through on Windows: argv in the ANSI code
        // page (a Japanese name lost outside CP932, a character of no code page lost in every
        // one), wildcards expanded by the C library, Ctrl+Z as the end of input and "\r\n" line
        // ends in text mode, output for a console in its code page. Here they are UTF-8 and bytes.
        QTest::newRow("a Japanese caption and a full-width value whole, outside Japanese")
            << QStringList{"長さ", "feet", "inch", "１"} << QByteArray() << cLocale
            << Exactly("12\n") << none << 0;
        // The expected text spells the emoji and the accented letter as their UTF-8 bytes, F0 9F
        // 98 80 and C3 A9, so the comparison covers the encoding itself.
        QTest::newRow("characters of no code page come back whole, in UTF-8")
            << QStringList{"length", "meter", "meter", "長さ", "Ω", "\U0001F600", "é"}
            << QByteArray() << cLocale << Exactly("長さ\nΩ\n\xF0\x9F\x98\x80\n\xC3\xA9\n") << none
            << 0;
        // RunConverter starts the program without a shell, so an expanded wildcard could only come
        // from the program's own start-up.
        QTest::newRow("a wildcard is a value, not the names of files")
            << QStringList{"length", "meter", "meter", "*", "?.txt"} << QByteArray() << cLocale
            << Exactly("*\n?.txt\n") << none << 0;
        // One line ends with "\n" and the other with "\r\n"; neither ending may become part of the
        // value.
        QTest::newRow("full-width digits from a pipe, as UTF-8")
            << QStringList{"長さ", "feet", "inch"} << QByteArray("１\n２\r\n") << cLocale
            << Exactly("12\n24\n") << none << 0;
        QTest::newRow("Ctrl+Z in piped input is a byte like any other")
            << QStringList{"time", "hour", "minute"} << QByteArray("1\x1a\n2\n") << cLocale
            << Exactly("120\n")
            << Exactly("quantaro-convert: line 1: \"1\\x1a\": " + conversionFailed.toUtf8() + "\n")
            << 1;

        // Locales, as the window has them (those that the locale variables choose:
        // localeVariables).
        QTest::newRow("point locale rejects a comma")
            << QStringList{"length", "feet", "inch", "0,5"} << QByteArray() << japanese << none
            << Exactly("quantaro-convert: value 1: \"0,5\": " + conversionFailed.toUtf8() + "\n")
            << 1;

        // Values from standard input.
        QTest::newRow("a failing line among good ones")
            << QStringList{"時間", "hour", "minute"} << QByteArray("1\nabc\n2\n") << japanese
            << Exactly("60\n120\n")
            << Exactly("quantaro-convert: line 2: \"abc\": " + conversionFailed.toUtf8() + "\n")
            << 1;
        // The carriage return is dropped with the line end, and a last line without a newline
        // still counts as a value.
        QTest::newRow("CRLF lines and no final newline")
            << QStringList{"time", "hour", "minute"} << QByteArray("1\r\n2") << cLocale
            << Exactly("60\n120\n") << none << 0;
        // The empty line is not skipped: it fails as a value of its own, and the next line still
        // converts, 3 * 60 = 180.
        QTest::newRow("an empty line is an empty text")
            << QStringList{"time", "hour", "minute"} << QByteArray("\n3\n") << cLocale
            << Exactly("180\n")
            << Exactly("quantaro-convert: line 1: \"\": " + conversionFailed.toUtf8() + "\n") << 1;
        // Unlike the empty line above, empty input holds no line at all, so nothing fails and the
        // status is 0.
        QTest::newRow("no input, no output") << QStringList{"time", "hour", "minute"}
                                             << QByteArray() << cLocale << none << none << 0;
        // The length 6 is given because the constructor would otherwise stop at the NUL. The bytes
        // are 1, NUL, 2, newline, 4, newline; "\000" takes three octal digits, so the 2 after it
        // is a character of its own. The error shows the NUL as \x00, followed by that 2.
        QTest::newRow("a NUL byte fails its value only")
            << QStringList{"time", "hour", "minute"} << QByteArray("1\0002\n4\n", 6) << cLocale
            << Exactly("240\n")
            << Exactly("quantaro-convert: line 1: \"1\\x002\": " + conversionFailed.toUtf8() + "\n")
            << 1;
        // The second is the base unit of time, so the text is copied. The byte FF is not UTF-8 and
        // comes back as EF BF BD, the encoding of U+FFFD.
        QTest::newRow("invalid UTF-8 comes back as U+FFFD")
            << QStringList{"time", "second", "second"} << QByteArray("a\xff\n") << cLocale
            << Exactly("a\xEF\xBF\xBD\n") << none << 0;
        // The error line shows the bytes as they came in; replacement characters would hide which
        // ones they were.
        QTest::newRow("invalid UTF-8 shown escaped in its error")
            << QStringList{"time", "hour", "minute"} << QByteArray("\xff\xfe\n") << cLocale << none
            << Exactly("quantaro-convert: line 1: \"\\xff\\xfe\": " + conversionFailed.toUtf8() +
                       "\n")
            << 1;
        // The regular expression engine limits a repeat count to 65535, so the lengths are split:
        // 5 * 60000 = 300000 and 2 * 35000 = 70000. The anchors are written by hand since Exactly
        // would escape the counts. The output ends with a newline although the input's last line
        // has none.
        QTest::newRow("a line longer than a read, back verbatim")
            << QStringList{"length", "meter", "meter"}
            << (QByteArray(300000, '7') + "\n" + QByteArray(70000, '8')) << cLocale
            << QStringLiteral("\\A(?:7{60000}){5}\n(?:8{35000}){2}\n\\z") << none << 0;
        // The error quotes the first 80 bytes and gives the full length, so one bad line cannot
        // flood the error stream. The line after it is still converted.
        QTest::newRow("a long failing value is shown cut")
            << QStringList{"length", "feet", "inch"} << (QByteArray(100000, 'x') + "\n1\n")
            << cLocale << Exactly("12\n")
            << Exactly("quantaro-convert: line 1: \"" + QByteArray(80, 'x') +
                       "\"... (100000 bytes): " + conversionFailed.toUtf8() + "\n")
            << 1;

        // Failing values from the arguments.
        QTest::newRow("overflow, with its position among the values")
            << QStringList{"time", "day", "second", "1", "1e308"} << QByteArray() << cLocale
            << Exactly("86400\n")
            << Exactly("quantaro-convert: value 2: \"1e308\": " +
                       test::expected::Reported(test::expected::kOverflow).toUtf8() + "\n")
            << 1;
        // The failure comes first here: the output must still hold 86400, and the status must
        // still be 1 although the last value succeeded.
        QTest::newRow("a failing value does not stop the values after it")
            << QStringList{"time", "day", "second", "abc", "1"} << QByteArray() << cLocale
            << Exactly("86400\n")
            << Exactly("quantaro-convert: value 1: \"abc\": " + conversionFailed.toUtf8() + "\n")
            << 1;
        QTest::newRow("quotes and tabs in a failing value are escaped")
            << QStringList{"time", "day", "second", "\"a\tb\\"} << QByteArray() << cLocale << none
            << Exactly("quantaro-convert: value 1: \"\\\"a\\tb\\\\\": " +
                       conversionFailed.toUtf8() + "\n")
            << 1;

        // Names that do not exist, and malformed command lines.
        QTest::newRow("unknown quantity lists the quantities")
            << QStringList{"volume", "l", "m^3", "1"} << QByteArray() << cLocale << none
            << "^quantaro-convert: unknown quantity \"volume\"; choose one of:\n(  \\S+ "
               "+\\S+\n){17}$"
            << 2;
        // "Length" is refused although "length" exists. One line of the list is enough here, with
        // its blanks, which pad the English names to a common column.
        QTest::newRow("quantity names are case-sensitive")
            << QStringList{"Length", "feet", "inch", "1"} << QByteArray() << cLocale << none
            << Contains("  magnetic-flux-density    磁束密度\n") << 2;
        QTest::newRow("unit symbols are case-sensitive: c is not C")
            << QStringList{"temperature", "c", "K", "1"} << QByteArray() << cLocale << none
            << Exactly("quantaro-convert: unknown unit \"c\" for temperature (温度); its units "
                       "are:\n  \"K （絶対温度）\" or K\n  \"C （摂氏）\" or C\n"
                       "  \"F （華氏）\" or F\n")
            << 2;
        // The first part is escaped text and the second a real pattern: whatever lies between, the
        // list must end with the Wh line. Both wrong names are reported in one message, not just
        // the first.
        QTest::newRow("both units unknown")
            << QStringList{"energy", "kWh", "BTU", "1"} << QByteArray() << cLocale << none
            << Contains("unknown unit \"kWh\" and \"BTU\" for energy (エネルギー)") +
                   QStringLiteral(".*\n  \"Wh \\(W = J/s\\)\" or Wh\n$")
            << 2;
        // K exists, but as a unit of temperature, so it is unknown for a length.
        QTest::newRow("a unit of another quantity")
            << QStringList{"length", "K", "inch", "1"} << QByteArray() << cLocale << none
            << Contains("unknown unit \"K\" for length (長さ)") << 2;
        // The reason comes first and the usage after it, both on the error stream, so that a
        // script reading standard output gets nothing.
        QTest::newRow("too few arguments")
            << QStringList{"length", "feet"} << QByteArray() << cLocale << none
            << "^quantaro-convert: QUANTITY, FROM and TO are needed\nUsage: " << 2;
        // The dot matches newlines too, so any reason may stand between the program's name and the
        // usage.
        QTest::newRow("no arguments") << QStringList{} << QByteArray() << cLocale << none
                                      << QStringLiteral("^quantaro-convert: .*\nUsage: ") << 2;
        // The names and the value after the option are fine; the unknown option alone stops the
        // run before anything is converted.
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate", "length", "feet", "inch", "1"} << QByteArray() << cLocale
            << none << Contains("unknown option \"--frobnicate\"") << 2;

        // Information.
        QTest::newRow("--list: a heading, then one line per unit, tab-separated")
            << QStringList{"--list"} << QByteArray() << cLocale
            << "^quantity\tpage\tsymbol\tunit\ntime\t時間\tsecond\tsecond\n([^\n]*\n){25}"
               "temperature\t温度\tK\tK （絶対温度）\ntemperature\t温度\tC\tC （摂氏）\n"
               "temperature\t温度\tF\tF （華氏）\n([^\n]*\n){19}dose-equivalent\t線量当量\trem\t"
               "rem\n$"
            << none << 0;
        // The help is given although FROM and TO are absent, on standard output and with status 0,
        // because it was asked for.
        QTest::newRow("--help") << QStringList{"length", "--help"} << QByteArray() << cLocale
                                << "^Usage: quantaro-convert QUANTITY FROM TO \\[VALUE...\\]\n"
                                << none << 0;
        // The version is escaped, as its dots would otherwise match any character.
        QTest::newRow("--version")
            << QStringList{"-V"} << QByteArray() << cLocale
            << "^quantaro-convert \\(Quantaro\\) " +
                   QRegularExpression::escape(QStringLiteral(QUANTARO_VERSION)) + "\n"
            << none << 0;

        // Where numbers' format and the licence come from, as this system has them: the
        // locale variables and Debian's copyright file on POSIX systems; on Windows the region
        // settings (whatever the variables say) and the licence beside the program.
        const bool windows =
            QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
        // The paragraph is compared word for word with its line breaks, so rewording or rewrapping
        // the help text means changing it here as well. The system is asked at run time, and both
        // wordings are compiled in.
        const QByteArray numbers =
            windows
                ? "Numbers are read and written as the Windows region settings have them (the\n"
                  "regional format and its decimal symbol): 1,5 under German (Germany), 1.5 under\n"
                  "English (United States); LC_ALL, LC_NUMERIC and LANG play no part. With the\n"
                  "base unit (the first one --list shows) on both sides a value comes back as it\n"
                  "was given.\n"
                : "Numbers are read and written as the locale has them (LC_ALL, else LC_NUMERIC,\n"
                  "else LANG): 1,5 under de_DE.UTF-8, 1.5 under C.UTF-8. With the base unit (the\n"
                  "first one --list shows) on both sides a value comes back as it was given.\n";
        // The Japanese counterpart, which has the same two cases and is compared in the same
        // literal way.
        const QByteArray japaneseNumbers =
            windows
                ? "数値は Windows の地域の設定（地域の書式とその小数点の記号）に従って読み書き\n"
                  "します。「ドイツ語 (ドイツ)」では 1,5、「英語 (米国)」では 1.5 です。LC_ALL、\n"
                  "LC_NUMERIC、LANG は関係しません。両側に基準単位（--list が最初に示す単位）を\n"
                  "選ぶと、値は与えたとおりに返ります。\n"
                : "数値はロケール（LC_ALL、なければ LC_NUMERIC、なければ LANG）に従って読み書き\n"
                  "します。de_DE.UTF-8 では 1,5、C.UTF-8 では 1.5 です。両側に基準単位（--list が\n"
                  "最初に示す単位）を選ぶと、値は与えたとおりに返ります。\n";
        // Only the last line of the version text depends on the system.
        const QByteArray licence =
            windows ? "MIT License: see LICENSE.txt in the folder of quantaro-convert.exe.\n"
                    : "MIT License: see /usr/share/doc/quantaro/copyright.\n";
        // The blank line before the paragraph and the --list line after it are part of the
        // searched text, so an extra sentence at either end is noticed too.
        QTest::newRow("--help: this system's source of the number format")
            << QStringList{"--help"} << QByteArray() << cLocale
            << Contains(QString::fromUtf8("\n\n" + numbers + "\n  -l, --list ")) << none << 0;
        QTest::newRow("ja: --help: this system's source of the number format")
            << QStringList{"--help"} << QByteArray() << japanese
            << Contains(QString::fromUtf8("\n\n" + japaneseNumbers + "\n  -l, --list ")) << none
            << 0;
        // The whole text is compared, unlike in the "-V" row. It stays English under the Japanese
        // locale.
        QTest::newRow("--version: this system's place of the licence")
            << QStringList{"--version"} << QByteArray() << japanese
            << Exactly("quantaro-convert (Quantaro) " QUANTARO_VERSION "\n"
                       "Copyright (c) 2026 the Quantaro authors.\n" +
                       licence)
            << none << 0;

        // The command's own texts in the user's language, chosen as gettext chooses; the
        // window's messages and every name stay as they are in every locale.
        const QByteArray japaneseUsage =
            "使い方: quantaro-convert 物理量 換算前単位 換算後単位 [値...]\n"
            "        quantaro-convert --explain [--format=tsv] 物理量 換算前単位 換算後単位 "
            "[値...]\n"
            "        quantaro-convert --list | --help | --version\n"
            "詳しくは 'quantaro-convert --help' を実行してください。\n";
        // Only the first line, one option and the heading of the exit statuses are fixed; the
        // patterns between them leave room for the other options.
        QTest::newRow("ja: --help")
            << QStringList{"--help"} << QByteArray() << japanese
            << "^使い方: quantaro-convert 物理量 換算前単位 換算後単位 \\[値...\\]\n.*\n"
               "  -l, --list     見出しに続けて.*\n終了ステータス: .*\n$"
            << none << 0;
        // The heading is translated, but the unit names below it are not. The pattern has no end,
        // so only the first two lines are checked.
        QTest::newRow("ja: --list heading, names as they are")
            << QStringList{"--list"} << QByteArray() << japanese
            << "^物理量\tページ\t記号\t単位\ntime\t時間\tsecond\tsecond\n"
            << none << 0;
        // The message is followed by the complete usage text, so this row and the next also
        // compare its wording and its line breaks.
        QTest::newRow("ja: too few arguments")
            << QStringList{"length", "feet"} << QByteArray() << japanese << none
            << Exactly("quantaro-convert: 物理量、換算前単位、換算後単位を指定してください\n" +
                       japaneseUsage)
            << 2;
        QTest::newRow("ja: unknown option")
            << QStringList{"--frobnicate"} << QByteArray() << japanese << none
            << Exactly("quantaro-convert: \"--frobnicate\" というオプションはありません\n" +
                       japaneseUsage)
            << 2;
        // Each listed line is two blanks, a name, blanks and a caption, and there must be 17 of
        // them. A quantity added to the catalogue changes this count and that of the English row.
        QTest::newRow("ja: unknown quantity")
            << QStringList{"volume", "l", "m^3", "1"} << QByteArray() << japanese << none
            << "^quantaro-convert: 物理量 \"volume\" はありません。次のどれかを指定してください:\n"
               "(  \\S+ +\\S+\n){17}$"
            << 2;
        // The Japanese sentence puts the caption before the English name, the other way round from
        // the English one; captions and symbols in the list stay as they are.
        QTest::newRow("ja: unknown unit")
            << QStringList{"temperature", "c", "K", "1"} << QByteArray() << japanese << none
            << Exactly("quantaro-convert: 温度（temperature）に単位 \"c\" はありません。単位は次の"
                       "とおりです:\n  \"K （絶対温度）\" または K\n  \"C （摂氏）\" または C\n"
                       "  \"F （華氏）\" または F\n")
            << 2;
        // "%2" is also a placeholder of QString::arg. If the names were filled in one after the
        // other, the second would replace the user's "%2" and the message would name BTU twice.
        QTest::newRow("ja: both units unknown, a %2 in a name kept")
            << QStringList{"energy", "%2", "BTU", "1"} << QByteArray() << japanese << none
            << Contains("エネルギー（energy）に単位 \"%2\" と \"BTU\" はありません。") << 2;
        // The message about the value itself is the same under every locale; only the command's
        // own texts are translated.
        QTest::newRow("ja: the window's message unchanged")
            << QStringList{"time", "day", "second", "1e308"} << QByteArray() << japanese << none
            << Exactly("quantaro-convert: value 1: \"1e308\": " +
                       test::expected::Reported(test::expected::kOverflow).toUtf8() + "\n")
            << 1;
        // No arguments are given, so the error for the absent names comes at once, and its first
        // words show which language was chosen. LC_ALL must win over the Japanese LC_MESSAGES.
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << QStringList{} << QByteArray()
            << QStringList{"LC_MESSAGES=ja_JP.UTF-8", "LC_ALL=C.UTF-8"} << none
            << "^quantaro-convert: QUANTITY, " << 2;
        // LC_ALL=C makes the locale C in spite of LANG, and then LANGUAGE must have no effect.
        // Under a German locale it does have one: see the "LANGUAGE before LANG" row.
        QTest::newRow("LANGUAGE ignored under the C locale")
            << QStringList{} << QByteArray()
            << QStringList{"LANG=ja_JP.UTF-8", "LANGUAGE=ja", "LC_ALL=C"} << none
            << "^quantaro-convert: QUANTITY, " << 2;
        // German has no translation here, so the texts fall back to English and not to an empty or
        // Japanese message.
        QTest::newRow("a comma locale speaks English")
            << QStringList{} << QByteArray() << german << none << "^quantaro-convert: QUANTITY, "
            << 2;
    }
    void command()
    {
        // Fetches the row of whichever test is running, so explain() and localeVariables() can
        // call this function with their own tables.
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, environment);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(int, status);

        // Starts from the test's own environment, so that settings such as the search path reach
        // the converter, and replaces the locale variables only.
        QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
        // Removed first because the machine's own values would otherwise decide: an inherited
        // LC_ALL, for one, would override the LANG of a row.
        for (const char *name : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            processEnvironment.remove(QString::fromLatin1(name));
        }
        for (const QString &setting : environment) {
            // Splits at the first "=": "LANG=de_DE.UTF-8" gives LANG and de_DE.UTF-8. The second
            // section runs to the end, so a value may contain "=" itself.
            processEnvironment.insert(setting.section(QLatin1Char('='), 0, 0),
                                      setting.section(QLatin1Char('='), 1));
        }
        const ConverterRun run = RunConverter(arguments, input, processEnvironment);
        // With a failure set, the other fields hold nothing of use, so it is checked before them;
        // the status in turn means something only after a normal exit.
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QVERIFY(run.exitedNormally);

        const QString shownOutput = QString::fromUtf8(run.output);
        const QString shownErrors = QString::fromUtf8(run.errors);
        // Searches the text, so a pattern is as strict as its own anchors. The dot also matches
        // newlines, while "^" and "$" stand for the ends of the whole text and not of each line.
        const auto matches = [](const QString &pattern, const QString &text) {
            return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
                .match(text)
                .hasMatch();
        };
        // The streams come before the status, as a wrong text tells more than a wrong number. The
        // shown part is cut because one row writes about 370000 characters.
        QVERIFY2(matches(output, shownOutput),
                 qPrintable(QStringLiteral("output: ") + shownOutput.left(2000)));
        QVERIFY2(matches(errors, shownErrors),
                 qPrintable(QStringLiteral("errors: ") + shownErrors.left(2000)));
        QCOMPARE(run.status, status);
    }
    // --explain: every step with the constants, exact values and roundings of the arithmetic
    // (worked out with Python's fractions: tests/reference/check_explanation.py checks every
    // pair of the reference table so), and last the line the command writes without it.
    void explain_data()
    {
        // The same columns as in command_data, because explain() runs its rows through command().
        AddCommandColumns();
        const QStringList cLocale{QStringLiteral("LANG=C.UTF-8")};
        const QStringList japanese{QStringLiteral("LANG=ja_JP.UTF-8")};
        const QString none = Exactly("");
        const QString conversionFailed =
            test::expected::Reported(test::expected::kConversionFailed);

        // The quotient's 64-bit significand ends in 0x4ec = 1260 units of 2^-60 above 12. Doubles
        // near 12 lie 2048 such units apart, and 1260 is more than half of that, so the second
        // rounding goes up to 12.000000000000002. The window's text hides this and shows 12. The
        // multiplication by 1 is exact, so its lines carry no "rounded" mark.
        QTest::newRow("feet to inch: the quotient rounded twice")
            << QStringList{"--explain", "長さ", "feet", "inch", "1"} << QByteArray() << cLocale
            << Exactly("value 1: \"1\" feet → inch (length)\n"
                       "  read as 1 (0x1p+0)\n"
                       "  feet → meter, step 1 of 1: × 0.3048\n"
                       "    constant: 0.30480000000000002 (0x1.381d7dbf487fdp-2)\n"
                       "    exact: 1 × 0.30480000000000002 = "
                       "0.304800000000000015365486660812166519463062286376953125\n"
                       "    64-bit: 0.304800000000000015365 (0x9.c0ebedfa43fe8p-5)\n"
                       "    double: 0.30480000000000002 (0x1.381d7dbf487fdp-2)\n"
                       "    window: 0.3048\n"
                       "  meter → inch, step 1 of 1: ÷ 0.0254\n"
                       "    constant: 0.025399999999999999 (0x1.a027525460aa6p-6)\n"
                       "    exact: 0.30480000000000002 ÷ 0.025399999999999999 = "
                       "43926309325520872/3660525777126739\n"
                       "    64-bit: 12.0000000000000010929 (0xc.0000000000004ecp+0)  ← rounded\n"
                       "    double: 12.000000000000002 (0x1.8000000000001p+3)  ← rounded\n"
                       "    window: 12\n"
                       "12\n")
            << none << 0;
        // Fixes the labels and the order of the lines; the numbers were compared in full in the
        // row above, so most of them are left to the pattern.
        QTest::newRow("ja: feet to inch, the labels in Japanese")
            << QStringList{"--explain", "長さ", "feet", "inch", "1"} << QByteArray() << japanese
            << "^value 1: \"1\" feet → inch \\(length\\)\n  読み取った値: 1 \\(0x1p\\+0\\)\n"
               "  feet → meter、段階 1/1: × 0\\.3048\n    定数: 0\\.30480000000000002 .*"
               "    64 ビット仮数: 12\\.0000000000000010929 \\(0xc\\.0000000000004ecp\\+0\\)  ← "
               "丸めで変化\n    倍精度: 12\\.000000000000002 \\(0x1\\.8000000000001p\\+3\\)  ← "
               "丸めで変化\n    ウィンドウ表示: 12\n12\n$"
            << none << 0;
        // Fahrenheit is not the base unit, so even F to F computes: 0 - 32 = -32, times 5 is -160,
        // and the division by 9 rounds. On the way back the sum ends three steps of 2^-48 short of
        // -32 + 0, so 3 * 2^-48, about 1.07E-14, is left in place of 0.
        QTest::newRow("F to F: the last step's exact difference, written in E form")
            << QStringList{"--explain", "温度", "F", "F", "0"} << QByteArray() << cLocale
            << "^value 1: \"0\" F → F \\(temperature\\)\n  read as 0 \\(0x0p\\+0\\)\n"
               "  F → K, step 1 of 4: − 32\n.*"
               "    exact: -160 ÷ 9 = -160/9\n"
               "    64-bit: -17\\.777777777777777778 \\(-0x8\\.e38e38e38e38e39p\\+1\\)  ← rounded\n"
               ".*  K → F, step 4 of 4: \\+ 32\n"
               "    constant: 32 \\(0x1p\\+5\\)\n"
               "    exact: -31\\.999999999999989 \\+ 32 = "
               "0\\.000000000000010658141036401502788066864013671875\n"
               "    64-bit: 1\\.06581410364015027881e-14 \\(0xcp-50\\)\n"
               "    double: 1\\.0658141036401503e-14 \\(0x1\\.8p-47\\)\n"
               "    window: 1\\.06581410364015E-14\n"
               "1\\.06581410364015E-14\n$"
            << none << 0;
        // The last line of each explanation is the plain command's result, here with its leading
        // blank kept. An empty line separates two values, and "x" is no error because it is never
        // read.
        QTest::newRow("base unit to itself: no step, the text copied")
            << QStringList{"--explain", "length", "meter", "meter", " 1.50", "x"} << QByteArray()
            << cLocale
            << Exactly("value 1: \" 1.50\" meter → meter (length)\n"
                       "  the base unit on both sides: no step runs, the text is copied as it was "
                       "given\n 1.50\n\n"
                       "value 2: \"x\" meter → meter (length)\n"
                       "  the base unit on both sides: no step runs, the text is copied as it was "
                       "given\nx\n")
            << none << 0;
        // An explanation that stops has no result line after the message. The next value is still
        // explained to its end: (1 - 273.15) * 1.8 + 32 = -457.87.
        QTest::newRow("a text that does not read: the step it stopped at, the error as without")
            << QStringList{"--explain", "temperature", "K", "F", "abc", "1"} << QByteArray()
            << cLocale
            << "^value 1: \"abc\" K → F \\(temperature\\)\n  does not read as a number\n"
               "  K → F, step 1 of 4: − 273\\.15\n"
               "    constant: 273\\.14999999999998 \\(0x1\\.1126666666666p\\+8\\)\n"
               "    stopped here: " +
                   QRegularExpression::escape(test::expected::kConversionFailed) +
                   "\\.\n\nvalue 2: \"1\" K → F .*\n-457\\.87\n$"
            << "^quantaro-convert: value 1: \"abc\": " + conversionFailed << 1;
        // 1e300 * 3.7e10 = 3.7e310 is past the largest double, about 1.8e308, but fits the wider
        // exponent range of the 64-bit format. The step can therefore show that value before the
        // conversion to double fails.
        QTest::newRow("overflow: the 64-bit value, then the message")
            << QStringList{"--explain", "radioactivity", "Ci", "Bq", "1e300"} << QByteArray()
            << cLocale
            << "^value 1: .*    64-bit: 3\\.7[0-9]*e\\+310 \\(0x[0-9a-f.]+p\\+1028\\)  ← rounded\n"
               "    stopped here: " +
                   QRegularExpression::escape(test::expected::kOverflow) + "\\.\n$"
            << "^quantaro-convert: value 1: \"1e300\": " << 1;
        // Values from standard input are headed "line" and not "value", with the same numbers that
        // their error lines use.
        QTest::newRow("standard input: one explanation per line")
            << QStringList{"--explain", "time", "minute", "second"} << QByteArray("1\n2\n")
            << cLocale
            << "^line 1: \"1\" minute → second \\(time\\)\n.*\n60\n\nline 2: \"2\" .*\n120\n$"
            << none << 0;
        // Four backslashes in the source are two in the pattern and one in the text: the output
        // holds \xff as four plain characters.
        QTest::newRow("a line that is not UTF-8: shown escaped, as its error line shows it")
            << QStringList{"--explain", "weight", "grain", "pound"} << QByteArray("\xff\n")
            << cLocale
            << "^line 1: \"\\\\xff\" grain → pound \\(weight\\)\n  does not read as a number\n"
            << "^quantaro-convert: line 1: \"\\\\xff\": " + conversionFailed << 1;
        // Each record has the heading's 17 columns, and a field that does not apply stays empty so
        // that the later ones keep their place. The tab inside the second value is written as \t,
        // as a real one would shift the columns. That value's step keeps its operation and
        // constant but no numbers, and its last record is "error" where the first value has
        // "result".
        QTest::newRow("tsv: a heading, then the input, each step and the result")
            << QStringList{"--explain", "--format=tsv", "length", "feet", "inch", "1", "a\tb"}
            << QByteArray() << cLocale
            << Exactly("value\tstage\tstep\tunit\toperation\tconstant\tconstant_double\tleft\t"
                       "exact\textended\textended_hex\textended_rounded\tdouble\tdouble_hex\t"
                       "double_rounded\ttext\terror\n"
                       "1\tinput\t\tfeet\t\t\t\t\t\t\t\t\t1\t0x1p+0\t\t1\t\n"
                       "1\tto-base\t1\tfeet\t*\t0.3048\t0.30480000000000002\t1\t"
                       "0.304800000000000015365486660812166519463062286376953125\t"
                       "0.304800000000000015365\t0x9.c0ebedfa43fe8p-5\t0\t0.30480000000000002\t"
                       "0x1.381d7dbf487fdp-2\t0\t0.3048\t\n"
                       "1\tfrom-base\t1\tinch\t/\t0.0254\t0.025399999999999999\t"
                       "0.30480000000000002\t43926309325520872/3660525777126739\t"
                       "12.0000000000000010929\t0xc.0000000000004ecp+0\t1\t12.000000000000002\t"
                       "0x1.8000000000001p+3\t1\t12\t\n"
                       "1\tresult\t\tinch\t\t\t\t\t\t\t\t\t\t\t\t12\t\n"
                       "2\tinput\t\tfeet\t\t\t\t\t\t\t\t\t\t\t\ta\\tb\t\n"
                       "2\tto-base\t1\tfeet\t*\t0.3048\t0.30480000000000002\t\t\t\t\t\t\t\t\t\t" +
                       test::expected::kConversionFailed.toUtf8() + ".\n" +
                       "2\terror\t\tinch\t\t\t\t\t\t\t\t\t\t\t\t\t" +
                       test::expected::kConversionFailed.toUtf8() + ".\n")
            << "^quantaro-convert: value 2: \"a\\\\tb\": " + conversionFailed << 1;
        // The heading does not depend on there being values, so a reader of the table finds its
        // columns even for empty input.
        QTest::newRow("tsv, no values on standard input: the heading alone")
            << QStringList{"--explain", "--format=tsv", "length", "feet", "inch"} << QByteArray()
            << cLocale << "^value\tstage\tstep\t[^\n]*\terror\n$" << none << 0;
        // An option that would have no effect is refused, not ignored, and nothing is converted.
        QTest::newRow("--format without --explain")
            << QStringList{"--format=tsv", "length", "feet", "inch", "1"} << QByteArray() << cLocale
            << none << "^quantaro-convert: --format needs --explain\nUsage: " << 2;
        QTest::newRow("an unknown format")
            << QStringList{"--explain", "--format=csv", "length", "feet", "inch", "1"}
            << QByteArray() << cLocale << none
            << "^quantaro-convert: unknown format \"csv\": text or tsv\nUsage: " << 2;
    }
    // QFETCH reads the current row of the running test, so command() works on the rows of
    // explain_data here.
    void explain() { command(); }
    // The locale as the C library and Qt read it from LC_ALL, LC_NUMERIC, LC_MESSAGES, LANG and
    // LANGUAGE, in gettext's order.
    void localeVariables_data()
    {
        // Kept apart from command_data because these rows rely on variables that choose nothing on
        // Windows, where the whole table is skipped.
        AddCommandColumns();
        const QStringList german{QStringLiteral("LANG=de_DE.UTF-8")};
        const QString none = Exactly("");

        // The comma must be understood in the value and also written in the result.
        QTest::newRow("comma locale reads and writes a comma")
            << QStringList{"temperature", "F", "K", "98,6"} << QByteArray() << german
            << Exactly("310,15\n") << none << 0;
        // Two notations in one output: 0.5 * 0.3048 appears as 0,1524 in the window's text, while
        // the lines of the arithmetic keep the point in every locale.
        QTest::newRow("--explain under a comma locale: the window's text has its comma, the "
                      "arithmetic a point")
            << QStringList{"--explain", "length", "feet", "inch", "0,5"} << QByteArray() << german
            << "^value 1: \"0,5\" feet → inch \\(length\\)\n  read as 0\\.5 \\(0x1p-1\\)\n.*"
               "    window: 0,1524\n.*\n6\n$"
            << none << 0;
        // Under LANG alone the comma would be refused, so the result shows that LC_ALL decided.
        QTest::newRow("LC_ALL before LANG")
            << QStringList{"temperature", "F", "K", "98,6"} << QByteArray()
            << QStringList{"LANG=C.UTF-8", "LC_ALL=de_DE.UTF-8"} << Exactly("310,15\n") << none
            << 0;
        // LC_NUMERIC sets the number format only; the Japanese LANG would have refused "0,5", as a
        // row of command_data shows.
        QTest::newRow("LC_NUMERIC before LANG")
            << QStringList{"length", "feet", "inch", "0,5"} << QByteArray()
            << QStringList{"LANG=ja_JP.UTF-8", "LC_NUMERIC=de_DE.UTF-8"} << Exactly("6\n") << none
            << 0;
        // The other half of the split: LC_MESSAGES chooses the language while LANG stays at C.
        QTest::newRow("LC_MESSAGES before LANG")
            << QStringList{} << QByteArray()
            << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"} << none
            << "^quantaro-convert: 物理量、" << 2;
        // LANGUAGE chooses the translation as long as the locale is not C: German in LANG,
        // Japanese texts.
        QTest::newRow("LANGUAGE before LANG")
            << QStringList{} << QByteArray() << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=ja"}
            << none << "^quantaro-convert: 物理量、" << 2;
    }
    void localeVariables()
    {
        // Stands before command(), so on Windows the converter isn't even started for these rows.
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
            QSKIP("Windows gives a program the number format of the user's regional settings, and "
                  "Qt reads the language from LANG alone: the other variables choose nothing");
        }
        command();
    }
};

// The tests use no windows, so they also run on a machine without a display.
QTEST_GUILESS_MAIN(ShellConverterTest)
#include "shell_converter_test.moc"

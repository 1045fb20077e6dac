/*
 * Checks the catalogue of unit categories in three ways: what it names, how its conversion chains
 * are built, and what conversions through it give. The private helpers turn captions, symbols,
 * chains and errors into plain strings, so that the expected values can be written as short
 * literals and a failure prints both sides readably. The table-driven tests pair a function ending
 * in _data with the test of the same name, which Qt Test runs once per row. The last test reads an
 * external reference table and runs each of its rows twice, without and with a step observer.
 * Units are addressed by their index within a category, so the order of units matters as much as
 * their content.
 */
#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "support/bit_compare.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTextStream>
#include <bit>
#include <charconv>
#include <cstring>

using namespace quantaro;

namespace {

// Joins one side's captions in catalogue order, so a single comparison covers the number of units,
// their order and their wording. The side matters because a unit may be captioned differently as
// source and as target.
QString Captions(const UnitCategory &category, bool from)
{
    QStringList captions;
    for (const UnitDef &unit : category.Units) {
        captions << (from ? unit.FromCaption : unit.ToCaption);
    }
    return captions.join(QLatin1Char('|'));
}

QString Symbols(const UnitCategory &category)
{
    QStringList symbols;
    for (const UnitDef &unit : category.Units) {
        symbols << unit.Symbol;
    }
    return symbols.join(QLatin1Char('|'));
}

// Has no default label, so a compiler that warns about unhandled enumerators will point here when
// an operation is added. The final "?" is reached only by a value outside the listed ones.
QString Sign(StepOp op)
{
    switch (op) {
    case StepOp::Add:
        return QStringLiteral("+");
    case StepOp::Subtract:
        return QStringLiteral("-");
    case StepOp::Multiply:
        return QStringLiteral("*");
    case StepOp::Divide:
        return QStringLiteral("/");
    }
    return QStringLiteral("?");
}

// Writes a chain as operator and operand pairs in execution order, for example "* 60, * 60, * 24";
// an empty chain gives an empty string. Seventeen significant digits are enough to tell any two
// finite doubles apart, which is why 273.15 appears as 273.14999999999998 in the expected strings.
QString Describe(const ConversionChain &chain)
{
    QStringList steps;
    for (const ConversionStep &step : chain) {
        steps << QStringLiteral("%1 %2").arg(Sign(step.Op)).arg(step.Operand, 0, 'g', 17);
    }
    return steps.join(QStringLiteral(", "));
}

// The word the reference table writes in its output column for each error class.
QString ReferenceErrorWord(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::EVariantError:
        return QStringLiteral("conversion");
    case ErrorKind::EOverflow:
        return QStringLiteral("overflow");
    case ErrorKind::EZeroDivide:
        return QStringLiteral("zerodivide");
    case ErrorKind::EInvalidOp:
        return QStringLiteral("invalid");
    // These two have no word of their own here, so the class name is returned and a mismatch
    // message still says what was thrown.
    case ErrorKind::Exception:
    case ErrorKind::EMathError:
        break;
    }
    return QString::fromLatin1(ErrorClassName(kind));
}

// The table's kind column: how the output field would be filled.
QString ReferenceKind(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text:
        return QStringLiteral("text");
    case ValueKind::Real:
        return QStringLiteral("real");
    case ValueKind::Empty:
        break;
    }
    return QStringLiteral("empty");
}

} // namespace

// The macro has to stand outside any namespace and ahead of the test functions that store a
// Quantity in a data column or fetch one.
Q_DECLARE_METATYPE(Quantity)

class UnitCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void categoriesInPageOrderWithTheirNames_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("englishName");
        QTest::addColumn<QString>("fromCaptions");
        QTest::addColumn<QString>("toCaptions");
        QTest::addColumn<QString>("symbols"); // what the shell takes besides the captions

        // The page's position is stated once, here, as what the window shows. A unit whose
        // captions are one word is its own symbol.
        int position = 0;
        // Captures the counter by reference and advances it per call, so the order of the calls
        // below is itself the expected order: Time is 0 and DoseEquivalent is 16. Inserting a row
        // shifts every later position. Without a symbols argument the target captions serve as the
        // symbols.
        auto row = [&position](Quantity quantity, const char *page, const char *englishName,
                               const char *from, const char *to, const char *symbols = nullptr) {
            QTest::newRow(page) << quantity << position++ << QString::fromUtf8(page)
                                << QString::fromUtf8(englishName) << QString::fromUtf8(from)
                                << QString::fromUtf8(to)
                                << QString::fromUtf8(symbols ? symbols : to);
        };
        row(Quantity::Time, "時間", "time", "second|minute|hour|day", "second|minute|hour|day");
        row(Quantity::Length, "長さ", "length", "meter|inch|feet|yard|mile",
            "meter|inch|feet|yard|mile");
        row(Quantity::Weight, "重さ", "weight", "kg|pound|ounce|grain", "kg|pound|ounce|grain");
        // U+FF65 half-width middle dots.
        row(Quantity::Force, "力", "force", "N (kg\uFF65m/s^2)|dyn|kgf",
            "N (kg\uFF65m/s^2)|dyn|kgf", "N|dyn|kgf");
        row(Quantity::Stress, "応力", "stress", "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm",
            "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm", "Pa|kgf/mm^2|bar|Torr|atm");
        // The only row whose two caption lists differ: the last unit reads "Wh (W = J/s)" as a
        // source and "Wh" as a target, so swapping the two sides would show up here.
        row(Quantity::Energy, "エネルギー", "energy", "J (N\uFF65m)|eV|erg|cal|Wh (W = J/s)",
            "J (N\uFF65m)|eV|erg|cal|Wh", "J|eV|erg|cal|Wh");
        // Full-width parentheses after one ASCII space.
        row(Quantity::Temperature, "温度", "temperature",
            "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09",
            "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09", "K|C|F");
        row(Quantity::MagneticField, "磁場", "magnetic-field", "A/m|Oe", "A/m|Oe");
        row(Quantity::MagneticFlux, "磁束", "magnetic-flux", "Wb (V\uFF65s)|Mx", "Wb (V\uFF65s)|Mx",
            "Wb|Mx");
        row(Quantity::MagneticFluxDensity, "磁束密度", "magnetic-flux-density", "T (Wb/m^2)|G",
            "T (Wb/m^2)|G", "T|G");
        row(Quantity::Magnetization, "磁化", "magnetization", "Wb/m^2|emu/cm^2", "Wb/m^2|emu/cm^2");
        row(Quantity::MagneticSusceptibility, "磁化率", "magnetic-susceptibility", "H/m|emu",
            "H/m|emu");
        row(Quantity::MagneticPermeability, "透磁率", "magnetic-permeability", "H/m|emu",
            "H/m|emu");
        row(Quantity::Exposure, "照射線量", "exposure", "C/kg|R", "C/kg|R");
        row(Quantity::AbsorbedDose, "吸収線量", "absorbed-dose", "Gy (J/kg)|rad", "Gy (J/kg)|rad",
            "Gy|rad");
        row(Quantity::Radioactivity, "放射能", "radioactivity", "Bq (s^-1)|Ci", "Bq (s^-1)|Ci",
            "Bq|Ci");
        row(Quantity::DoseEquivalent, "線量当量", "dose-equivalent", "Sv (J/kg)|rem",
            "Sv (J/kg)|rem", "Sv|rem");
    }
    void categoriesInPageOrderWithTheirNames()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, position);
        QFETCH(QString, page);
        QFETCH(QString, englishName);
        QFETCH(QString, fromCaptions);
        QFETCH(QString, toCaptions);
        QFETCH(QString, symbols);
        const auto &categories = UnitCatalogue::Categories();
        // Must equal the number of rows above. Each row looks up just its own category, so without
        // this count an additional category in the catalogue would go unnoticed.
        QCOMPARE(categories.size(), std::size_t{17});
        const UnitCategory &category = UnitCatalogue::Category(quantity);
        QCOMPARE(category.Id, quantity);
        // Compares addresses, not contents: the lookup by Quantity has to return a reference to
        // the very element that stands at this position, and a copy would fail.
        QCOMPARE(&categories.at(static_cast<std::size_t>(position)), &category);
        QCOMPARE(category.PageCaption, page);
        QCOMPARE(Captions(category, true), fromCaptions);
        QCOMPARE(Captions(category, false), toCaptions);
        QCOMPARE(category.EnglishName, englishName);
        QCOMPARE(Symbols(category), symbols);
    }

    void chainsKeepTheirShape()
    {
        for (const UnitCategory &category : UnitCatalogue::Categories()) {
            QVERIFY(category.Units.size() >= 2 && category.Units.size() <= 5);
            // The first unit is the base that the other units convert through, so it needs no
            // steps in either direction.
            const UnitDef &base = category.Units.front();
            QVERIFY2(base.ToBase.empty() && base.FromBase.empty(),
                     qPrintable(category.PageCaption));
            // Starts at 1 because the base was handled above. Every other unit needs one to four
            // steps each way.
            for (std::size_t i = 1; i < category.Units.size(); ++i) {
                const UnitDef &unit = category.Units[i];
                QVERIFY2(!unit.ToBase.empty() && unit.ToBase.size() <= 4,
                         qPrintable(unit.FromCaption));
                QVERIFY2(!unit.FromBase.empty() && unit.FromBase.size() <= 4,
                         qPrintable(unit.FromCaption));
                for (const ConversionStep &step : unit.FromBase) {
                    // The comparison with 0.0 also holds for negative zero, so neither zero can be
                    // a divisor in a chain.
                    QVERIFY(!(step.Op == StepOp::Divide && step.Operand == 0.0));
                }
                for (const ConversionStep &step : unit.ToBase) {
                    QVERIFY(!(step.Op == StepOp::Divide && step.Operand == 0.0));
                }
            }
        }
    }

    // Each step keeps its constant's literal beside the double, made from the same token, so the
    // shell's --explain shows the constant as written: the literal reads as exactly that double.
    void everyStepKeepsItsLiteral()
    {
        for (const UnitCategory &category : UnitCatalogue::Categories()) {
            for (const UnitDef &unit : category.Units) {
                // Loops over pointers, so the two chains are inspected in place instead of being
                // copied into the list.
                for (const ConversionChain *chain : {&unit.ToBase, &unit.FromBase}) {
                    for (const ConversionStep &step : *chain) {
                        const char *end = step.Literal + std::strlen(step.Literal);
                        double read = 0.0;
                        // from_chars ignores the locale and reports where it stopped. Requiring
                        // that to be the end rejects trailing characters: "60x" would read as 60
                        // but stop at the x. The values are then compared as bits, which allows no
                        // rounding difference and tells 0.0 from -0.0.
                        const auto [stop, error] = std::from_chars(step.Literal, end, read);
                        QVERIFY2(*step.Literal != 0 && error == std::errc() && stop == end &&
                                     std::bit_cast<quint64>(read) ==
                                         std::bit_cast<quint64>(step.Operand),
                                 qPrintable(unit.FromCaption + QStringLiteral(": ") +
                                            QLatin1String(step.Literal)));
                    }
                }
            }
        }
    }

    void literalsAsWritten_data()
    {
        QTest::addColumn<Quantity>("category");
        // Zero-based index into the category's units, so 3 under Weight is the grain, after kg,
        // pound and ounce.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("toBase");
        QTest::newRow("grain, an exponent")
            << Quantity::Weight << 3 << QStringLiteral("6.479891e-5");
        QTest::newRow("curie, an exponent on a whole number")
            << Quantity::Radioactivity << 1 << QStringLiteral("3.7e10");
        QTest::newRow("oersted, pi a step of its own")
            << Quantity::MagneticField << 1 << QStringLiteral("1000 4 3.14159265359");
        QTest::newRow("degree Fahrenheit")
            << Quantity::Temperature << 2 << QStringLiteral("32 5 9 273.15");
    }
    // Compares spelling, which a comparison of doubles cannot do: 3.7e10 and 37000000000 are the
    // same number. The operators are left out of the joined text.
    void literalsAsWritten()
    {
        QFETCH(Quantity, category);
        QFETCH(int, unit);
        QFETCH(QString, toBase);
        QStringList literals;
        for (const ConversionStep &step :
             UnitCatalogue::Category(category).Units.at(static_cast<std::size_t>(unit)).ToBase) {
            literals << QLatin1String(step.Literal);
        }
        QCOMPARE(literals.join(QLatin1Char(' ')), toBase);
    }

    // Chains whose order and step count decide the last bits: stated here step by step.
    void chainsAreNotFoldedOrReordered_data()
    {
        QTest::addColumn<Quantity>("category");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("toBase");
        QTest::addColumn<QString>("fromBase");
        // Three steps rather than one factor of 86400: one day passes through 60 and 3600 on its
        // way to 86400 seconds. The way back divides by the constants in the same order, not in
        // reverse.
        QTest::newRow("day") << Quantity::Time << 3 << QStringLiteral("* 60, * 60, * 24")
                             << QStringLiteral("/ 60, / 60, / 24");
        // Here the way back must undo the steps in reverse, since offsets and factors do not
        // commute. For example, 212 becomes 180, 900, 100 and then 373.15.
        QTest::newRow("degree Fahrenheit")
            << Quantity::Temperature << 2 << QStringLiteral("- 32, * 5, / 9, + 273.14999999999998")
            << QStringLiteral("- 273.14999999999998, * 9, / 5, + 32");
        QTest::newRow("oersted") << Quantity::MagneticField << 1
                                 << QStringLiteral("* 1000, / 4, / 3.1415926535900001")
                                 << QStringLiteral("/ 1000, * 4, * 3.1415926535900001");
        // The square of pi is two separate steps. Multiplying it out beforehand would round at a
        // different point and could change the last bit.
        QTest::newRow("susceptibility emu")
            << Quantity::MagneticSusceptibility << 1
            << QStringLiteral(
                   "* 1.5999999999999999e-06, * 3.1415926535900001, * 3.1415926535900001")
            << QStringLiteral(
                   "/ 1.5999999999999999e-06, / 3.1415926535900001, / 3.1415926535900001");
        QTest::newRow("watt-hour")
            << Quantity::Energy << 4 << QStringLiteral("* 3600") << QStringLiteral("/ 3600");
    }
    void chainsAreNotFoldedOrReordered()
    {
        QFETCH(Quantity, category);
        QFETCH(int, unit);
        QFETCH(QString, toBase);
        QFETCH(QString, fromBase);
        const UnitDef &def =
            UnitCatalogue::Category(category).Units.at(static_cast<std::size_t>(unit));
        QCOMPARE(Describe(def.ToBase), toBase);
        QCOMPARE(Describe(def.FromBase), fromBase);
    }

    // Every unit pair of every category over many inputs, against the table that
    // reference/make_conversion_table.py computes with exact rational arithmetic.
    // Every test starts and ends in the point locale, so a failed one cannot leak another.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this even when a failed check has returned early from the test function, so
    // the reset does not depend on the test reaching its end.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Columns by index: 0 category position, 1 source unit, 2 target unit, 3 input text, 4 result
    // kind, 5 result text or error word, 6 the bits of a real result. Mismatches are collected
    // rather than failing at once, so one run shows whether a fault touches one unit or many.
    void everyPairMatchesTheReferenceTable()
    {
        QFile file(QStringLiteral(QUANTARO_REFERENCE_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), QUANTARO_REFERENCE_TABLE);
        QTextStream in(&file);
        in.readLine(); // header
        int rows = 0;
        QStringList mismatches;
        const auto &categories = UnitCatalogue::Categories();
        while (!in.atEnd()) {
            // Splitting keeps empty fields, so a row with an empty input or no bits still has
            // seven. The count is checked before any field is indexed.
            const QStringList f = in.readLine().split(QLatin1Char('\t'));
            QCOMPARE(f.size(), 7);
            const UnitCategory &category = categories.at(f[0].toUInt());
            const auto from = SingleUnitFlags(category, f[1].toUInt());
            const auto to = SingleUnitFlags(category, f[2].toUInt());
            // The conversion as the pages run it, and with every step shown to an observer, as
            // the shell's --explain runs it: both must give the table's result.
            std::size_t observedSteps = 0;
            bool observedFailure = false;
            const StepObserver observer = [&](const ObservedStep &step) {
                ++observedSteps;
                // Overwritten at each step, so at the end it tells whether the last observed step
                // failed. A failure followed by another step would leave it false and be reported
                // below.
                observedFailure = step.error != nullptr;
            };
            const std::size_t source = f[1].toUInt();
            const std::size_t target = f[2].toUInt();
            // The observer is passed in the second round only, so its counts belong to a single
            // conversion.
            for (const bool observed : {false, true}) {
                QString kind;
                QString actual;
                // Stays empty for text, empty and error results, and the table's last column must
                // then be empty too.
                QString bits;
                try {
                    const QuantityValue result =
                        observed ? ConvertQuantityToValue(category, f[3], source, target, observer)
                                 : ConvertQuantityToValue(category, f[3], from, to);
                    kind = ReferenceKind(result.Kind());
                    actual = result.ToText();
                    if (result.Kind() == ValueKind::Real) {
                        // Sixteen hexadecimal digits padded with zeros; 1.0, for instance, gives
                        // 3ff0000000000000. This catches a difference in the last bit that the
                        // displayed text may round away.
                        bits = QStringLiteral("%1").arg(std::bit_cast<quint64>(result.ToReal()), 16,
                                                        16, QLatin1Char('0'));
                    }
                } catch (const Exception &error) {
                    kind = QStringLiteral("error");
                    actual = ReferenceErrorWord(error.Kind());
                }
                if (kind != f[4] || actual != f[5] || bits != f[6]) {
                    // The first arg call fills %1 to %9 in one pass. The second fills the lowest
                    // markers left, so the expected bits go to %10 and the observed mark to %11,
                    // although %11 stands earlier in the text.
                    mismatches << QStringLiteral("%1 %2->%3 '%4'%11: got %5 %6 [%7], expected %8 "
                                                 "%9 [%10]")
                                      .arg(f[0], f[1], f[2], f[3], kind, actual, bits, f[4], f[5])
                                      .arg(f[6],
                                           observed ? QStringLiteral(" observed") : QString());
                }
            }
            // Every step that ran was shown, the failed one last.
            const std::size_t chainSteps =
                category.Units[source].ToBase.size() + category.Units[target].FromBase.size();
            const bool failed = f[4] == QLatin1String("error");
            // A successful row must show exactly the steps of both chains: day to day would need 3
            // + 3 = 6, and the base unit to itself none. A failing row must show at least one step
            // and no more than the full count, since the conversion may stop early.
            if (failed != observedFailure ||
                (failed ? observedSteps > chainSteps || observedSteps == 0
                        : observedSteps != chainSteps)) {
                mismatches << QStringLiteral("%1 %2->%3 '%4': %5 steps observed of %6")
                                  .arg(f[0], f[1], f[2], f[3])
                                  .arg(observedSteps)
                                  .arg(chainSteps);
            }
            ++rows;
        }
        // An empty or cut-off table would produce no mismatches and pass, so a minimum number of
        // rows is required as well.
        QVERIFY(rows > 9000);
        // Prints at most the first twenty mismatches, to keep the message readable when one wrong
        // constant affects many rows.
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(UnitCatalogueTest)
#include "unit_catalogue_test.moc"

/*
 * Checks the unit catalogue from three sides: the captions and their order, the shape and exact
 * steps of the conversion chains, and the converted values against a tab-separated reference
 * table. The helpers turn catalogue objects into strings, so a failed comparison prints readable
 * text. The table test runs ConvertQuantityToValue and puts either outcome, a value or an
 * exception, into the table's own words before comparing. A unit's index in its category's Units
 * is the shared key of the chain rows and the table, so reordering units breaks both as well as
 * the caption rows.
 */
#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "support/bit_compare.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTextStream>
#include <bit>

using namespace quantaro;

namespace {

// Joining in Units order lets one string comparison cover the number, order and spelling of the
// captions.
QString Captions(const UnitCategory &category, bool from)
{
    QStringList captions;
    for (const UnitDef &unit : category.Units) {
        captions << (from ? unit.FromCaption : unit.ToCaption);
    }
    return captions.join(QLatin1Char('|'));
}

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
    // With no default label above, a compiler that warns about switches can point out a new
    // StepOp; until it gets a case, its steps print as "?".
    return QStringLiteral("?");
}

// Steps appear in stored order, which is what the chain tests pin down. An empty chain gives an
// empty string.
QString Describe(const ConversionChain &chain)
{
    QStringList steps;
    for (const ConversionStep &step : chain) {
        // Seventeen significant digits tell any two doubles apart, so an operand one bit off gives
        // a different text. The 'g' format drops trailing zeros: 60 stays "60", while the double
        // nearest 273.15 prints as 273.14999999999998.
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
    // These two have no word of their own here, so they fall through to the class name, which then
    // shows up in the mismatch report.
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

// Lets Quantity travel in the QVariant-based test data. The macro specialises a Qt template, so it
// has to stand at global scope and before the first addColumn<Quantity>.
Q_DECLARE_METATYPE(Quantity)

class UnitCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void categoriesInPageOrderWithTheirCaptions_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fromCaptions");
        QTest::addColumn<QString>("toCaptions");

        // The page's position is stated once, here, as what the window shows.
        int position = 0;
        // The counter is captured by reference and advances with each call, so the order of the
        // calls below is the expected page order: Time gets 0, Length 1, DoseEquivalent 16. A row
        // inserted in the middle shifts all later positions.
        auto row = [&position](Quantity quantity, const char *page, const char *from,
                               const char *to) {
            QTest::newRow(page) << quantity << position++ << QString::fromUtf8(page)
                                << QString::fromUtf8(from) << QString::fromUtf8(to);
        };
        row(Quantity::Time, "時間", "second|minute|hour|day", "second|minute|hour|day");
        row(Quantity::Length, "長さ", "meter|inch|feet|yard|mile", "meter|inch|feet|yard|mile");
        row(Quantity::Weight, "重さ", "kg|pound|ounce|grain", "kg|pound|ounce|grain");
        // U+FF65 half-width middle dots.
        row(Quantity::Force, "力", "N (kg\uFF65m/s^2)|dyn|kgf", "N (kg\uFF65m/s^2)|dyn|kgf");
        row(Quantity::Stress, "応力", "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm",
            "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm");
        // The one row whose two lists differ: the last unit is "Wh (W = J/s)" on the from side and
        // plain "Wh" on the to side.
        row(Quantity::Energy, "エネルギー", "J (N\uFF65m)|eV|erg|cal|Wh (W = J/s)",
            "J (N\uFF65m)|eV|erg|cal|Wh");
        // Full-width parentheses after one ASCII space.
        row(Quantity::Temperature, "温度",
            "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09",
            "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09");
        row(Quantity::MagneticField, "磁場", "A/m|Oe", "A/m|Oe");
        row(Quantity::MagneticFlux, "磁束", "Wb (V\uFF65s)|Mx", "Wb (V\uFF65s)|Mx");
        row(Quantity::MagneticFluxDensity, "磁束密度", "T (Wb/m^2)|G", "T (Wb/m^2)|G");
        row(Quantity::Magnetization, "磁化", "Wb/m^2|emu/cm^2", "Wb/m^2|emu/cm^2");
        row(Quantity::MagneticSusceptibility, "磁化率", "H/m|emu", "H/m|emu");
        row(Quantity::MagneticPermeability, "透磁率", "H/m|emu", "H/m|emu");
        row(Quantity::Exposure, "照射線量", "C/kg|R", "C/kg|R");
        row(Quantity::AbsorbedDose, "吸収線量", "Gy (J/kg)|rad", "Gy (J/kg)|rad");
        row(Quantity::Radioactivity, "放射能", "Bq (s^-1)|Ci", "Bq (s^-1)|Ci");
        row(Quantity::DoseEquivalent, "線量当量", "Sv (J/kg)|rem", "Sv (J/kg)|rem");
    }
    void categoriesInPageOrderWithTheirCaptions()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, position);
        QFETCH(QString, page);
        QFETCH(QString, fromCaptions);
        QFETCH(QString, toCaptions);
        const auto &categories = UnitCatalogue::Categories();
        QCOMPARE(categories.size(), std::size_t{17});
        const UnitCategory &category = UnitCatalogue::Category(quantity);
        QCOMPARE(category.Id, quantity);
        // Compares addresses, not contents: Category() must return the very element that sits at
        // this position in Categories(). An equal copy would fail.
        QCOMPARE(&categories.at(static_cast<std::size_t>(position)), &category);
        QCOMPARE(category.PageCaption, page);
        QCOMPARE(Captions(category, true), fromCaptions);
        QCOMPARE(Captions(category, false), toCaptions);
    }

    // The first unit of a category is its base and needs no steps in either direction; every other
    // unit needs one to four steps each way. Fahrenheit uses the full four.
    void chainsKeepTheirShape()
    {
        for (const UnitCategory &category : UnitCatalogue::Categories()) {
            QVERIFY(category.Units.size() >= 2 && category.Units.size() <= 5);
            const UnitDef &base = category.Units.front();
            QVERIFY2(base.ToBase.empty() && base.FromBase.empty(),
                     qPrintable(category.PageCaption));
            for (std::size_t i = 1; i < category.Units.size(); ++i) {
                const UnitDef &unit = category.Units[i];
                QVERIFY2(!unit.ToBase.empty() && unit.ToBase.size() <= 4,
                         qPrintable(unit.FromCaption));
                QVERIFY2(!unit.FromBase.empty() && unit.FromBase.size() <= 4,
                         qPrintable(unit.FromCaption));
                for (const ConversionStep &step : unit.FromBase) {
                    // The operand is a constant of the catalogue, so a zero divisor would spoil
                    // every conversion through this unit. The comparison also matches -0.0.
                    QVERIFY(!(step.Op == StepOp::Divide && step.Operand == 0.0));
                }
                for (const ConversionStep &step : unit.ToBase) {
                    QVERIFY(!(step.Op == StepOp::Divide && step.Operand == 0.0));
                }
            }
        }
    }

    // Chains whose order and step count decide the last bits: stated here step by step.
    void chainsAreNotFoldedOrReordered_data()
    {
        QTest::addColumn<Quantity>("category");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("toBase");
        QTest::addColumn<QString>("fromBase");
        // The index counts from zero, so 3 is the day, after second, minute and hour. A single "*
        // 86400" is the same factor on paper, but separate steps can each round.
        QTest::newRow("day") << Quantity::Time << 3 << QStringLiteral("* 60, * 60, * 24")
                             << QStringLiteral("/ 60, / 60, / 24");
        // 212 F runs through 180, 900 and 100 to 373.15 K. The way back undoes the steps in
        // reverse order, because an offset and a scale cannot be swapped.
        QTest::newRow("degree Fahrenheit")
            << Quantity::Temperature << 2 << QStringLiteral("- 32, * 5, / 9, + 273.14999999999998")
            << QStringLiteral("- 273.14999999999998, * 9, / 5, + 32");
        // Pure scaling, so the way back inverts each step but keeps the order, unlike Fahrenheit.
        // 1 Oe runs through 1000 and 250 to about 79.58 A/m.
        QTest::newRow("oersted") << Quantity::MagneticField << 1
                                 << QStringLiteral("* 1000, / 4, / 3.1415926535900001")
                                 << QStringLiteral("/ 1000, * 4, * 3.1415926535900001");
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
    // Qt Test finds init() and cleanup() by name and runs them around each test function and each
    // of its data rows.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Fields 0 to 2 are the category, from-unit and to-unit indexes, 3 is the input text, and 4 to
    // 6 are the expected kind, output text and bits. Mismatches are collected instead of stopping
    // at the first, so one run shows the whole pattern.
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
            // split() keeps empty fields by default, so a row with an empty input or no bits still
            // has seven.
            const QStringList f = in.readLine().split(QLatin1Char('\t'));
            QCOMPARE(f.size(), 7);
            const UnitCategory &category = categories.at(f[0].toUInt());
            const auto from = SingleUnitFlags(category, f[1].toUInt());
            const auto to = SingleUnitFlags(category, f[2].toUInt());
            QString kind;
            QString actual;
            // Stays empty unless the result is a real number, so text, empty and error rows must
            // have an empty last field.
            QString bits;
            try {
                const QuantityValue result = ConvertQuantityToValue(category, f[3], from, to);
                kind = ReferenceKind(result.Kind());
                // Inside the try on purpose of the comparison: an Exception thrown while the text
                // is made counts as the row's outcome too.
                actual = result.ToText();
                if (result.Kind() == ValueKind::Real) {
                    // The raw IEEE 754 pattern as 16 zero-padded hex digits, so 1.0 is
                    // 3ff0000000000000. It exposes a wrong last bit or a wrong zero sign that the
                    // text might hide.
                    bits = QStringLiteral("%1").arg(std::bit_cast<quint64>(result.ToReal()), 16, 16,
                                                    QLatin1Char('0'));
                }
            } catch (const Exception &error) {
                kind = QStringLiteral("error");
                actual = ReferenceErrorWord(error.Kind());
            }
            if (kind != f[4] || actual != f[5] || bits != f[6]) {
                // The multi-string arg() takes at most nine strings, so the tenth marker is filled
                // by a second call.
                mismatches << QStringLiteral("%1 %2->%3 '%4': got %5 %6 [%7], expected %8 %9 [%10]")
                                  .arg(f[0], f[1], f[2], f[3], kind, actual, bits, f[4], f[5])
                                  .arg(f[6]);
            }
            ++rows;
        }
        // An empty or truncated table would otherwise pass, having produced no mismatches.
        QVERIFY(rows > 9000);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

// Runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(UnitCatalogueTest)
#include "unit_catalogue_test.moc"

#include "support/bit_compare.h"
#include "conversion/convert_quantity.h"
#include "core/errors.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTextStream>
#include <bit>

using namespace quantaro;

namespace {

QString Captions(const UnitCategory &category, bool from)
{
    QStringList captions;
    for (const UnitDef &unit : category.Units) {
        captions << (from ? unit.FromCaption : unit.ToCaption);
    }
    return captions.join(QLatin1Char('|'));
}

QString Describe(const ConversionChain &chain)
{
    QStringList steps;
    for (const ConversionStep &step : chain) {
        static const char *const signs[] = {"+", "-", "*", "/"};
        steps << QStringLiteral("%1 %2")
                     .arg(QLatin1String(signs[static_cast<int>(step.Op)]))
                     .arg(step.Operand, 0, 'g', 17);
    }
    return steps.join(QStringLiteral(", "));
}

} // namespace

class UnitCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void categoriesInPageOrderWithTheirCaptions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fromCaptions");
        QTest::addColumn<QString>("toCaptions");

        auto row = [](int index, const char *page, const char *from, const char *to) {
            QTest::newRow(page) << index << QString::fromUtf8(page) << QString::fromUtf8(from)
                                << QString::fromUtf8(to);
        };
        row(0, "時間", "second|minute|hour|day", "second|minute|hour|day");
        row(1, "長さ", "meter|inch|feet|yard|mile", "meter|inch|feet|yard|mile");
        row(2, "重さ", "kg|pound|ounce|grain", "kg|pound|ounce|grain");
        // U+FF65 half-width middle dots.
        row(3, "力", "N (kg\uFF65m/s^2)|dyn|kgf", "N (kg\uFF65m/s^2)|dyn|kgf");
        row(4, "応力", "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm", "Pa (N/m^2)|kgf/mm^2|bar|Torr|atm");
        row(5, "エネルギー", "J (N\uFF65m)|eV|erg|cal|Wh (W = J/s)", "J (N\uFF65m)|eV|erg|cal|Wh");
        // Full-width parentheses after one ASCII space.
        row(6, "温度", "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09",
            "K \uFF08絶対温度\uFF09|C \uFF08摂氏\uFF09|F \uFF08華氏\uFF09");
        row(7, "磁場", "A/m|Oe", "A/m|Oe");
        row(8, "磁束", "Wb (V\uFF65s)|Mx", "Wb (V\uFF65s)|Mx");
        row(9, "磁束密度", "T (Wb/m^2)|G", "T (Wb/m^2)|G");
        row(10, "磁化", "Wb/m^2|emu/cm^2", "Wb/m^2|emu/cm^2");
        row(11, "磁化率", "H/m|emu", "H/m|emu");
        row(12, "透磁率", "H/m|emu", "H/m|emu");
        row(13, "照射線量", "C/kg|R", "C/kg|R");
        row(14, "吸収線量", "Gy (J/kg)|rad", "Gy (J/kg)|rad");
        row(15, "放射能", "Bq (s^-1)|Ci", "Bq (s^-1)|Ci");
        row(16, "線量当量", "Sv (J/kg)|rem", "Sv (J/kg)|rem");
    }
    void categoriesInPageOrderWithTheirCaptions()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(QString, fromCaptions);
        QFETCH(QString, toCaptions);
        const auto &categories = UnitCatalogue::Categories();
        QCOMPARE(categories.size(), std::size_t{17});
        const UnitCategory &category = categories.at(static_cast<std::size_t>(index));
        QCOMPARE(category.PageCaption, page);
        QCOMPARE(Captions(category, true), fromCaptions);
        QCOMPARE(Captions(category, false), toCaptions);
    }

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
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("toBase");
        QTest::addColumn<QString>("fromBase");
        QTest::newRow("day") << 0 << 3 << QStringLiteral("* 60, * 60, * 24")
                             << QStringLiteral("/ 60, / 60, / 24");
        QTest::newRow("degree Fahrenheit")
            << 6 << 2 << QStringLiteral("- 32, * 5, / 9, + 273.14999999999998")
            << QStringLiteral("- 273.14999999999998, * 9, / 5, + 32");
        QTest::newRow("oersted") << 7 << 1 << QStringLiteral("* 1000, / 4, / 3.1415926535900001")
                                 << QStringLiteral("/ 1000, * 4, * 3.1415926535900001");
        QTest::newRow("susceptibility emu")
            << 11 << 1
            << QStringLiteral(
                   "* 1.5999999999999999e-06, * 3.1415926535900001, * 3.1415926535900001")
            << QStringLiteral(
                   "/ 1.5999999999999999e-06, / 3.1415926535900001, / 3.1415926535900001");
        QTest::newRow("watt-hour")
            << 5 << 4 << QStringLiteral("* 3600") << QStringLiteral("/ 3600");
    }
    void chainsAreNotFoldedOrReordered()
    {
        QFETCH(int, category);
        QFETCH(int, unit);
        QFETCH(QString, toBase);
        QFETCH(QString, fromBase);
        const UnitDef &def = UnitCatalogue::Categories()
                                 .at(static_cast<std::size_t>(category))
                                 .Units.at(static_cast<std::size_t>(unit));
        QCOMPARE(Describe(def.ToBase), toBase);
        QCOMPARE(Describe(def.FromBase), fromBase);
    }

    // Every unit pair of every category over many inputs, against the table that
    // reference/make_conversion_table.py computes with exact rational arithmetic.
    void everyPairMatchesTheReferenceTable()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QFile file(QStringLiteral(QUANTARO_REFERENCE_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), QUANTARO_REFERENCE_TABLE);
        QTextStream in(&file);
        in.readLine(); // header
        int rows = 0;
        QStringList mismatches;
        const auto &categories = UnitCatalogue::Categories();
        while (!in.atEnd()) {
            const QStringList f = in.readLine().split(QLatin1Char('\t'));
            QCOMPARE(f.size(), 7);
            const UnitCategory &category = categories.at(f[0].toULongLong());
            const auto from = SingleUnitFlags(category, f[1].toULongLong());
            const auto to = SingleUnitFlags(category, f[2].toULongLong());
            QString actual;
            QString bits;
            try {
                const QuantityValue result = ConvertQuantityValue(category, f[3], from, to);
                actual = result.ToText();
                if (result.Kind() == ValueKind::Real) {
                    bits = QStringLiteral("%1").arg(std::bit_cast<quint64>(result.ToReal()), 16, 16,
                                                    QLatin1Char('0'));
                }
            } catch (const EOverflow &) {
                actual = QStringLiteral("overflow");
            } catch (const EVariantError &) {
                actual = QStringLiteral("conversion");
            }
            if (actual != f[5] || bits != f[6]) {
                mismatches << QStringLiteral("%1 %2->%3 '%4': got %5 [%6], expected %7 [%8]")
                                  .arg(f[0], f[1], f[2], f[3], actual, bits, f[5], f[6]);
            }
            ++rows;
        }
        QVERIFY(rows > 9000);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(UnitCatalogueTest)
#include "unit_catalogue_test.moc"

#include "conversion/convert_quantity.h"
#include "core/errors.h"
#include "support/bit_compare.h"
#include "support/expected_messages.h"

#include <QLocale>
#include <QTest>
#include <bit>

using namespace quantaro;

namespace {

// Rows name their quantity by its id alone.
using enum Quantity;

const UnitCategory &CategoryAt(Quantity quantity)
{
    return UnitCatalogue::Category(quantity);
}

QuantityValue Convert(Quantity category, int from, int to, const QString &input)
{
    const UnitCategory &c = CategoryAt(category);
    return ConvertQuantityToValue(c, input, SingleUnitFlags(c, static_cast<std::size_t>(from)),
                                  SingleUnitFlags(c, static_cast<std::size_t>(to)));
}

QString ConvertText(Quantity category, int from, int to, const QString &input)
{
    const UnitCategory &c = CategoryAt(category);
    return ConvertQuantity(c, input, SingleUnitFlags(c, static_cast<std::size_t>(from)),
                           SingleUnitFlags(c, static_cast<std::size_t>(to)));
}

} // namespace

Q_DECLARE_METATYPE(Quantity)

class ConvertQuantityTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts and ends in the point locale, so a failed one cannot leak another.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Results whose last bits matter: the double is compared bit for bit, the text as shown.
    // Expected doubles are the shortest decimal forms of the results of running each chain step
    // by step with a 64-bit intermediate, by the rational-arithmetic reference in
    // reference/extended_reference.py.
    void exactResults_data()
    {
        QTest::addColumn<Quantity>("category");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("text");

        auto row = [](const char *name, Quantity category, int from, int to, const char *input,
                      double expected, const char *text) {
            QTest::newRow(name) << category << from << to << QString::fromUtf8(input) << expected
                                << QString::fromUtf8(text);
        };
        // Time: chains of several steps, each rounded.
        row("1 day to second", Time, 3, 0, "1", 86400, "86400");
        row("86400 second to day", Time, 0, 3, "86400", 1, "1");
        row("1 day to hour", Time, 3, 2, "1", 24, "24");
        row("1 minute to day", Time, 1, 3, "1", 0.0006944444444444445, "0.000694444444444444");
        row("1.50 minute to minute computes", Time, 1, 1, "1.50", 1.5, "1.5");
        // Length.
        row("1 foot to inch is not 12", Length, 2, 1, "1", 12.000000000000002, "12");
        row("1 yard to inch", Length, 3, 1, "1", 36, "36");
        row("1 mile to yard", Length, 4, 3, "1", 1760, "1760");
        row("1 mile to foot", Length, 4, 2, "1", 5280, "5280");
        row("1 metre to inch", Length, 0, 1, "1", 39.37007874015748, "39.3700787401575");
        // Weight.
        row("1 pound to ounce", Weight, 1, 2, "1", 16, "16");
        row("1 pound to grain", Weight, 1, 3, "1", 7000.000000000001, "7000");
        row("1 kg to pound", Weight, 0, 1, "1", 2.2046226218487757, "2.20462262184878");
        // Force.
        row("1 kgf to dyne", Force, 2, 1, "1", 980664.9999999999, "980665");
        row("1 newton to dyne", Force, 0, 1, "1", 99999.99999999999, "100000");
        row("1 newton to kgf", Force, 0, 2, "1", 0.10197162129779283, "0.101971621297793");
        row("7 kgf to kgf", Force, 2, 2, "7", 6.999999999999999, "7");
        // Stress.
        row("1 atm to torr", Stress, 4, 3, "1", 760.013501350135, "760.013501350135");
        row("760 torr to atm", Stress, 3, 4, "760", 0.9999822353811991, "0.999982235381199");
        row("1 atm to bar", Stress, 4, 2, "1", 1.01325, "1.01325");
        row("1 kgf/mm^2 to bar", Stress, 1, 2, "1", 98.0665, "98.0665");
        // Energy.
        row("1 Wh to joule", Energy, 4, 0, "1", 3600, "3600");
        row("1 Wh to calorie", Energy, 4, 3, "1", 860.4206500956022, "860.420650095602");
        row("1 joule to eV", Energy, 0, 1, "1", 6.241495961752113e18, "6.24149596175211E+18");
        row("1 calorie to erg", Energy, 3, 2, "1", 41840000, "41840000");
        // Temperature: additive steps read the text as a number, never join it.
        row("20 C to K", Temperature, 1, 0, "20", 293.15, "293.15");
        row("100 C to F", Temperature, 1, 2, "100", 212, "212");
        row("212 F to C", Temperature, 2, 1, "212", 100, "100");
        row("-40 C to F", Temperature, 1, 2, "-40", -40, "-40");
        row("-40 F to C", Temperature, 2, 1, "-40", -40, "-40");
        row("0 C to F", Temperature, 1, 2, "0", 32, "32");
        row("32 F to K", Temperature, 2, 0, "32", 273.15, "273.15");
        row("0 K to F", Temperature, 0, 2, "0", -459.66999999999996, "-459.67");
        row("0 F to C", Temperature, 2, 1, "0", -17.77777777777777, "-17.7777777777778");
        row("0 F to F is not 0", Temperature, 2, 2, "0", 1.0658141036401503e-14,
            "1.06581410364015E-14");
        row("1 F to F", Temperature, 2, 2, "1", 0.9999999999999893, "0.999999999999989");
        row("1 C to C", Temperature, 1, 1, "1", 1, "1");
        // Magnetic quantities: pi is the 12-digit literal, a step of its own.
        row("1 Oe to A/m", MagneticField, 1, 0, "1", 79.57747154594243, "79.5774715459424");
        row("1 A/m to Oe", MagneticField, 0, 1, "1", 0.01256637061436, "0.01256637061436");
        row("3 Oe to Oe", MagneticField, 1, 1, "3", 2.9999999999999996, "3");
        row("1 Mx to Wb", MagneticFlux, 1, 0, "1", 1e-8, "1E-08");
        row("1 Wb to Mx", MagneticFlux, 0, 1, "1", 100000000, "100000000");
        row("3 Mx to Wb", MagneticFlux, 1, 0, "3", 3.0000000000000004e-8, "3E-08");
        row("1 G to T", MagneticFluxDensity, 1, 0, "1", 0.0001, "0.0001");
        row("1 T to G", MagneticFluxDensity, 0, 1, "1", 10000, "10000");
        row("1 Wb/m^2 to emu/cm^2", Magnetization, 0, 1, "1", 795.7747154594243,
            "795.774715459424");
        row("1 emu/cm^2 to Wb/m^2", Magnetization, 1, 0, "1", 0.001256637061436,
            "0.001256637061436");
        row("susceptibility: 1 emu to H/m", MagneticSusceptibility, 1, 0, "1",
            1.5791367041745052e-5, "1.57913670417451E-05");
        row("susceptibility: 1 H/m to emu", MagneticSusceptibility, 0, 1, "1", 63325.73977645277,
            "63325.7397764528");
        row("permeability: 1 emu to H/m", MagneticPermeability, 1, 0, "1", 1.2566370614359999e-6,
            "1.256637061436E-06");
        row("permeability: 1 H/m to emu", MagneticPermeability, 0, 1, "1", 795774.7154594243,
            "795774.715459424");
        row("permeability: 1 emu to emu", MagneticPermeability, 1, 1, "1", 0.9999999999999999, "1");
        // Radiation quantities.
        row("1 R to C/kg", Exposure, 1, 0, "1", 0.000258, "0.000258");
        row("1 C/kg to R", Exposure, 0, 1, "1", 3875.9689922480625, "3875.96899224806");
        row("1 rad to Gy", AbsorbedDose, 1, 0, "1", 0.01, "0.01");
        row("1 Gy to rad", AbsorbedDose, 0, 1, "1", 100, "100");
        row("1 Ci to Bq", Radioactivity, 1, 0, "1", 37000000000, "37000000000");
        row("1 Bq to Ci", Radioactivity, 0, 1, "1", 2.7027027027027027e-11, "2.7027027027027E-11");
        row("1 rem to Sv", DoseEquivalent, 1, 0, "1", 0.01, "0.01");
        row("1 Sv to rem", DoseEquivalent, 0, 1, "1", 100, "100");
        row("7 rem to rem", DoseEquivalent, 1, 1, "7", 7.000000000000001, "7");
        // Underflow is no error.
        row("1e-300 eV to joule", Energy, 1, 0, "1e-300", 1.60216e-319, "1.60215607633399E-319");
    }
    void exactResults()
    {
        QFETCH(Quantity, category);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, input);
        QFETCH(double, expected);
        QFETCH(QString, text);

        const QuantityValue result = Convert(category, from, to, input);
        QCOMPARE(result.Kind(), ValueKind::Real);
        QUANTARO_COMPARE_BITS(result.ToReal(), expected);
        QCOMPARE(ConvertText(category, from, to, input), text);
    }

    // With the base unit on both sides no step runs: the text comes back character for character.
    void passThrough_data()
    {
        QTest::addColumn<Quantity>("category");
        QTest::addColumn<QString>("input");
        QTest::newRow("not a number") << Time << QStringLiteral("abc");
        QTest::newRow("empty") << Length << QString();
        QTest::newRow("blanks kept") << Temperature << QStringLiteral(" 12.5 ");
        QTest::newRow("trailing zero kept") << DoseEquivalent << QStringLiteral("1.50");
        QTest::newRow("overflowing value") << Energy << QStringLiteral("1e999");
    }
    void passThrough()
    {
        QFETCH(Quantity, category);
        QFETCH(QString, input);
        const QuantityValue result = Convert(category, 0, 0, input);
        QCOMPARE(result.Kind(), ValueKind::Text);
        QCOMPARE(ConvertText(category, 0, 0, input), input);
    }

    void failures_data()
    {
        QTest::addColumn<Quantity>("category");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");

        const QString conversion = test::expected::kConversionFailed;
        const QString overflow = test::expected::kOverflow;
        QTest::newRow("abc from base") << Length << 0 << 1 << QStringLiteral("abc") << conversion;
        QTest::newRow("abc to base") << Length << 1 << 0 << QStringLiteral("abc") << conversion;
        QTest::newRow("abc between non-base units")
            << Length << 1 << 2 << QStringLiteral("abc") << conversion;
        QTest::newRow("empty text is read, not Empty") << Time << 0 << 1 << QString() << conversion;
        // Each step rounds to a double, so a chain fails where an early step leaves the range.
        QTest::newRow("1e308 F to K fails at x 5")
            << Temperature << 2 << 0 << QStringLiteral("1e308") << overflow;
        QTest::newRow("1e304 day to second fails at x 24")
            << Time << 3 << 0 << QStringLiteral("1e304") << overflow;
        QTest::newRow("1e300 J to eV") << Energy << 0 << 1 << QStringLiteral("1e300") << overflow;
        QTest::newRow("1e306 Oe to A/m fails at x 1000")
            << MagneticField << 1 << 0 << QStringLiteral("1e306") << overflow;
    }
    void failures()
    {
        QFETCH(Quantity, category);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, input);
        QFETCH(QString, message);
        try {
            Convert(category, from, to, input);
            QFAIL("the conversion did not fail");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void overflowStopsAtTheFailingStep()
    {
        // 1e308 F -> K: the last steps would bring it back into range (about 5.56e307), but
        // the chain is abandoned at x 5, as EOverflow rather than a number.
        QVERIFY_THROWS_EXCEPTION(EOverflow, Convert(Temperature, 2, 0, QStringLiteral("1e308")));
        QVERIFY_THROWS_EXCEPTION(EOverflow, Convert(Time, 3, 0, QStringLiteral("1e304")));
        // One step short of the overflow, the same chain succeeds.
        QCOMPARE(Convert(Time, 3, 0, QStringLiteral("1e303")).Kind(), ValueKind::Real);
    }

    // Flags other than exactly one per side: every flagged unit runs, in unit order.
    void unusualFlags()
    {
        const UnitCategory &time = CategoryAt(Time);
        // No from flag, no to flag: the Empty working value renders as the empty text.
        QCOMPARE(ConvertQuantity(time, QStringLiteral("5"), {false, false, false, false},
                                 {false, false, false, false}),
                 QString());
        // No from flag and a non-base to flag: an operation on Empty.
        try {
            ConvertQuantity(time, QStringLiteral("5"), {false, false, false, false},
                            {false, true, false, false});
            QFAIL("expected the invalid-operation error");
        } catch (const EVariantError &e) {
            QCOMPARE(e.Message(), test::expected::kInvalidVariantOperation);
        }
        // Several from flags: each starts from the input, the last one wins (day: 86400).
        QCOMPARE(ConvertQuantity(time, QStringLiteral("1"), {false, true, false, true},
                                 {true, false, false, false}),
                 QStringLiteral("86400"));
        // Several to flags: chained one after the other (1 day -> / 60 -> / 3600 = 0.4).
        QCOMPARE(ConvertQuantity(time, QStringLiteral("1"), {false, false, false, true},
                                 {false, true, true, false}),
                 QStringLiteral("0.4"));
        // A failure in an earlier from chain stops everything, even if a later one would pass.
        QVERIFY_THROWS_EXCEPTION(EOverflow, ConvertQuantity(time, QStringLiteral("1e306"),
                                                            {false, false, true, false},
                                                            {true, false, false, false}));
        // The base unit's to flag is not consulted.
        QCOMPARE(ConvertQuantity(time, QStringLiteral("2"), {false, true, false, false},
                                 {true, true, false, false}),
                 QStringLiteral("2"));
    }

    void commaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(ConvertText(Length, 2, 0, QStringLiteral("1,5")), QStringLiteral("0,4572"));
        QCOMPARE(ConvertText(Temperature, 1, 2, QStringLiteral("37,5")), QStringLiteral("99,5"));
        QVERIFY_THROWS_EXCEPTION(EVariantError, ConvertText(Length, 2, 0, QStringLiteral("1.5")));
    }

    void fullWidthInput()
    {
        QCOMPARE(ConvertText(Time, 3, 0, QStringLiteral("１．５")), QStringLiteral("129600"));
        QCOMPARE(ConvertText(Temperature, 1, 0, QStringLiteral("－２０")),
                 QStringLiteral("253.15"));
    }

    // One unit on each side, given by index, gives what the flags with those units alone give:
    // the same kind and bits, the same text, or the same error, for every pair of every page.
    void unitIndicesAgreeWithFlags_data()
    {
        QTest::addColumn<QString>("input");
        for (const char *input : {"1", "-40", "0.1", "1e308", "abc", "1,5"}) {
            QTest::newRow(input) << QString::fromLatin1(input);
        }
    }
    void unitIndicesAgreeWithFlags()
    {
        QFETCH(QString, input);
        const auto outcome = [](const auto &convert) {
            try {
                const QuantityValue value = convert();
                return value.Kind() == ValueKind::Real
                           ? QStringLiteral("real %1").arg(std::bit_cast<quint64>(value.ToReal()),
                                                           16, 16, QLatin1Char('0'))
                           : QStringLiteral("text ") + value.ToText();
            } catch (const Exception &error) {
                return QStringLiteral("error %1: %2")
                    .arg(QLatin1String(ErrorClassName(error.Kind())), error.Message());
            }
        };
        for (const UnitCategory &category : UnitCatalogue::Categories()) {
            for (std::size_t from = 0; from < category.Units.size(); ++from) {
                for (std::size_t to = 0; to < category.Units.size(); ++to) {
                    const QString byIndex =
                        outcome([&] { return ConvertQuantityToValue(category, input, from, to); });
                    const QString byFlags = outcome([&] {
                        return ConvertQuantityToValue(category, input,
                                                      SingleUnitFlags(category, from),
                                                      SingleUnitFlags(category, to));
                    });
                    QVERIFY2(byIndex == byFlags,
                             qPrintable(QStringLiteral("%1 %2 -> %3: %4, flags give %5")
                                            .arg(category.EnglishName)
                                            .arg(from)
                                            .arg(to)
                                            .arg(byIndex, byFlags)));
                }
            }
        }
    }

    void repeatedConversionsAgree()
    {
        const QString first = ConvertText(Force, 2, 1, QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(EVariantError, Convert(Force, 2, 1, QStringLiteral("x")));
        QCOMPARE(ConvertText(Force, 2, 1, QStringLiteral("1")), first);
    }
};

QTEST_GUILESS_MAIN(ConvertQuantityTest)
#include "convert_quantity_test.moc"

/*
 * Exercises the conversion between text and doubles in both directions, plus the folding of
 * full-width characters that lets input-method text be read. Tables of rows hold a locale, an
 * input and the expected result, and Qt Test runs the matching check once per row. Reading must
 * give exactly the nearest double or no value, while writing rounds to 15 significant digits, so
 * the two are checked against separate tables and not as a round trip. Locales are passed
 * explicitly, except where the process-wide default is the subject; that test has to put the
 * default back for the tests after it.
 */
#include "core/number_text.h"
#include "support/bit_compare.h"

#include <QLocale>
#include <QTest>
#include <limits>

using namespace quantaro;

namespace {
// Built from language and territory, so the separators come from Qt's own locale data and not from
// the regional settings of the machine running the test.
QLocale PointLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
// Swaps the roles of the two separators: "1,500" is 1500 under PointLocale() but 1.5 here. A
// mix-up of locales therefore shows up as a wrong value or a rejection.
QLocale CommaLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

// Qt Test runs the private slots in order of declaration and pairs a test with the slot of the
// same name plus "_data". Rename both together, or QFETCH finds no table to read from.
class NumberTextTest : public QObject
{
    Q_OBJECT

private slots:
    void readsNumbers_data()
    {
        // The order of the columns is the order of the << operands in each row, and Qt Test checks
        // the operand types too: a whole number must be written 1000.0, since an int does not fit
        // a double column.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        const QLocale point = PointLocale();
        const QLocale comma = CommaLocale();
        QTest::newRow("point: plain") << point << QStringLiteral("12.5") << 12.5;
        QTest::newRow("point: blanks around") << point << QStringLiteral(" 12.5 ") << 12.5;
        QTest::newRow("point: leading sign") << point << QStringLiteral("-3") << -3.0;
        QTest::newRow("point: bare fraction") << point << QStringLiteral(".5") << 0.5;
        QTest::newRow("point: trailing point") << point << QStringLiteral("5.") << 5.0;
        QTest::newRow("point: exponent") << point << QStringLiteral("1E308") << 1e308;
        // Below the smallest normal double (about 2.2e-308) but still representable with fewer
        // bits, so it must be read and not treated as an underflow.
        QTest::newRow("point: subnormal") << point << QStringLiteral("1e-310") << 1e-310;
        QTest::newRow("point: correctly rounded") << point << QStringLiteral("0.1") << 0.1;
        QTest::newRow("point: grouped") << point << QStringLiteral("1,000") << 1000.0;
        QTest::newRow("point: plus sign") << point << QStringLiteral("+2.5") << 2.5;
        QTest::newRow("point: leading zeros") << point << QStringLiteral("007.50") << 7.5;
        QTest::newRow("point: signed exponent") << point << QStringLiteral("-2.5e-3") << -2.5e-3;
        // The sign of zero survives reading, whereas writesNumbers expects -0.0 to be written as
        // plain "0".
        QTest::newRow("point: negative zero") << point << QStringLiteral("-0") << -0.0;
        // Zero digits make the value zero whatever the exponent, so the overflow that rejects
        // "-1e99999" must not apply here.
        QTest::newRow("point: zero with a huge exponent")
            << point << QStringLiteral("0e999999") << 0.0;
        // The exponent's size has to be judged by its value, 5, and not by how many digits it is
        // written with.
        QTest::newRow("point: exponent with leading zeros")
            << point << QStringLiteral("1e0000000000000000000005") << 1e5;
        // Only 780 significant digits are kept; what lies beyond must still tip a value that
        // is exactly halfway between two doubles (1 + 2^-53 lies between 1 and 1 + 2^-52).
        const QString halfway =
            QStringLiteral("1.00000000000000011102230246251565404236316680908203125");
        QTest::newRow("point: halfway rounds to even") << point << halfway << 1.0;
        // The halfway text has 54 significant digits, so after 800 zeros the final 1 is digit 855,
        // well past the 780 kept. If it were dropped, the tie would go to even and give 1.0.
        QTest::newRow("point: beyond halfway after 800 zeros")
            << point << halfway + QString(800, u'0') + QLatin1Char('1') << 1.0000000000000002;
        // Leading zeros are not significant: counted towards the 780 kept digits, they would push
        // out the 1.5 itself.
        QTest::newRow("point: many leading zeros")
            << point << QString(100000, u'0') + QStringLiteral("1.5") << 1.5;
        QTest::newRow("point: many digits")
            << point << QStringLiteral("1") + QString(300, u'0') << 1e300;
        // Zeros between the point and the first other digit only move the exponent: the 1 stands
        // at decimal place 301, hence 1e-301.
        QTest::newRow("point: many fraction digits")
            << point << QStringLiteral("0.") + QString(300, u'0') + QLatin1Char('1') << 1e-301;
        QTest::newRow("C: grouped") << QLocale::c() << QStringLiteral("1,234.5") << 1234.5;
        QTest::newRow("de_CH: typographic apostrophe groups")
            << QLocale(QLocale::German, QLocale::Switzerland) << QStringLiteral("1\u2019234.5")
            << 1234.5;
        QTest::newRow("sv_SE: minus sign U+2212")
            << QLocale(QLocale::Swedish, QLocale::Sweden) << QStringLiteral("\u22121,5") << -1.5;
        QTest::newRow("ar_EG: native digits and point")
            << QLocale(QLocale::Arabic, QLocale::Egypt)
            << QStringLiteral("\u0661\u0662\u0663\u066b\u0665") << 123.5;
        QTest::newRow("comma: decimal comma") << comma << QStringLiteral("1,5") << 1.5;
        QTest::newRow("comma: grouped") << comma << QStringLiteral("1.000,5") << 1000.5;
        // As typed with a Japanese input method.
        QTest::newRow("full-width digits") << point << QStringLiteral("１２．５") << 12.5;
        QTest::newRow("full-width minus") << point << QStringLiteral("－３") << -3.0;
        QTest::newRow("full-width exponent") << point << QStringLiteral("１ｅ５") << 1e5;
        QTest::newRow("ideographic space") << point << QStringLiteral("\u30007") << 7.0;
        // The full-width comma folds to an ASCII comma, which is this locale's decimal point, so
        // folding has to come before the separators are interpreted.
        QTest::newRow("full-width comma locale") << comma << QStringLiteral("１，５") << 1.5;
        // Inside the number, where trimming cannot remove it, the ideographic space must fold to
        // a blank that a locale with a blank group separator (fr_FR: U+202F) accepts.
        QTest::newRow("ideographic space as a blank group separator")
            << QLocale(QLocale::French, QLocale::France) << QStringLiteral("1\u3000000,5")
            << 1000.5;
    }
    void readsNumbers()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        const auto value = ReadNumber(text, locale);
        QVERIFY2(value.has_value(), qPrintable(text));
        // QCOMPARE on doubles is fuzzy and would accept a result one ulp off, and == takes -0.0
        // for 0.0. The correct-rounding and negative-zero rows need a stricter comparison than
        // either.
        QUANTARO_COMPARE_BITS(*value, expected);
    }

    // 16 and 17 significant digits, most of them above 2^53 as an integer: their value is not the
    // quotient of two exact doubles, so a reading that rounds the digits to a double (or to a
    // long double) first, and the quotient again, can land one ulp off. The expected doubles were
    // worked out apart from this program, by Python's correctly rounded float(); each text is read
    // as written, in scientific form and grouped (which Qt reads, not the program's own reading),
    // with the point and with the comma.
    void readsLongNumbersCorrectlyRounded_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        struct LongNumber
        {
            const char *text;
            // Written in hexadecimal, whose 13 fraction digits are exactly the 52 stored bits, so
            // the expected value involves no decimal rounding by the compiler.
            double expected;
        };
        // The entries ending in .993 and .995 have neighbouring doubles as results: near 2^43
        // doubles lie 2^-9, about 0.00195, apart, so an error of one ulp in the first gives the
        // second.
        static constexpr LongNumber kNumbers[] = {
            {"912.1940340563155", 0x1.c818d61ba317bp+9},
            {"91.03965028962521", 0x1.6c289a15e4de7p+6},
            {"92561182773644.29", 0x1.50bc51ad46313p+46},
            {"94791057352.84119", 0x1.611fcbfc8d758p+36},
            {"941844.9862844288", 0x1.cbe29f8fa45cdp+19},
            {"9104030.970687964", 0x1.15d53df0fe035p+23},
            {"9755622132.161973", 0x1.22bd7d7a14bb9p+33},
            {"9007199254740.993", 0x1.0624dd2f1a9fcp+43}, // digits 2^53 + 1
            {"9007199254740.995", 0x1.0624dd2f1a9fdp+43},
            {"9007199254.740993", 0x1.0c6f7a0b5ed8ep+33},
            {"87.193076635147996", 0x1.5cc5b5e1a6545p+6},
            {"1.6268629078075635", 0x1.a07a16681be41p+0},
            {"3.6592018680084915", 0x1.d460ba10477f9p+1},
        };
        const auto separated = [](const QLocale &locale, const QString &whole,
                                  const QString &fraction) {
            return whole + locale.decimalPoint() + fraction;
        };
        for (const QLocale &locale : {PointLocale(), CommaLocale()}) {
            const QString name = locale.name();
            for (const LongNumber &number : kNumbers) {
                const QString text = QString::fromLatin1(number.text);
                // Each text in kNumbers must contain a point. Without one, indexOf gives -1, and
                // both left() and mid() return the whole text, so "12" would turn into 12.12.
                const qsizetype point = text.indexOf(u'.');
                const QString whole = text.left(point);
                const QString fraction = text.mid(point + 1);
                const QString digits = whole + fraction;
                QString grouped = whole;
                // Works from the right, so an insertion leaves the positions still to come
                // unmoved. "941844" gets a separator at 3 and the loop ends at 0, which keeps a
                // separator from landing in front of the first digit.
                for (qsizetype at = grouped.size() - 3; at > 0; at -= 3) {
                    grouped.insert(at, locale.groupSeparator());
                }
                // Moving the point behind the first digit is made up for by the exponent:
                // 912.1940340563155 has three whole digits and becomes 9.121940340563155e2. The
                // value is unchanged, so the same expected double applies.
                const QString scientific = separated(locale, digits.left(1), digits.mid(1)) +
                                           QStringLiteral("e%1").arg(whole.size() - 1);
                // Locale, number and form together make each row's name unique, so a failure
                // points to one text.
                const auto row = [&](const char *form, const QString &written) {
                    QTest::addRow("%s: %s %s", qPrintable(name), number.text, form)
                        << locale << written << number.expected;
                };
                row("as written", separated(locale, whole, fraction));
                row("scientific", scientific);
                // With three whole digits or fewer nothing was inserted, and the row would only
                // repeat "as written".
                if (whole.size() > 3) {
                    row("grouped", separated(locale, grouped, fraction));
                }
            }
        }
    }
    void readsLongNumbersCorrectlyRounded()
    {
        // QFETCH looks up columns in the table of the running test, not of the function it stands
        // in, so this table must keep the column names locale, text and expected.
        readsNumbers(); // the same check, on this table's rows
    }

    void rejectsTexts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");

        const QLocale point = PointLocale();
        QTest::newRow("empty") << point << QString();
        QTest::newRow("blanks only") << point << QStringLiteral("   ");
        QTest::newRow("junk") << point << QStringLiteral("abc");
        QTest::newRow("number then junk") << point << QStringLiteral("12abc");
        QTest::newRow("hex") << point << QStringLiteral("0x10");
        QTest::newRow("inf") << point << QStringLiteral("inf");
        QTest::newRow("nan") << point << QStringLiteral("nan");
        QTest::newRow("beyond the largest double") << point << QStringLiteral("1e309");
        // Qt rejects a text whose value underflows to zero, just as one that overflows.
        QTest::newRow("underflows to zero") << point << QStringLiteral("1e-400");
        QTest::newRow("beyond the largest negative") << point << QStringLiteral("-1e99999");
        QTest::newRow("double sign") << point << QStringLiteral("--5");
        QTest::newRow("lone exponent") << point << QStringLiteral("e5");
        QTest::newRow("unfinished exponent") << point << QStringLiteral("1e");
        QTest::newRow("lone point") << point << QStringLiteral(".");
        QTest::newRow("superscript digit") << point << QStringLiteral("1²");
        // The option travels with the locale in the row. Without it leading zeros in an exponent
        // are accepted, as readsNumbers checks.
        QLocale strictExponent = PointLocale();
        strictExponent.setNumberOptions(QLocale::RejectLeadingZeroInExponent);
        QTest::newRow("zero-led exponent where the locale rejects it")
            << strictExponent << QStringLiteral("1e05");
        // Here the point groups digits, and a group of one digit is malformed. The text must yield
        // neither 1.5 nor 15.
        QTest::newRow("comma locale rejects point fraction")
            << CommaLocale() << QStringLiteral("1.5");
        QTest::newRow("letter after many digits")
            << point << QString(1000, u'1') + QLatin1Char('x');
        QTest::newRow("junk after the exponent") << point << QStringLiteral("1e5x");
        QTest::newRow("two points") << point << QStringLiteral("1.2.3");
        QTest::newRow("digits beyond the largest double") << point << QString(400, u'1');
        // Stands for 1e-401, far below the smallest subnormal (about 4.9e-324), so it underflows
        // with no exponent in the text.
        QTest::newRow("fraction digits below the smallest double")
            << point << QStringLiteral("0.") + QString(400, u'0') + QLatin1Char('1');
    }
    void rejectsTexts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QVERIFY2(!ReadNumber(text, locale).has_value(), qPrintable(text));
    }

    // %.15G: 15 significant digits, trailing zeros dropped, exponent below -4 or from 15 on.
    void writesNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");

        QTest::newRow("integer") << 86400.0 << QStringLiteral("86400") << QStringLiteral("86400");
        QTest::newRow("fraction") << 1.5 << QStringLiteral("1.5") << QStringLiteral("1,5");
        QTest::newRow("rounded to 15 digits")
            << 12.000000000000002 << QStringLiteral("12") << QStringLiteral("12");
        // 1/1440 is about 6.9e-4, and -4 is the lowest exponent still written plain.
        QTest::newRow("small fraction without exponent")
            << 1.0 / 1440.0 << QStringLiteral("0.000694444444444444")
            << QStringLiteral("0,000694444444444444");
        QTest::newRow("exponent below -4")
            << 1.57913670417451e-5 << QStringLiteral("1.57913670417451E-05")
            << QStringLiteral("1,57913670417451E-05");
        QTest::newRow("exponent from 15 on")
            << 6.24149596175211e18 << QStringLiteral("6.24149596175211E+18")
            << QStringLiteral("6,24149596175211E+18");
        QTest::newRow("fourteen digits stay plain")
            << 37000000000.0 << QStringLiteral("37000000000") << QStringLiteral("37000000000");
        QTest::newRow("1e15") << 1e15 << QStringLiteral("1E+15") << QStringLiteral("1E+15");
        QTest::newRow("three-digit exponent")
            << 1e-300 << QStringLiteral("1E-300") << QStringLiteral("1E-300");
        QTest::newRow("negative") << -459.66999999999996 << QStringLiteral("-459.67")
                                  << QStringLiteral("-459,67");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("no group separators")
            << 1234567.0 << QStringLiteral("1234567") << QStringLiteral("1234567");
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << QStringLiteral("1.79769313486232E+308")
            << QStringLiteral("1,79769313486232E+308");
        // Rounding to 15 digits carries into a digit more: the text is shorter, and its exponent
        // form follows the rounded exponent (0.0001 is written plain, 1E+15 is not).
        QTest::newRow("carry to one: the double below 1")
            << 0.99999999999999989 << QStringLiteral("1") << QStringLiteral("1");
        QTest::newRow("carry into the exponent form")
            << 999999999999999.875 << QStringLiteral("1E+15") << QStringLiteral("1E+15");
        // The exponent is -5 before rounding, which would call for the E form. Fifteen digits
        // round the value up to 1.00000000000000e-4, and the form is chosen from that -4.
        QTest::newRow("carry out of the exponent form: the double below 1e-4")
            << 9.99999999999999912e-05 << QStringLiteral("0.0001") << QStringLiteral("0,0001");
        // Exactly halfway between two 15-digit numbers: to the even one, as printf does.
        QTest::newRow("tie rounds up to even")
            << 123456789012345.5 << QStringLiteral("123456789012346")
            << QStringLiteral("123456789012346");
        // Rounding halves upwards would give ...345 here, so this row and the one before it
        // together pin down ties to even. Both inputs are exact doubles, which makes them true
        // ties.
        QTest::newRow("tie rounds down to even")
            << 123456789012344.5 << QStringLiteral("123456789012344")
            << QStringLiteral("123456789012344");
        QTest::newRow("smallest subnormal")
            << std::numeric_limits<double>::denorm_min() << QStringLiteral("4.94065645841247E-324")
            << QStringLiteral("4,94065645841247E-324");
    }
    void writesNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, point);
        QFETCH(QString, comma);
        // A missing result becomes a placeholder that matches no expected text, so the row fails
        // with a readable message and an empty optional is never dereferenced.
        QCOMPARE(WriteNumber(value, PointLocale()).value_or(QStringLiteral("<none>")), point);
        QCOMPARE(WriteNumber(value, CommaLocale()).value_or(QStringLiteral("<none>")), comma);
    }

    // The default locale's separators are asked again whenever another locale becomes the
    // default one.
    void followsTheDefaultLocale()
    {
        // A default-constructed QLocale holds the current default. Results are collected first and
        // compared only after it is restored, because a failing QCOMPARE returns at once and would
        // leave the changed default to later tests.
        const QLocale before;
        QLocale::setDefault(CommaLocale());
        const auto comma = ReadNumber(QStringLiteral("1,5"));
        const auto commaWritten = WriteNumber(1.5);
        QLocale::setDefault(PointLocale());
        const auto point = ReadNumber(QStringLiteral("1.5"));
        const auto pointWritten = WriteNumber(1.5);
        // Tells fresh separators from stale ones: with the comma locale's answers still in use,
        // this text would read as 1.5 and not 1500.
        const auto grouped = ReadNumber(QStringLiteral("1,500"));
        QLocale::setDefault(before);
        QCOMPARE(comma, std::optional<double>(1.5));
        QCOMPARE(commaWritten, std::optional<QString>(QStringLiteral("1,5")));
        QCOMPARE(point, std::optional<double>(1.5));
        QCOMPARE(pointWritten, std::optional<QString>(QStringLiteral("1.5")));
        QCOMPARE(grouped, std::optional<double>(1500.0));
    }

    // Infinity and NaN have no number text, so the result is empty; rejectsTexts likewise refuses
    // "inf" and "nan".
    void nonFiniteValuesAreNotWritten()
    {
        QVERIFY(!WriteNumber(std::numeric_limits<double>::infinity()).has_value());
        QVERIFY(!WriteNumber(std::numeric_limits<double>::quiet_NaN()).has_value());
    }

    void foldingTouchesOnlyFullWidthFormsAndTheIdeographicSpace()
    {
        // Takes both ends of the full-width range, U+FF01 and U+FF5E, which lie 0xFEE0 above "!"
        // and "~". The ideographic space is outside that range and needs its own mapping.
        QCOMPARE(FoldFullWidth(QStringLiteral("！～\u3000")), QStringLiteral("!~ "));
        // General compatibility normalisation would turn the superscript into a plain 2, and "1²"
        // would then read as 12 where rejectsTexts expects no value.
        QCOMPARE(FoldFullWidth(QStringLiteral("1²µ")), QStringLiteral("1²µ"));
    }
};

// Starts a QCoreApplication only, so no display is needed. As the Q_OBJECT class is defined in a
// .cpp file, moc's output is included after it.
QTEST_GUILESS_MAIN(NumberTextTest)
#include "number_text_test.moc"

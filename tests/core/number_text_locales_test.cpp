// ReadNumber against the locale's own reading, QLocale::toDouble (with its infinities and NaNs
// rejected; a plain text that the locale rejects read as C reads it), over texts x locales: the
// quick reading of plain texts must give the same double or the same rejection wherever it is
// used, and must stand aside wherever the locale writes numbers otherwise (native digits, a
// non-ASCII minus, an exponent that is not "e", number options). Whatever is written in a locale
// reads back in it.

#include "core/number_text.h"
#include "support/bit_compare.h"
#include "support/locale_reading.h"

#include <QLocale>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

using namespace quantaro;
using namespace Qt::Literals::StringLiterals;

namespace {

QLocale WithOptions(QLocale locale, QLocale::NumberOptions options)
{
    locale.setNumberOptions(options);
    return locale;
}

struct NamedLocale
{
    const char *name;
    QLocale locale;
};

// C and en_US read plain texts quickly with '.', de_DE and fr_FR with ','; de_CH groups with
// U+2019; sv_SE writes U+2212 for minus and "×10^" for the exponent; ar_EG has its own digits,
// point and signs; the option locales reject some texts that the same locale without options
// takes ("1e05", "1,000", "1.50").
std::vector<NamedLocale> Locales()
{
    return {
        {"C", QLocale::c()},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany)},
        {"fr_FR", QLocale(QLocale::French, QLocale::France)},
        {"de_CH", QLocale(QLocale::German, QLocale::Switzerland)},
        {"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden)},
        {"ar_EG", QLocale(QLocale::Arabic, QLocale::Egypt)},
        {"ja_JP", QLocale(QLocale::Japanese, QLocale::Japan)},
        {"en_US rejecting a zero-led exponent",
         WithOptions(QLocale(QLocale::English, QLocale::UnitedStates),
                     QLocale::RejectLeadingZeroInExponent)},
        {"de_DE rejecting groups and trailing zeros",
         WithOptions(QLocale(QLocale::German, QLocale::Germany),
                     QLocale::RejectGroupSeparator | QLocale::RejectTrailingZeroesAfterDot)},
    };
}

// Texts in every locale's style at once: each is a number in some locales and junk in others.
QStringList CommonTexts()
{
    return {
        // plain
        u"0"_s,
        u"-0"_s,
        u"+0"_s,
        u"1"_s,
        u"12.5"_s,
        u"12,5"_s,
        u"-12.5"_s,
        u"-12,5"_s,
        u"+2.5"_s,
        u".5"_s,
        u",5"_s,
        u"5."_s,
        u"5,"_s,
        u"007.50"_s,
        u"1.50"_s,
        u"1,50"_s,
        u"0.1"_s,
        u"0.30000000000000004"_s,
        // exponents
        u"1e5"_s,
        u"1E5"_s,
        u"1e05"_s,
        u"1e+05"_s,
        u"1e-05"_s,
        u"1.5e3"_s,
        u"1,5e3"_s,
        u"-2.5E-3"_s,
        u"1e22"_s,
        u"1e23"_s,
        u"1.5e-22"_s,
        u"1e0000000000000000000005"_s,
        // rounding and range
        u"9007199254740993"_s,
        u"9007199254740993.0000001"_s,
        u"123456789012345678901234567890"_s,
        u"0.000000000000000000000000000001"_s,
        u"1.7976931348623157e308"_s,
        u"1.7976931348623159e308"_s,
        u"1e309"_s,
        u"-1e309"_s,
        u"1e-310"_s,
        u"4.9e-324"_s,
        u"2.4e-324"_s,
        u"1e-400"_s,
        u"0e999999"_s,
        u"1E+15"_s,
        u"1.79769313486232E+308"_s,
        u"1,79769313486232E+308"_s,
        // group separators of several locales
        u"1,234.5"_s,
        u"1.234,5"_s,
        u"1 234,5"_s,
        u"1'234.5"_s,
        u"1\u2019234.5"_s,
        u"1\u00a0234,5"_s,
        u"1\u202f234,5"_s,
        u"1,234,567.25"_s,
        u"1.234.567,25"_s,
        u"12,34"_s,
        u"1,2345"_s,
        u"1,000"_s,
        u"1.000"_s,
        // blanks, signs, points alone
        u" 12.5 "_s,
        u"\t7\n"_s,
        u" 1e5 "_s,
        u"1E+15\n"_s,
        u""_s,
        u" "_s,
        u"1e"_s,
        u"e5"_s,
        u"."_s,
        u","_s,
        u"-"_s,
        u"+"_s,
        u"--5"_s,
        u"+-5"_s,
        u"1.2.3"_s,
        u"1,2,3"_s,
        // words Qt knows, and junk with digits (stray punctuation and letters)
        u"inf"_s,
        u"-inf"_s,
        u"nan"_s,
        u"Infinity"_s,
        u"0x10"_s,
        u"12abc"_s,
        u"abc"_s,
        u"1_000"_s,
        u"1/2"_s,
        u"1%"_s,
        u"$1"_s,
        u"1;5"_s,
        u"1:5"_s,
        u"1\"5"_s,
        // other scripts and signs
        u"\u00bd"_s,
        u"1\u00b2"_s,
        u"\u0661\u0662\u0663"_s,
        u"\u0661\u0662\u0663\u066b\u0665"_s,
        u"\u0661\u066c\u0662\u0663\u0664"_s,
        u"\u22121,5"_s,
        u"\u22121.5"_s,
        u"\u061c-1"_s,
        u"1e\u22125"_s,
        u"1\u00d710^5"_s,
        u"1,5\u00d710^3"_s,
        u"1\u0627\u06333"_s,
    };
}

// Texts in the locale's own forms, as the locale writes them.
QStringList OwnTexts(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QString zero = locale.zeroDigit();
    return {
        locale.toString(-1234567.25, 'f', 2),
        locale.toString(1234.5, 'g', 6),
        locale.toString(-1.5e-7, 'e', 3),
        locale.toString(6.02214076e23, 'E', 8),
        locale.toString(0.000694444444444444, 'g', 15),
        QStringLiteral("1") + group + QStringLiteral("234") + point + QStringLiteral("5"),
        QStringLiteral("12") + group + QStringLiteral("34"),
        locale.negativeSign() + QStringLiteral("2") + point + QStringLiteral("5"),
        locale.positiveSign() + QStringLiteral("2") + point + QStringLiteral("5"),
        QStringLiteral("1") + locale.exponential() + QStringLiteral("5"),
        QStringLiteral("1") + locale.exponential() + locale.negativeSign() + QStringLiteral("05"),
        zero + point + zero,
        point + QStringLiteral("5"),
    };
}

// Non-ASCII characters as \uXXXX, so that every row has a readable and unique name.
QString Shown(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        shown +=
            u >= 0x20 && u < 0x7f && u != u'\\'
                ? QString(c)
                : QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A row for every locale Qt has, named by its language, territory and script, with its decimal
// separator.
void AddEveryLocale()
{
    QTest::addColumn<QLocale>("locale");
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(all.size() > 100);
    for (const QLocale &locale : all) {
        QTest::addRow("%s",
                      qPrintable(locale.name() + QLatin1Char(' ') +
                                 QLocale::languageToCode(locale.language()) + QLatin1Char('-') +
                                 QLocale::territoryToCode(locale.territory()) + QLatin1Char('-') +
                                 QLocale::scriptToCode(locale.script()) + QLatin1Char(' ') +
                                 Shown(locale.decimalPoint())))
            << locale;
    }
}

bool SameReading(const std::optional<double> &actual, const std::optional<double> &expected)
{
    return actual.has_value() == expected.has_value() &&
           (!actual || test::SameBits(*actual, *expected));
}

QString Describe(const std::optional<double> &value)
{
    return value ? test::DescribeDouble(*value) : QStringLiteral("nothing");
}

// A number as written under each of two locales, read by one thread each at the same time.
struct ThreadCase
{
    QLocale locale;
    QString text;
    double expected;
    double written;
    QString expectedText;
};

} // namespace

class NumberTextLocalesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsAsTheLocaleDoes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");

        for (const NamedLocale &named : Locales()) {
            QStringList texts = CommonTexts() + OwnTexts(named.locale);
            texts.removeDuplicates();
            for (const QString &text : texts) {
                QTest::addRow("%s: %s", named.name, qPrintable(Shown(text)))
                    << named.locale << text;
            }
        }
    }
    // Bit for bit, with the locale given and as the default locale (which ReadNumber resolves on
    // its own).
    void readsAsTheLocaleDoes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        const std::optional<double> expected = test::LocaleReading(text, locale);
        const std::optional<double> given = ReadNumber(text, locale);
        QVERIFY2(SameReading(given, expected),
                 qPrintable(QStringLiteral("locale given: got %1, the locale reads %2")
                                .arg(Describe(given), Describe(expected))));
        QLocale::setDefault(locale);
        const std::optional<double> byDefault = ReadNumber(text);
        QVERIFY2(SameReading(byDefault, expected),
                 qPrintable(QStringLiteral("default locale: got %1, the locale reads %2")
                                .arg(Describe(byDefault), Describe(expected))));
    }

    // Full-width forms read as the ASCII texts they stand for, in every locale.
    void readsFullWidthAsTheLocaleReadsAscii_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ascii");

        const QList<QPair<QString, QString>> texts = {
            {u"１２．５"_s, u"12.5"_s}, {u"１２，５"_s, u"12,5"_s},
            {u"－３"_s, u"-3"_s},       {u"１ｅ０５"_s, u"1e05"_s},
            {u"\u3000７"_s, u" 7"_s},   {u"１\u3000２３４，５"_s, u"1 234,5"_s},
            {u"１２ａ"_s, u"12a"_s},
        };
        for (const NamedLocale &named : Locales()) {
            for (const auto &[typed, ascii] : texts) {
                QTest::addRow("%s: %s", named.name, qPrintable(Shown(typed)))
                    << named.locale << typed << ascii;
            }
        }
    }
    void readsFullWidthAsTheLocaleReadsAscii()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, ascii);
        // The ideographic space stands for a blank; fr_FR groups with U+202F and takes any
        // blank for it, so the locale is asked about the blank the folding makes.
        const std::optional<double> expected = test::LocaleReading(ascii, locale);
        const std::optional<double> actual = ReadNumber(typed, locale);
        QVERIFY2(SameReading(actual, expected),
                 qPrintable(QStringLiteral("got %1, the locale reads %2 from %3")
                                .arg(Describe(actual), Describe(expected), Shown(ascii))));
    }

    // Every locale Qt has, with the texts it writes itself: the quick reading is on for most of
    // them, so each one's separators must agree with what the locale reads.
    void everyLocaleReadsItsOwnTexts_data() { AddEveryLocale(); }
    void everyLocaleReadsItsOwnTexts()
    {
        QFETCH(QLocale, locale);
        QStringList differences;
        for (const QString &text : OwnTexts(locale) + CommonTexts().mid(0, 30)) {
            const std::optional<double> expected = test::LocaleReading(text, locale);
            const std::optional<double> actual = ReadNumber(text, locale);
            if (!SameReading(actual, expected)) {
                differences << QStringLiteral("%1: got %2, the locale reads %3")
                                   .arg(Shown(text), Describe(actual), Describe(expected));
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1String("; "))));
    }

    // What WriteNumber writes in a locale reads back, in every locale Qt has: ASCII digits, the
    // locale's decimal separator, "E" and ASCII signs, whatever digits, signs and exponent the
    // locale writes itself. Most of these locales leave reading to Qt, and Qt's reading varies
    // with its version in them (Qt 6.8 takes no "E" from ar_EG, whose exponent is U+0623 U+0633):
    // subnormals and the largest doubles are written in the exponent form in every locale.
    void everyLocaleReadsBackWhatIsWritten_data() { AddEveryLocale(); }
    void everyLocaleReadsBackWhatIsWritten()
    {
        QFETCH(QLocale, locale);
        struct Written
        {
            double value;
            QString text;                   // as written in C
            std::optional<double> readBack; // what the text reads as (the compiler's reading)
        };
        const Written cases[] = {
            {0x1p-1074, u"4.94065645841247E-324"_s, 4.94065645841247E-324}, // the least subnormal
            {-0x1p-1074, u"-4.94065645841247E-324"_s, -4.94065645841247E-324},
            {9.99999999999997E-311, u"9.99999999999997E-311"_s, 9.99999999999997E-311},
            {0x0.fffffffffffffp-1022, u"2.2250738585072E-308"_s, 2.2250738585072E-308},
            {0x1p-1022, u"2.2250738585072E-308"_s, 2.2250738585072E-308}, // the least normal
            {1.79769313486231E+308, u"1.79769313486231E+308"_s, 1.79769313486231E+308},
            {-1.79769313486231E+308, u"-1.79769313486231E+308"_s, -1.79769313486231E+308},
            // The largest double: its 15 digits round up beyond it, as in C.
            {0x1.fffffffffffffp+1023, u"1.79769313486232E+308"_s, std::nullopt},
            {1.5e-7, u"1.5E-07"_s, 1.5e-7},
            {6.02214076e23, u"6.02214076E+23"_s, 6.02214076e23},
            {1e15, u"1E+15"_s, 1e15},
            {123456789012345.0, u"123456789012345"_s, 123456789012345.0},
            {-0.000694444444444444, u"-0.000694444444444444"_s, -0.000694444444444444},
            {-12.5, u"-12.5"_s, -12.5},
        };
        QStringList differences;
        for (const Written &one : cases) {
            const QString text = QString(one.text).replace(u'.', locale.decimalPoint());
            const std::optional<QString> written = WriteNumber(one.value, locale);
            if (written != text) {
                differences << QStringLiteral("%1 written %2, not %3")
                                   .arg(test::DescribeDouble(one.value),
                                        written ? Shown(*written) : QStringLiteral("nothing"),
                                        Shown(text));
            }
            const std::optional<double> read = ReadNumber(text, locale);
            if (!SameReading(read, one.readBack)) {
                differences << QStringLiteral("%1: got %2, expected %3")
                                   .arg(Shown(text), Describe(read), Describe(one.readBack));
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1String("; "))));
    }

    // The quick reading is on only where the locale writes plain texts in ASCII, with separators
    // it can tell apart, and sets no option that rejects plain texts. A plain text that the
    // locale rejects is read wherever the point is a character of its own and no option rejects
    // plain texts, whatever the digits, signs and exponent the locale writes.
    void quickReadingOnlyForForms_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("minus");
        QTest::addColumn<QString>("exponential");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("quickPoint"); // 0: every text left to the locale
        // 0: what the locale rejects stays rejected
        QTest::addColumn<int>("readBackPoint");

        const int none = 0;
        QTest::newRow("point and comma")
            << u"."_s << u","_s << u"0"_s << u"-"_s << u"e"_s << none << int(u'.') << int(u'.');
        QTest::newRow("comma and point")
            << u","_s << u"."_s << u"0"_s << u"-"_s << u"E"_s << none << int(u',') << int(u',');
        QTest::newRow("apostrophe group")
            << u"."_s << u"'"_s << u"0"_s << u"-"_s << u"E"_s << none << int(u'.') << int(u'.');
        QTest::newRow("non-ASCII group") << u"."_s << u"\u2019"_s << u"0"_s << u"-"_s << u"E"_s
                                         << none << int(u'.') << int(u'.');
        QTest::newRow("blank group")
            << u","_s << u" "_s << u"0"_s << u"-"_s << u"E"_s << none << int(u',') << int(u',');
        QTest::newRow("no group") << u"."_s << QString() << u"0"_s << u"-"_s << u"E"_s << none
                                  << int(u'.') << int(u'.');
        // Writing options change nothing that is read.
        QTest::newRow("writing options")
            << u"."_s << u","_s << u"0"_s << u"-"_s << u"E"_s
            << int(QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent |
                   QLocale::IncludeTrailingZeroesAfterDot)
            << int(u'.') << int(u'.');
        // Separators that CannotBeNumber would take for stray punctuation or letters, or that
        // the quick reading would take for part of a number.
        QTest::newRow("underscore group")
            << u"."_s << u"_"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("slash group")
            << u"."_s << u"/"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("letter group")
            << u"."_s << u"x"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("exponent letter group")
            << u"."_s << u"e"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("digit group")
            << u"."_s << u"5"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("sign group")
            << u"."_s << u"+"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("two-character group with a stray one")
            << u"."_s << u"\u00a0_"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("group equal to the point")
            << u"."_s << u"."_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << 0;
        QTest::newRow("non-ASCII point")
            << u"\u066b"_s << u"\u066c"_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << 0x066b;
        QTest::newRow("two-character point")
            << u".."_s << u","_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << 0;
        QTest::newRow("exponent letter point")
            << u"e"_s << u","_s << u"0"_s << u"-"_s << u"E"_s << none << 0 << 0;
        QTest::newRow("native digits")
            << u"."_s << u","_s << u"\u0660"_s << u"-"_s << u"E"_s << none << 0 << int(u'.');
        QTest::newRow("non-ASCII minus")
            << u","_s << u"\u00a0"_s << u"0"_s << u"\u2212"_s << u"E"_s << none << 0 << int(u',');
        QTest::newRow("long exponent") << u","_s << u"\u00a0"_s << u"0"_s << u"-"_s
                                       << u"\u00d710^"_s << none << 0 << int(u',');
        QTest::newRow("zero-led exponent rejected")
            << u"."_s << u","_s << u"0"_s << u"-"_s << u"E"_s
            << int(QLocale::RejectLeadingZeroInExponent) << 0 << 0;
        QTest::newRow("groups rejected") << u"."_s << u","_s << u"0"_s << u"-"_s << u"E"_s
                                         << int(QLocale::RejectGroupSeparator) << 0 << 0;
        QTest::newRow("trailing zeros rejected")
            << u"."_s << u","_s << u"0"_s << u"-"_s << u"E"_s
            << int(QLocale::RejectTrailingZeroesAfterDot) << 0 << 0;
    }
    void quickReadingOnlyForForms()
    {
        QFETCH(QString, point);
        QFETCH(QString, group);
        QFETCH(QString, zero);
        QFETCH(QString, minus);
        QFETCH(QString, exponential);
        QFETCH(int, options);
        QFETCH(int, quickPoint);
        QFETCH(int, readBackPoint);
        const NumberForms forms{
            point, group, zero, minus, u"+"_s, exponential, QLocale::NumberOptions(options)};
        QCOMPARE(int(PlainTextPoint(forms)), quickPoint);
        QCOMPARE(int(ReadBackPoint(forms)), readBackPoint);
    }

    // Each thread keeps the answers of its own locale: under de_DE "1.250" is 1250 (the point
    // groups digits), under en_US it is 1.25. The threads meet before each round, so that their
    // readings overlap whenever the two get a core each.
    void twoThreadsReadUnderTwoLocalesAtOnce()
    {
        const ThreadCase cases[] = {
            {QLocale(QLocale::German, QLocale::Germany), u"1.250"_s, 1250.0, 2.5, u"2,5"_s},
            {QLocale(QLocale::English, QLocale::UnitedStates), u"1.250"_s, 1.25, 2.5, u"2.5"_s},
        };
        constexpr int kRounds = 50000;
        std::atomic<int> arrived = 0;
        int wrong[2] = {0, 0};
        const auto work = [&](int which) {
            const ThreadCase &one = cases[which];
            for (int round = 0; round < kRounds; ++round) {
                // Both threads spin until both have arrived, so that both are running as they read.
                arrived.fetch_add(1);
                for (int spins = 0; arrived.load() < 2 * (round + 1); ++spins) {
                    if (spins > 1000) {
                        std::this_thread::yield(); // the other one has no core just now
                    }
                }
                const std::optional<double> read = ReadNumber(one.text, one.locale);
                const std::optional<QString> written = WriteNumber(one.written, one.locale);
                if (!read || !test::SameBits(*read, one.expected) || written != one.expectedText) {
                    ++wrong[which];
                }
            }
        };
        std::thread german(work, 0);
        std::thread english(work, 1);
        german.join();
        english.join();
        QCOMPARE(wrong[0], 0);
        QCOMPARE(wrong[1], 0);
    }
};

QTEST_GUILESS_MAIN(NumberTextLocalesTest)
#include "number_text_locales_test.moc"

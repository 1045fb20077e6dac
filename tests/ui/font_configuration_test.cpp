// The fontconfig configuration the window runs with where fonts come from fontconfig: the rule
// files it keeps, its text, and that it draws the window's fonts as the system's configuration
// does; that the program runs with it; and the window's fonts as fontconfig sees them. The test
// starts as the program does, its font lookup prepared before the application object exists.

#include "ui/font_configuration.h"
#include "ui/platform_fonts.h"
#include "ui/window_fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QTest>

#include <memory>

using namespace quantaro;

namespace {

struct ConfigDeleter
{
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using ConfigPointer = std::unique_ptr<FcConfig, ConfigDeleter>;

struct PatternDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

// The font `config` picks for a family at a pixel size and weight, as Qt asks for it.
PatternPointer Match(FcConfig *config, const char *family, double pixelSize, int weight)
{
    PatternPointer pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return PatternPointer(FcFontMatch(config, pattern.get(), &result));
}

// A property of a matched font as text, "-" where the font has none.
QString Property(const FcPattern *font, const char *object)
{
    FcValue value;
    if (FcPatternGet(font, object, 0, &value) != FcResultMatch) {
        return QStringLiteral("-");
    }
    switch (value.type) {
    case FcTypeString:
        return QString::fromUtf8(reinterpret_cast<const char *>(value.u.s));
    case FcTypeInteger:
        return QString::number(value.u.i);
    case FcTypeBool:
        return value.u.b ? QStringLiteral("true") : QStringLiteral("false");
    case FcTypeDouble:
        return QString::number(value.u.d);
    default:
        return QStringLiteral("?");
    }
}

// Every name of a matched font.
QStringList Names(const FcPattern *font)
{
    QStringList names;
    FcChar8 *name = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k) {
        names << QString::fromUtf8(reinterpret_cast<const char *>(name));
    }
    return names;
}

// The rule files of the system's conf.d directory that `config` has read, by name.
QStringList RuleFilesRead(FcConfig *config)
{
    QStringList names;
    FcStrList *files = FcConfigGetConfigFiles(config);
    for (FcChar8 *file = FcStrListNext(files); file; file = FcStrListNext(files)) {
        const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char *>(file)));
        if (info.path() == QLatin1String("/etc/fonts/conf.d")) {
            names << info.fileName();
        }
    }
    FcStrListDone(files);
    return names;
}

// Every name of the font the window's configuration gives for a family name.
QStringList FontNames(const QByteArray &family)
{
    const PatternPointer font =
        Match(FcConfigGetCurrent(), family.constData(), 12, FC_WEIGHT_REGULAR);
    return font ? Names(font.get()) : QStringList();
}

} // namespace

class FontConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    // The window font is IPAGothic in every locale by fontconfig's names of the fonts it matches
    // (window_fonts_test checks the same through Qt's font database): on a Japanese desktop
    // too, where fontconfig lists the IPA fonts by their Japanese names and Noto Sans CJK JP by
    // its Latin one.
    void windowFontIsTheSameInEveryLocale()
    {
        const QStringList names = FontNames(QFontInfo(WindowFont()).family().toUtf8());
        QVERIFY2(names.contains(QStringLiteral("IPAGothic")), qPrintable(names.join(u',')));
        const QStringList proportional =
            FontNames(QFontInfo(ProportionalWindowFont()).family().toUtf8());
        QVERIFY2(proportional.contains(QStringLiteral("IPAPGothic")),
                 qPrintable(proportional.join(u',')));
        QCOMPARE(FontNames(QFontInfo(PixelFont(kLatinFontFamily, 12)).family().toUtf8()).first(),
                 QStringLiteral("Liberation Sans"));
    }

    // The configuration in force once the program has started and looked up its font is the
    // window's own: the system's rendering rules without the tables that map family names,
    // which the system's configuration reads (metric aliases, generic families).
    void windowConfigurationIsInForce()
    {
        const ConfigPointer system(FcInitLoadConfigAndFonts());
        QVERIFY(system);
        const QStringList systemFiles = RuleFilesRead(system.get());
        if (!systemFiles.contains(QStringLiteral("30-metric-aliases.conf"))) {
            QSKIP("the system's configuration reads no metric aliases from /etc/fonts/conf.d");
        }
        QVERIFY(!QFontInfo(WindowFont()).family().isEmpty()); // Qt has looked up a font
        const QStringList read = RuleFilesRead(FcConfigGetCurrent());
        QVERIFY2(read.contains(QStringLiteral("10-hinting-slight.conf")) ||
                     read.contains(QStringLiteral("10-yes-antialias.conf")),
                 qPrintable(QStringLiteral("rendering rules not read: ") + read.join(u',')));
        for (const QString &table :
             {QStringLiteral("30-metric-aliases.conf"), QStringLiteral("45-latin.conf"),
              QStringLiteral("60-latin.conf")}) {
            QVERIFY2(!read.contains(table), qPrintable(table));
        }
    }

    void keepsFontRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("hinting") << "10-hinting-slight.conf" << true;
        QTest::newRow("sub-pixel") << "10-sub-pixel-rgb.conf" << true;
        QTest::newRow("lcd filter") << "11-lcdfilter-default.conf" << true;
        QTest::newRow("per-font hinting") << "20-unhint-small-vera.conf" << true;
        QTest::newRow("metric aliases") << "30-metric-aliases.conf" << false;
        QTest::newRow("generic identification") << "45-latin.conf" << false;
        QTest::newRow("last of 40s") << "49-sansserif.conf" << false;
        QTest::newRow("user") << "50-user.conf" << true;
        QTest::newRow("local") << "51-local.conf" << true;
        QTest::newRow("generic aliases") << "60-latin.conf" << false;
        QTest::newRow("last of 60s") << "69-unifont.conf" << false;
        QTest::newRow("font selection") << "70-no-bitmaps.conf" << true;
        QTest::newRow("scan") << "80-delicious.conf" << true;
        QTest::newRow("synthesis") << "90-synthetic.conf" << true;
        QTest::newRow("unnumbered") << "local.conf" << true;
        QTest::newRow("not a rule file") << "README" << false;
        QTest::newRow("backup") << "10-hinting-slight.conf.bak" << false;
    }

    void keepsFontRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QCOMPARE(KeepsFontRule(name), kept);
    }

    void configurationTextIncludesRuleFilesInOrder()
    {
        const QString text = FontConfigurationText(
            {QStringLiteral("/etc/fonts/conf.d/10-a.conf"), QStringLiteral("/x/&<.conf")});
        const qsizetype first = text.indexOf(
            QLatin1String("<include ignore_missing=\"yes\">/etc/fonts/conf.d/10-a.conf</include>"));
        const qsizetype second = text.indexOf(
            QLatin1String("<include ignore_missing=\"yes\">/x/&amp;&lt;.conf</include>"));
        QVERIFY(first > 0);
        QVERIFY(second > first);
        QVERIFY(text.contains(QLatin1String("<dir>/usr/share/fonts</dir>")));
        QVERIFY(text.contains(QLatin1String("<cachedir>/var/cache/fontconfig</cachedir>")));
    }

    // The window's configuration picks the same font files and renders them as the system's
    // configuration does: same hinting, antialiasing, sub-pixel order, LCD filter and synthetic
    // bold.
    void configurationRendersAsTheSystemDoes_data()
    {
        QTest::addColumn<QByteArray>("family");
        QTest::addColumn<double>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::newRow("window font") << QByteArray("IPAGothic") << 12.0 << FC_WEIGHT_REGULAR;
        QTest::newRow("bold heading") << QByteArray("IPAGothic") << 19.0 << FC_WEIGHT_BOLD;
        QTest::newRow("arrow") << QByteArray("IPAGothic") << 27.0 << FC_WEIGHT_BOLD;
        QTest::newRow("product name") << QByteArray("Liberation Sans") << 48.0 << FC_WEIGHT_BOLD;
        QTest::newRow("credit") << QByteArray("Liberation Sans") << 12.0 << FC_WEIGHT_BOLD;
    }

    void configurationRendersAsTheSystemDoes()
    {
        QFETCH(QByteArray, family);
        QFETCH(double, pixelSize);
        QFETCH(int, weight);
        const ConfigPointer own(CreateFontConfiguration());
        QVERIFY(own);
        const ConfigPointer system(FcInitLoadConfigAndFonts());
        QVERIFY(system);
        const PatternPointer ours = Match(own.get(), family.constData(), pixelSize, weight);
        const PatternPointer theirs = Match(system.get(), family.constData(), pixelSize, weight);
        QVERIFY(ours && theirs);
        QVERIFY(Names(ours.get()).contains(QString::fromLatin1(family)));
        for (const char *object :
             {FC_FILE, FC_INDEX, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT, FC_RGBA,
              FC_LCD_FILTER, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
            QCOMPARE(Property(ours.get(), object), Property(theirs.get(), object));
        }
    }

    void userChosenConfigurationIsLeftAlone()
    {
        qputenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf");
        const ConfigPointer own(CreateFontConfiguration());
        qunsetenv("FONTCONFIG_FILE");
        QVERIFY(!own);
    }
};

int main(int argc, char **argv)
{
    PrepareFontLookup(); // as the program's main() does
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN sets it
    FontConfigurationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "font_configuration_test.moc"

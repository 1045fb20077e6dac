// Which fonts the window asks for, on every platform. The fontconfig configuration it asks
// with, where there is one, is checked in font_configuration_test.cpp.

#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace quantaro;

// Lets a QVariant, and so a test data column, hold the list. The macro belongs at global scope,
// hence the qualified name.
Q_DECLARE_METATYPE(QList<quantaro::FamilyNames>)

class WindowFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QFontDatabase::hasFamily resolves another name of a family only once the database has
        // read the fonts, which listing them makes it do.
        QVERIFY2(!QFontDatabase::families().isEmpty(),
                 "Qt's font database lists no font (on Windows the offscreen platform reads none)");
    }

    void firstInstalledFamily_data()
    {
        using Installed = QList<FamilyNames>;
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("substitutes");
        QTest::addColumn<Installed>("installed");
        QTest::addColumn<QString>("expected");

        // The substitutes are in lower case while the installed names are not, so the rows that
        // fall back to them also need a comparison that ignores case.
        const QStringList substitutes{"ipagothic", "ipapgothic", "noto sans cjk jp"};
        const FamilyNames gothic{"IPAGothic", "IPAゴシック"};
        const FamilyNames gothicInJapanese{"IPAゴシック", "IPAGothic"};
        const FamilyNames proportional{"IPAPGothic", "IPA Pゴシック"};
        QTest::newRow("the family itself")
            << "ＭＳ Ｐゴシック" << substitutes
            << Installed{gothic, {"ＭＳ Ｐゴシック", "MS PGothic"}} << "ＭＳ Ｐゴシック";
        // The match is on the entry's second name, yet the result is its first: what comes back is
        // the name the font is listed under, not the one that was asked for.
        QTest::newRow("the family by another of its names")
            << "ＭＳ Ｐゴシック" << substitutes
            << Installed{gothic, {"MS PGothic", "ＭＳ Ｐゴシック"}} << "MS PGothic";
        QTest::newRow("first substitute, as installed")
            << "ＭＳ Ｐゴシック" << substitutes << Installed{{"DejaVu Sans"}, gothic}
            << "IPAGothic";
        // On a Japanese desktop the same font, named as Qt lists it there.
        QTest::newRow("first substitute, Japanese desktop")
            << "ＭＳ Ｐゴシック" << substitutes
            << Installed{{"Noto Sans CJK JP"}, proportional, gothicInJapanese} << "IPAゴシック";
        // The order of the substitutes decides, not that of the installed fonts: "ipagothic" is
        // absent, so "ipapgothic" wins over "noto sans cjk jp" although Noto is listed first.
        QTest::newRow("substitutes in their order")
            << "ＭＳ Ｐゴシック" << substitutes << Installed{{"Noto Sans CJK JP"}, proportional}
            << "IPAPGothic";
        QTest::newRow("case of the request ignored")
            << "arial" << QStringList{"liberation sans"} << Installed{{"Arial"}} << "Arial";
        // With neither the family nor a substitute installed, the request comes back unchanged.
        QTest::newRow("nothing installed")
            << "Arial" << QStringList{"liberation sans"} << Installed{{"DejaVu Sans"}} << "Arial";
        QTest::newRow("no fonts at all") << "Arial" << QStringList{} << Installed{} << "Arial";
    }

    void firstInstalledFamily()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, substitutes);
        QFETCH(QList<FamilyNames>, installed);
        QFETCH(QString, expected);
        QCOMPARE(FirstInstalledFamily(family, substitutes, installed), expected);
    }

    // The window font is IPAGothic in every locale: on a Japanese desktop too, where fontconfig
    // lists the IPA fonts by their Japanese names and Noto Sans CJK JP by its Latin one, and
    // under Wine in a Japanese locale, where Windows does the same. Qt's font database answers to
    // every name of a family, so the family Qt gives for the expected name is the one the window
    // must be drawn with.
    void windowFontIsTheSameInEveryLocale_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("expected");
        QTest::newRow("window font") << WindowFont() << "IPAGothic";
        QTest::newRow("proportional window font") << ProportionalWindowFont() << "IPAPGothic";
        QTest::newRow("Latin font") << PixelFont(kLatinFontFamily, 12) << "Liberation Sans";
    }

    void windowFontIsTheSameInEveryLocale()
    {
        QFETCH(QFont, font);
        QFETCH(QString, expected);
        QVERIFY2(QFontDatabase::hasFamily(expected), qPrintable(expected + " is not installed"));
        QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont(expected)).family());
    }

    // The window never names a family that is not installed (Qt's slow path), and names each by
    // the name Qt lists it by, not by an alias that Qt would resolve at every lookup.
    void windowFamiliesAreInstalled()
    {
        const QStringList listed = QFontDatabase::families();
        for (const QString &family : {kWindowFontFamily, kLatinFontFamily}) {
            const QString resolved = InstalledFamily(family);
            QVERIFY2(QFontDatabase::hasFamily(resolved), qPrintable(family + " -> " + resolved));
            QVERIFY2(listed.contains(resolved), qPrintable(family + " -> " + resolved));
            QCOMPARE(PixelFont(family, 12).family(), resolved);
        }
        const QString proportional = ProportionalWindowFont().family();
        QVERIFY2(listed.contains(proportional), qPrintable(proportional));
    }
};

// Provides a main() that creates the application object, which Qt's font classes need before they
// are used.
QTEST_MAIN(WindowFontsTest)
#include "window_fonts_test.moc"

// The user changes the decimal symbol in Windows' regional settings while the program runs: the
// settings are written as the Control Panel writes them (SetLocaleInfoW), the system's notice is
// sent to every top-level window (WM_SETTINGCHANGE "intl"), and number text, through
// SystemLocaleWatch and Qt's Windows platform, follows. The user's settings are put back after
// each row. Needs the "windows" platform (-platform windows): its windows hear the notice.

#include "core/number_text.h"
#include "core/system_locale_watch.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <array>
#include <optional>
#include <windows.h>

using namespace quantaro;
using namespace Qt::Literals::StringLiterals;

namespace {

QString UserSetting(LCTYPE type)
{
    std::array<wchar_t, 16> text{}; // separators have at most three characters
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text.data(), int(text.size()));
    return size > 0 ? QString::fromWCharArray(text.data(), size - 1) : QString();
}

bool SetUserSetting(LCTYPE type, const QString &value)
{
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, type, reinterpret_cast<LPCWSTR>(value.utf16())) != 0;
}

// What the Control Panel sends after it has written the regional settings.
void AnnounceRegionalSettings()
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &answer);
}

// Puts the user's separators back, and says so to every window, when a row ends however it ends.
class SettingsKept
{
public:
    SettingsKept() : point_(UserSetting(LOCALE_SDECIMAL)), group_(UserSetting(LOCALE_STHOUSAND)) {}
    ~SettingsKept()
    {
        SetUserSetting(LOCALE_SDECIMAL, point_);
        SetUserSetting(LOCALE_STHOUSAND, group_);
        AnnounceRegionalSettings();
    }
    SettingsKept(const SettingsKept &) = delete;
    SettingsKept &operator=(const SettingsKept &) = delete;

    const QString &Point() const { return point_; }

private:
    QString point_;
    QString group_;
};

} // namespace

class SystemLocaleWatchWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void followsTheUsersDecimalSymbol_data();
    void followsTheUsersDecimalSymbol();

private:
    std::optional<SystemLocaleWatch> watch_;
    QWindow window_; // a top-level window, never shown: the notice goes to every one
};

void SystemLocaleWatchWindowsTest::initTestCase()
{
    if (QGuiApplication::platformName() != "windows"_L1) {
        QSKIP("needs Qt's windows platform (-platform windows): only its windows hear the system's "
              "notices");
    }
    watch_.emplace();
    window_.create();
    QVERIFY2(window_.handle() != nullptr, "no window could be made: is there a display?");
}

void SystemLocaleWatchWindowsTest::followsTheUsersDecimalSymbol_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("rejected");

    QTest::newRow("comma") << u","_s << u"."_s << u"1,5"_s << 1.5 << u"0,25"_s << u"2.5"_s;
    QTest::newRow("point") << u"."_s << u","_s << u"1.5"_s << 1.5 << u"0.25"_s << u"2,5"_s;
}

void SystemLocaleWatchWindowsTest::followsTheUsersDecimalSymbol()
{
    QFETCH(QString, point);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, written);
    QFETCH(QString, rejected);

    const SettingsKept kept;
    if (kept.Point() == point) {
        // Move away first, so that the row changes the symbol.
        QVERIFY(SetUserSetting(LOCALE_SDECIMAL, point == u","_s ? u"."_s : u","_s));
        AnnounceRegionalSettings();
    }
    const QString oldPoint = UserSetting(LOCALE_SDECIMAL);
    const QString oldWritten = u"0"_s + oldPoint + u"25"_s;
    QCOMPARE(WriteNumber(0.25).value_or(u"<none>"_s), oldWritten); // number text asks now

    QVERIFY(SetUserSetting(LOCALE_STHOUSAND, group));
    QVERIFY(SetUserSetting(LOCALE_SDECIMAL, point));
    // Qt answers from the settings at once; number text keeps what it asked until the notice.
    QCOMPARE(QLocale::system().decimalPoint(), point);
    QCOMPARE(WriteNumber(0.25).value_or(u"<none>"_s), oldWritten);

    AnnounceRegionalSettings();
    const std::optional<double> read = ReadNumber(text);
    QVERIFY2(read.has_value(), qPrintable(text));
    QCOMPARE(*read, value);
    QVERIFY2(!ReadNumber(rejected).has_value(), qPrintable(rejected)); // the other now groups
    QCOMPARE(WriteNumber(0.25).value_or(u"<none>"_s), written);
}

QTEST_MAIN(SystemLocaleWatchWindowsTest)
#include "system_locale_watch_windows_test.moc"

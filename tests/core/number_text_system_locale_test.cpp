// Number text after the system locale's answers change under the same QLocale, as they do on
// Windows when the user changes the decimal symbol in the regional settings. Qt's own hook for a
// system locale (QSystemLocale, which Qt's Windows and Unix backends implement) stands in for
// Windows here, so the change is made the way Qt sees it on every platform: QLocale::system()
// stays equal to itself while its separators change.

#include "core/number_text.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>
#include <private/qlocale_p.h>
#include <thread>
#include <utility>

using namespace quantaro;
using namespace Qt::Literals::StringLiterals;

namespace {

// What QSystemLocale::query takes as its input: a QVariant in Qt 6.4, a QVariant&& in later Qt.
template <typename Query> struct QueryInput;
template <typename In>
struct QueryInput<QVariant (QSystemLocale::*)(QSystemLocale::QueryType, In) const>
{
    using Type = In;
};
using QueryInputType = QueryInput<decltype(&QSystemLocale::query)>::Type;

// The system locale, with separators that the test sets while the program runs and ASCII digits
// and signs whatever the environment's locale: Qt asks it for each separator afresh, as its
// Windows backend asks GetLocaleInfo.
class AdjustableSystemLocale final : public QSystemLocale
{
public:
    void Set(const QString &point, const QString &group)
    {
        const QMutexLocker lock(&mutex_);
        point_ = point;
        group_ = group;
    }

    QVariant query(QueryType type, QueryInputType in) const override
    {
        const QMutexLocker lock(&mutex_);
        switch (type) {
        case DecimalPoint:
            return point_;
        case GroupSeparator:
            return group_;
        case ZeroDigit:
            return u"0"_s;
        case NegativeSign:
            return u"-"_s;
        case PositiveSign:
            return u"+"_s;
        default:
            return QSystemLocale::query(type, std::forward<QueryInputType>(in));
        }
    }

private:
    mutable QMutex mutex_;
    QString point_ = u"."_s;
    QString group_ = u","_s;
};

} // namespace

class NumberTextSystemLocaleTest : public QObject
{
    Q_OBJECT

private slots:
    void followsChangedSeparators_data();
    void followsChangedSeparators();
    void reachesEveryThread();

private:
    // Made before any QLocale::system(): it is the system locale from the start.
    AdjustableSystemLocale system_;
};

void NumberTextSystemLocaleTest::followsChangedSeparators_data()
{
    QTest::addColumn<QString>("pointBefore");
    QTest::addColumn<QString>("groupBefore");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("writtenText");

    // Old answers kept would read "2.5" as 2.5 and write "1.5" where the user now has a comma.
    QTest::newRow("point to comma: comma read")
        << u"."_s << u","_s << u","_s << u"."_s << u"1,5"_s << true << 1.5 << 1.5 << u"1,5"_s;
    QTest::newRow("point to comma: point groups")
        << u"."_s << u","_s << u","_s << u"."_s << u"2.5"_s << false << 0.0 << 0.25 << u"0,25"_s;
    QTest::newRow("point to comma: grouped") << u"."_s << u","_s << u","_s << u"."_s << u"1.234,5"_s
                                             << true << 1234.5 << -1234.5 << u"-1234,5"_s;
    // Old answers kept would read "1,5" as 1.5, where the comma now groups digits.
    QTest::newRow("comma to point: comma groups")
        << u","_s << u"."_s << u"."_s << u","_s << u"1,5"_s << false << 0.0 << 1.5 << u"1.5"_s;
    QTest::newRow("comma to point: point read")
        << u","_s << u"."_s << u"."_s << u","_s << u"2.5"_s << true << 2.5 << 1e-5 << u"1E-05"_s;
    // A point outside ASCII, which number text leaves to the locale to read.
    QTest::newRow("point to arabic point")
        << u"."_s << u","_s << u"\u066B"_s << u"\u066C"_s << u"12\u066B5"_s << true << 12.5 << 0.5
        << u"0\u066B5"_s;
}

void NumberTextSystemLocaleTest::followsChangedSeparators()
{
    QFETCH(QString, pointBefore);
    QFETCH(QString, groupBefore);
    QFETCH(QString, point);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    QFETCH(double, written);
    QFETCH(QString, writtenText);

    system_.Set(pointBefore, groupBefore);
    ForgetLocaleAnswers(); // whatever the row before left
    // Number text asks the locale now.
    QCOMPARE(WriteNumber(0.5).value_or(u"<none>"_s), QString(u'0' + pointBefore + u'5'));
    const QLocale asked = QLocale::system();

    system_.Set(point, group);
    // What makes old answers look current: the same system locale, with new separators.
    QCOMPARE(QLocale::system(), asked);
    QCOMPARE(QLocale().decimalPoint(), point);
    ForgetLocaleAnswers();

    const std::optional<double> read = ReadNumber(text);
    QCOMPARE(read.has_value(), reads);
    if (reads) {
        QCOMPARE(*read, value);
    }
    QCOMPARE(WriteNumber(written).value_or(u"<none>"_s), writtenText);
}

// Each thread keeps its own answers: one call must reach those of a thread that asked before.
void NumberTextSystemLocaleTest::reachesEveryThread()
{
    system_.Set(u"."_s, u","_s);
    ForgetLocaleAnswers();
    // Qt's semaphore: MinGW's std::binary_semaphore (GCC 12) can miss a release and hang.
    QSemaphore asked;
    QSemaphore changed;
    QString before;
    QString after;
    std::optional<double> read;
    std::thread worker([&]() {
        before = WriteNumber(1.5).value_or(u"<none>"_s);
        asked.release();
        changed.acquire();
        after = WriteNumber(1.5).value_or(u"<none>"_s);
        read = ReadNumber(u"2,5"_s);
    });
    asked.acquire();
    system_.Set(u","_s, u"."_s);
    ForgetLocaleAnswers();
    changed.release();
    worker.join();

    QCOMPARE(before, u"1.5"_s);
    QCOMPARE(after, u"1,5"_s);
    QVERIFY(read.has_value());
    QCOMPARE(*read, 2.5);
}

QTEST_GUILESS_MAIN(NumberTextSystemLocaleTest)
#include "number_text_system_locale_test.moc"

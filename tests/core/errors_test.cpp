// The typed errors: each class reports its own kind and name, carries its message, and is caught
// through the bases the code catches it by.

#include "core/errors.h"
#include "support/expected_messages.h"

#include <QTest>
#include <functional>

using namespace quantaro;

namespace {

using Raise = std::function<void()>;

// Which of the bases catches the error.
bool CaughtAsMathError(const Raise &raise)
{
    // Handlers are tried in order, so the derived class has to come before Exception, which would
    // otherwise take every error first. Something not derived from Exception passes on to the
    // caller.
    try {
        raise();
    } catch (const EMathError &) {
        return true;
    } catch (const Exception &) {
        return false;
    }
    // Reached only when nothing was thrown, which counts as not caught.
    return false;
}

// The same probe for the other branch: the math errors end in the Exception handler here and give
// false.
bool CaughtAsVariantError(const Raise &raise)
{
    try {
        raise();
    } catch (const EVariantError &) {
        return true;
    } catch (const Exception &) {
        return false;
    }
    return false;
}

} // namespace

// Both types are used as data columns, which need them known to Qt's meta-type system.
Q_DECLARE_METATYPE(ErrorKind)
Q_DECLARE_METATYPE(Raise)

class ErrorsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachClassKnowsItsKind_data()
    {
        // The column holds a callable, not an exception object: storing errors as their base type
        // would slice them, and the test needs a fresh throw three times per row.
        QTest::addColumn<Raise>("raise");
        QTest::addColumn<ErrorKind>("kind");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("mathError");

        namespace expected = test::expected;
        // This row and the next share class and kind; only the message tells the two factories
        // apart.
        QTest::newRow("conversion failed")
            << Raise([] { throw EVariantError::ConversionFailed(); }) << ErrorKind::EVariantError
            << "EVariantError" << expected::kConversionFailed << false;
        QTest::newRow("invalid operation")
            << Raise([] { throw EVariantError::InvalidOperation(); }) << ErrorKind::EVariantError
            << "EVariantError" << expected::kInvalidVariantOperation << false;
        QTest::newRow("invalid op") << Raise([] { throw EInvalidOp(); }) << ErrorKind::EInvalidOp
                                    << "EInvalidOp" << expected::kInvalidOp << true;
        QTest::newRow("zero divide") << Raise([] { throw EZeroDivide(); }) << ErrorKind::EZeroDivide
                                     << "EZeroDivide" << expected::kZeroDivide << true;
        QTest::newRow("overflow") << Raise([] { throw EOverflow(); }) << ErrorKind::EOverflow
                                  << "EOverflow" << expected::kOverflow << true;
        // The two bases are also raised directly: EMathError must be caught as itself, while a
        // plain Exception must not pass for a math error.
        QTest::newRow("the math base itself")
            << Raise([] { throw EMathError(QStringLiteral("m")); }) << ErrorKind::EMathError
            << "EMathError" << QStringLiteral("m") << true;
        QTest::newRow("the base of all")
            << Raise([] { throw Exception(QStringLiteral("e")); }) << ErrorKind::Exception
            << "Exception" << QStringLiteral("e") << false;
    }
    void eachClassKnowsItsKind()
    {
        QFETCH(Raise, raise);
        QFETCH(ErrorKind, kind);
        QFETCH(QString, className);
        QFETCH(QString, message);
        QFETCH(bool, mathError);
        try {
            raise();
            QFAIL("nothing was raised");
        } catch (const Exception &e) {
            // Read through a reference to the base, so this shows that the kind survives being
            // caught as Exception.
            QCOMPARE(e.Kind(), kind);
            QCOMPARE(QString::fromLatin1(ErrorClassName(e.Kind())), className);
            QCOMPARE(e.Message(), message);
            // what() has to hold the message as UTF-8 bytes, while ShownMessage() is compared with
            // the wrapped form that Reported() builds.
            QCOMPARE(QString::fromUtf8(e.what()), message);
            QCOMPARE(e.ShownMessage(), test::expected::Reported(message));
        }
        QCOMPARE(CaughtAsMathError(raise), mathError);
        // Needs no column of its own, since the expected kind already says whether the error is an
        // EVariantError.
        QCOMPARE(CaughtAsVariantError(raise), kind == ErrorKind::EVariantError);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ErrorsTest)
#include "errors_test.moc"

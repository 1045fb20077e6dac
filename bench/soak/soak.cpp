// Drives the real window through many actions and prints what stays behind: the number of
// top-level widgets and the process memory (VmRSS, VmHWM from /proc/self/status) at the start,
// after a warm-up and at the end. Half of the actions fail and raise a report box, which a timer
// closes, as a user would. Target: no widget left behind, RSS growth after warm-up below 1 MiB.

#include "ui/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

using namespace quantaro;

namespace {

// Both counts apply to conversions and to calculator operations alike. Keep them multiples of 10:
// each call starts its cycle of 2 or 5 afresh, and main works out the expected boxes from the sum,
// here 11000 / 2 + 2 * (11000 / 5) = 9900.
constexpr int kWarmUp = 1000;
constexpr int kOperations = 10000;
constexpr long kGrowthTargetKiB = 1024;

// A field stays -1 when the status file does not open or lacks its line.
struct Memory
{
    long rssKiB = -1;
    long hwmKiB = -1;
};

Memory ReadMemory()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return memory;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Both labels are six characters long, so mid(6) leaves the padded figure and its unit:
        // "VmRSS:   51234 kB" becomes "51234 kB" and then 51234.
        const auto value = [&line] { return line.mid(6).trimmed().split(' ').front().toLong(); };
        if (line.startsWith("VmRSS:")) {
            memory.rssKiB = value();
        } else if (line.startsWith("VmHWM:")) {
            memory.hwmKiB = value();
        }
    }
    return memory;
}

// Finds a control by object name and type. A missing one ends the process with status 2, which
// keeps it apart from the 1 that main returns for a missed target.
template <typename T> T *Named(QWidget *root, const char *name)
{
    T *widget = root->findChild<T *>(QLatin1String(name));
    if (!widget) {
        std::fprintf(stderr, "no control named %s\n", name);
        std::exit(2);
    }
    return widget;
}

// processEvents alone does not carry out deleteLater when called outside an event loop, so the
// pending deletions are sent first. Without that, widgets already given up would still count as
// left behind.
void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Print(const char *when, const Memory &memory)
{
    std::printf("%-14s top-level widgets %3lld   VmRSS %7ld KiB   VmHWM %7ld KiB\n", when,
                static_cast<long long>(QApplication::topLevelWidgets().size()), memory.rssKiB,
                memory.hwmKiB);
    std::fflush(stdout);
}

// Works the window through its own controls, so the window must outlive this object. A click
// returns only after its handler has finished, including any report box, which closer_ closes from
// inside the box's loop; the outcome can therefore be checked straight after the click. The
// counters run on across calls, from the warm-up through the main phase.
class Soak
{
public:
    explicit Soak(TForm1 &window)
        : input_(Named<QLineEdit>(&window, "Edit31")), output_(Named<QLineEdit>(&window, "Edit32")),
          convert_(Named<QPushButton>(&window, "Button16")),
          first_(Named<QLineEdit>(&window, "Edit35")),
          selector_(Named<QComboBox>(&window, "ComboBox1")),
          second_(Named<QLineEdit>(&window, "Edit36")),
          equals_(Named<QPushButton>(&window, "Button18")),
          answer_(Named<QLineEdit>(&window, "Edit37")),
          carry_(Named<QPushButton>(&window, "Button19"))
    {
        // Length page: inch to meter.
        Named<QGroupBox>(&window, "GroupBox32")->findChildren<QRadioButton *>().at(1)->click();
        // With inch chosen above and meter here, 12.5 converts to 12.5 * 0.0254 = 0.3175, the text
        // Conversions expects.
        Named<QGroupBox>(&window, "GroupBox33")->findChildren<QRadioButton *>().at(0)->click();
        // Closes whatever report box is up; runs inside the box's own modal loop.
        closer_.setInterval(0);
        // With interval 0 the timer fires whenever an event loop runs with nothing else to do.
        // done() ends the box's modal loop, which lets the click that raised it return. The timer
        // is a member, so the captured pointer does not outlive its object.
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxesClosed_;
                box->done(QMessageBox::Ok);
            }
        });
        closer_.start();
    }

    // Alternately a conversion that succeeds and one that fails.
    void Conversions(int count)
    {
        for (int i = 0; i < count; ++i) {
            const bool fail = i % 2 == 1;
            input_->setText(fail ? QStringLiteral("abc") : QStringLiteral("12.5"));
            // The marker tells a fresh result from a leftover one: a failed conversion must leave
            // it standing, a successful one must replace it.
            output_->setText(QStringLiteral("old"));
            const long boxesBefore = boxesClosed_;
            convert_->click();
            Expect(output_->text() == (fail ? QStringLiteral("old") : QStringLiteral("0.3175")) &&
                       boxesClosed_ - boxesBefore == (fail ? 1 : 0),
                   "conversion");
            // Settling after every 100 actions keeps deferred deletions from piling up over the
            // whole phase.
            if (i % 100 == 99) {
                Settle();
            }
        }
    }

    // Cycles through 7 ＋ 2, 1 ÷ 0 (a box), 3 × 4, the carry-over, then 9 － x (a box).
    void Calculations(int count)
    {
        for (int i = 0; i < count; ++i) {
            const long boxesBefore = boxesClosed_;
            // Each round starts from this marker, which a failing calculation must leave alone and
            // which the carry-over round moves on.
            answer_->setText(QStringLiteral("old"));
            switch (i % 5) {
            case 0:
                Calculate(QStringLiteral("7"), 0, QStringLiteral("2"));
                Expect(answer_->text() == QStringLiteral("9"), "7 + 2");
                break;
            case 1:
                // The second argument is the position in the sign selector: 0 adds, 1 subtracts, 2
                // multiplies and 3 divides.
                Calculate(QStringLiteral("1"), 3, QStringLiteral("0"));
                Expect(answer_->text() == QStringLiteral("old") && boxesClosed_ == boxesBefore + 1,
                       "1 / 0");
                break;
            case 2:
                Calculate(QStringLiteral("3"), 2, QStringLiteral("4"));
                Expect(answer_->text() == QStringLiteral("12"), "3 x 4");
                break;
            case 3:
                // Carries the marker into the first operand and clears the sign; -1 is Qt's index
                // for no selection. The next Calculate sets both again, so nothing leaks into
                // later rounds.
                carry_->click();
                Expect(first_->text() == QStringLiteral("old") && selector_->currentIndex() == -1,
                       "carry-over");
                break;
            default:
                Calculate(QStringLiteral("9"), 1, QStringLiteral("x"));
                Expect(answer_->text() == QStringLiteral("old") && boxesClosed_ == boxesBefore + 1,
                       "9 - x");
                break;
            }
            if (i % 100 == 99) {
                Settle();
            }
        }
    }

    long BoxesClosed() const { return boxesClosed_; }
    long Mismatches() const { return mismatches_; }

private:
    void Calculate(const QString &first, int sign, const QString &second)
    {
        first_->setText(first);
        selector_->setCurrentIndex(sign);
        second_->setText(second);
        equals_->click();
    }

    void Expect(bool ok, const char *what)
    {
        // The counter goes up only on a mismatch, and keeps counting after the first five have
        // been printed.
        if (!ok && mismatches_++ < 5) {
            std::fprintf(stderr, "unexpected outcome: %s\n", what);
        }
    }

    QLineEdit *input_;
    QLineEdit *output_;
    QPushButton *convert_;
    QLineEdit *first_;
    QComboBox *selector_;
    QLineEdit *second_;
    QPushButton *equals_;
    QLineEdit *answer_;
    QPushButton *carry_;
    QTimer closer_;
    long boxesClosed_ = 0;
    long mismatches_ = 0;
};

} // namespace

// The offscreen platform warns about every shown box; one line per box would bury the figures.
void QuietBoxWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // This handler replaces Qt's own output, so every other message has to be written out below or
    // it would be lost.
    if (message.contains(QLatin1String("propagateSizeHints"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char *argv[])
{
    qInstallMessageHandler(QuietBoxWarnings);
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that. A value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The texts typed and expected use a decimal point, which another default locale might read or
    // write differently.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    TForm1 window;
    window.show();
    Settle();
    // Taken once the window is shown and settled, so the window itself belongs to the baseline.
    const qsizetype widgetsAtStart = QApplication::topLevelWidgets().size();
    const Memory start = ReadMemory();
    Print("start", start);

    Soak soak(window);
    // The warm-up lets one-time allocations such as caches happen first; growth is measured from
    // the figure after it, not from the start.
    soak.Conversions(kWarmUp);
    soak.Calculations(kWarmUp);
    Settle();
    const Memory warm = ReadMemory();
    Print("after warm-up", warm);

    soak.Conversions(kOperations);
    soak.Calculations(kOperations);
    Settle();
    const Memory end = ReadMemory();
    Print("end", end);

    const qsizetype widgetsAtEnd = QApplication::topLevelWidgets().size();
    const long growth = end.rssKiB - warm.rssKiB;
    // Each block of five calculator operations raises two boxes; every other conversion one.
    const long expectedBoxes = (kWarmUp + kOperations) / 2 + 2 * ((kWarmUp + kOperations) / 5);
    std::printf("%d + %d conversions and %d + %d calculator operations; %ld boxes closed "
                "(expected %ld), %ld unexpected outcomes\n",
                kWarmUp, kOperations, kWarmUp, kOperations, soak.BoxesClosed(), expectedBoxes,
                soak.Mismatches());
    std::printf("RSS growth after warm-up: %ld KiB (target below %ld KiB); top-level widgets "
                "%lld -> %lld\n",
                growth, kGrowthTargetKiB, static_cast<long long>(widgetsAtStart),
                static_cast<long long>(widgetsAtEnd));
    // All four conditions must hold. A box count that is off fails the run even when memory and
    // widgets are within target.
    const bool ok = growth < kGrowthTargetKiB && widgetsAtEnd == widgetsAtStart &&
                    soak.BoxesClosed() == expectedBoxes && soak.Mismatches() == 0;
    std::printf("%s\n", ok ? "soak: within target" : "soak: OFF TARGET");
    return ok ? 0 : 1;
}

// The cost of one page change in the real window, on Qt's offscreen platform (no painting, no
// D-Bus): the page control shows the next of two conversion pages, as a click on its tab or
// Ctrl+Tab does. Three cases:
//   no_reader          no assistive technology listens;
//   reader             one listens (the toolkit makes accessible objects for its events) and
//                      has read only shown pages;
//   reader_read_hidden one listens and, before each change, has read the page about to be shown
//                      while it was hidden (its state and its controls'), as a reader walking the
//                      whole tree does: that page's accessible objects are renewed.
// Every case reports items per second (one item = one page change). Run it in the users'
// locale: LANG=ja_JP.UTF-8 build-bench/bench/page_change/bench_page_change

#include "support/accessibility_active.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>

namespace {

using quantaro::TForm1;

enum class Reader
{
    None,
    ReadsShownPages,
    ReadsHiddenPage
};

// What a reader reads of a page: its state and every control's.
void ReadPage(QWidget *page)
{
    QList<QWidget *> widgets{page};
    widgets << page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget)) {
            benchmark::DoNotOptimize(accessible->state());
        }
    }
}

void PageChange(benchmark::State &state, Reader reader)
{
    if (!quantaro::test::ActivateAccessibility(reader != Reader::None)) {
        state.SkipWithError("the platform cannot switch accessibility");
        return;
    }
    TForm1 window;
    window.show();
    QApplication::processEvents();
    QTabWidget *pages = window.PageControl();
    // The time and length pages, which hold the most controls of the conversion pages.
    constexpr int kFirst = 2;
    constexpr int kSecond = 3;
    pages->setCurrentIndex(kFirst);
    for (const int page : {kFirst, kSecond}) {
        ReadPage(pages->widget(page)); // while shown or hidden: a reader's first look
    }
    int next = kSecond;
    for (auto _ : state) {
        if (reader == Reader::ReadsHiddenPage) {
            state.PauseTiming();
            ReadPage(pages->widget(next));
            state.ResumeTiming();
        }
        pages->setCurrentIndex(next);
        next = next == kFirst ? kSecond : kFirst;
    }
    state.SetItemsProcessed(state.iterations());
    quantaro::test::ActivateAccessibility(false);
}
BENCHMARK_CAPTURE(PageChange, no_reader, Reader::None);
BENCHMARK_CAPTURE(PageChange, reader, Reader::ReadsShownPages);
BENCHMARK_CAPTURE(PageChange, reader_read_hidden, Reader::ReadsHiddenPage);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

#include "conversion/unit_catalogue.h"

#include <QWidget>
#include <array>

class QScrollArea;
class QTabWidget;

namespace quantaro {

class ConversionPage;
class SimpleCalculator;

// The one window of the program: the page control with its nineteen pages and the calculator
// under it, at fixed pixel positions inside a scroll area, so that a smaller window scrolls
// instead of squeezing the controls.
class TForm1 : public QWidget
{
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Centres the window on the primary screen (see CentredWindowPosition).
    void FormCreate();

    QTabWidget *PageControl() const { return pageControl_; }
    // The conversion page of a quantity.
    ConversionPage *Page(Quantity quantity) const;
    SimpleCalculator *Calculator() const { return calculator_; }

private:
    void StepPage(int direction);

    QScrollArea *scrollArea_ = nullptr;
    QTabWidget *pageControl_ = nullptr;
    std::array<ConversionPage *, kQuantityCount> conversionPages_{};
    SimpleCalculator *calculator_ = nullptr;
};

// The one instance, set as soon as it is made and never changed while the program runs.
extern TForm1 *Form1;

} // namespace quantaro

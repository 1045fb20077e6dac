#pragma once

#include "conversion/unit_catalogue.h"
#include "ui/conversion_page_description.h"

#include <QList>
#include <QWidget>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quantaro {

// One unit category on screen: the from and to groups of radio buttons, the input and output
// fields and the convert button. All seventeen conversion pages are this class; what differs
// between them is the category and the page's description.
class ConversionPage : public QWidget
{
public:
    ConversionPage(const UnitCategory &category, const ConversionPageDescription &description,
                   QWidget *parent = nullptr);

    // The page's controls in the order the Tab key visits them (radio buttons other than the
    // checked one of a group are passed over by the Tab key).
    QList<QWidget *> FocusOrder() const;

    // The convert button's handler: reads the input and the checked units, converts, and
    // writes the output field as its very last step. Errors propagate to the dispatch.
    void ConvertClick();

protected:
    // The captions are measured when the page is first opened, not at start-up.
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *AddUnitGroup(int groupNumber, int firstRadio, const QRect &geometry,
                            const std::vector<QRect> &radios, bool fromSide,
                            QList<QRadioButton *> &buttons);
    static std::vector<bool> CheckedFlags(const QList<QRadioButton *> &buttons);

    const UnitCategory &category_;
    QGroupBox *fromGroup_ = nullptr;
    QGroupBox *toGroup_ = nullptr;
    QList<QRadioButton *> fromButtons_;
    QList<QRadioButton *> toButtons_;
    QLineEdit *input_ = nullptr;
    QLineEdit *output_ = nullptr;
    QPushButton *convert_ = nullptr;
    bool fittedToText_ = false;
};

} // namespace quantaro

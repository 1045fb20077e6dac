#include "ui/simple_calculator.h"

#include "calculator/simple_calculation.h"
#include "ui/accessibility/accessible_drop_down_list.h"
#include "ui/accessibility/announcer.h"
#include "ui/edit_field.h"
#include "ui/event_dispatch.h"
#include "ui/focus_chain.h"
#include "ui/text_fit.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace quantaro {

namespace {

// The operator list's items are 12 pixels high, so that the closed list is 18 pixels high. The
// items are drawn by the list's own delegate; this one only fixes their height.
class FixedHeightItemDelegate : public QAbstractItemDelegate
{
public:
    FixedHeightItemDelegate(QAbstractItemDelegate *drawing, int height, QObject *parent)
        : QAbstractItemDelegate(parent), drawing_(drawing), height_(height)
    {
        drawing_->setParent(this);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        drawing_->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {drawing_->sizeHint(option, index).width(), height_};
    }

private:
    QAbstractItemDelegate *drawing_;
    int height_;
};

constexpr int kSelectorItemHeight = 12;

// A term or the answer: the window's field, in the window font the group sets for its own
// controls.
QLineEdit *MakeField(QWidget *parent, const QString &name, const QString &spokenName,
                     const QRect &geometry)
{
    QLineEdit *field = MakeEditField(parent, name, spokenName, geometry);
    field->setFont(WindowFont());
    return field;
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(WindowFont());
    // Enter presses the focused button; no button is pressed by Enter from anywhere else.
    button->setAutoDefault(true);
    button->setDefault(false);
    GrowToShowCaption(button);
    return button;
}

} // namespace

SimpleCalculator::SimpleCalculator(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupBox36"));
    setTitle(QStringLiteral("簡易電卓"));
    setFont(WindowFont());

    firstTerm_ = MakeField(this, QStringLiteral("Edit35"), QStringLiteral("第１項"),
                           {QPoint(24, 16), kFieldSize});

    selector_ = new QComboBox(this);
    selector_->setObjectName(QStringLiteral("ComboBox1"));
    selector_->setAccessibleName(QStringLiteral("演算子"));
    selector_->setEditable(false);
    selector_->setFont(WindowFont());
    selector_->addItems(CalculatorSigns());
    selector_->setCurrentIndex(-1);
    selector_->setMaxVisibleItems(static_cast<int>(CalculatorSigns().size()));
    selector_->view()->setFont(WindowFont());
    selector_->view()->setItemDelegate(new FixedHeightItemDelegate(
        selector_->view()->itemDelegate(), kSelectorItemHeight, selector_));
    selector_->setGeometry(176, 16, 65, 18);
    SpeakItemChanges(selector_);

    secondTerm_ = MakeField(this, QStringLiteral("Edit36"), QStringLiteral("第２項"),
                            {QPoint(248, 16), kFieldSize});
    equals_ = MakeButton(this, QStringLiteral("Button18"), QStringLiteral("＝"), {176, 40, 65, 17});
    answer_ = MakeField(this, QStringLiteral("Edit37"), QStringLiteral("解"),
                        {QPoint(248, 40), kFieldSize});
    carry_ = MakeButton(this, QStringLiteral("Button19"), QStringLiteral("解を第１項に代入"),
                        {24, 40, 145, 17});

    ChainTabOrder(FocusOrder());

    BindClick(equals_, [this] { Button18Click(); });
    BindClick(carry_, [this] { Button19Click(); });
}

QList<QWidget *> SimpleCalculator::FocusOrder() const
{
    return {firstTerm_, selector_, secondTerm_, equals_, answer_, carry_};
}

// "＝": computes the answer from the two terms and the sign.
void SimpleCalculator::Button18Click()
{
    // The answer is written only after the calculation has succeeded.
    answer_->setText(
        CalculateAnswer(firstTerm_->text(), selector_->currentText(), secondTerm_->text()));
    Announce(this, SpokenField(answer_));
}

// "解を第１項に代入": carries the answer over to the first term and clears the rest.
void SimpleCalculator::Button19Click()
{
    // The selector's index -1 is Qt's "no item chosen".
    const int index = selector_->currentIndex();
    const CalculatorFields next =
        CarryOver({firstTerm_->text(), secondTerm_->text(), answer_->text(),
                   index >= 0 ? std::optional<int>(index) : std::nullopt});
    firstTerm_->setText(next.firstTerm);
    secondTerm_->setText(next.secondTerm);
    answer_->setText(next.answer);
    selector_->setCurrentIndex(next.selectedSign.value_or(-1));
    Announce(this, next.firstTerm.isEmpty()
                       ? QStringLiteral("第１項に代入、すべて空欄")
                       : QStringLiteral("第１項に代入 %1、ほかは空欄").arg(next.firstTerm));
}

} // namespace quantaro

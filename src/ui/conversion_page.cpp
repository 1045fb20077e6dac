#include "ui/conversion_page.h"

#include "conversion/convert_quantity.h"
#include "ui/conversion_page_layout.h"
#include "ui/event_dispatch.h"
#include "ui/text_fit.h"
#include "ui/window_fonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace quantaro {

namespace {

QString Numbered(const char *kind, int number)
{
    return QLatin1String(kind) + QString::number(number);
}

// A label keeps its left and top and takes the size of its text in the font it got. It is not
// sized here: a label that was never resized is sized to its text when it is first shown.
QLabel *AddLabel(QWidget *parent, int number, const QString &text, QPoint topLeft)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(Numbered("Label", number));
    label->setTextFormat(Qt::PlainText);
    label->move(topLeft);
    return label;
}

QLineEdit *AddField(QWidget *parent, int number, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(Numbered("Edit", number));
    field->setGeometry(geometry);
    // No length limit of the field's own: a long paste is kept whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setCursor(Qt::IBeamCursor);
    return field;
}

// A unit button reacts to a click anywhere in its rectangle, not only on its circle and caption.
class UnitRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }
};

// Only the checked button of a group is a Tab stop; the arrow keys still move among all of them.
void KeepCheckedButtonAsTabStop(QRadioButton *button)
{
    const auto update = [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    update(button->isChecked());
    QObject::connect(button, &QRadioButton::toggled, button, update);
}

} // namespace

ConversionPage::ConversionPage(const UnitCategory &category, const ConversionPageNames &names,
                               QWidget *parent)
    : QWidget(parent), category_(category)
{
    setObjectName(Numbered("TabSheet", names.tabSheet));
    const ConversionPageLayout layout =
        LayOutConversionPage(static_cast<int>(category.Units.size()), names);

    fromGroup_ = AddUnitGroup(names.fromGroup, names.firstFromRadio, layout.fromGroup,
                              layout.fromRadios, true, fromButtons_);
    toGroup_ = AddUnitGroup(names.fromGroup + 1, names.firstToRadio, layout.toGroup,
                            layout.toRadios, false, toButtons_);

    // The arrow is drawn in the window-text colour: black in a light colour scheme, and still
    // readable in a dark one.
    QLabel *arrow =
        AddLabel(this, names.arrowLabel, QStringLiteral("→"), layout.arrowLabel.topLeft());
    arrow->setFont(PixelFont(kWindowFontFamily, 27, true));

    AddLabel(this, names.inputLabel, QStringLiteral("換算前値"), layout.inputLabel.topLeft());
    AddLabel(this, names.inputLabel + 1, QStringLiteral("換算後値"), layout.outputLabel.topLeft());
    if (names.note) {
        AddLabel(this, names.note->label, names.note->caption, names.note->geometry.topLeft());
    }

    convert_ = new QPushButton(QStringLiteral("換算"), this);
    convert_->setObjectName(Numbered("Button", names.button));
    convert_->setGeometry(layout.convertButton);
    convert_->setAutoDefault(true); // Enter on the focused button presses it; no default button
    input_ = AddField(this, names.input, layout.input);
    output_ = AddField(this, names.output, layout.output);
    // A screen reader names each field by its label and the page's quantity.
    input_->setAccessibleName(QStringLiteral("換算前値（%1）").arg(category.PageCaption));
    output_->setAccessibleName(QStringLiteral("換算後値（%1）").arg(category.PageCaption));
    convert_->setAccessibleName(QStringLiteral("換算（%1）").arg(category.PageCaption));

    BindClick(convert_, [this] { ConvertClick(); });
}

QGroupBox *ConversionPage::AddUnitGroup(int groupNumber, int firstRadio, const QRect &geometry,
                                        const std::vector<QRect> &radios, bool fromSide,
                                        QList<QRadioButton *> &buttons)
{
    auto *group =
        new QGroupBox(fromSide ? QStringLiteral("換算前単位") : QStringLiteral("換算後単位"), this);
    group->setObjectName(Numbered("GroupBox", groupNumber));
    group->setGeometry(geometry);
    for (std::size_t k = 0; k < category_.Units.size(); ++k) {
        const UnitDef &unit = category_.Units[k];
        auto *radio = new UnitRadioButton(fromSide ? unit.FromCaption : unit.ToCaption, group);
        radio->setObjectName(Numbered("RadioButton", firstRadio + static_cast<int>(k)));
        radio->setGeometry(radios[k]);
        radio->setChecked(k == 0); // the base unit is chosen at start
        KeepCheckedButtonAsTabStop(radio);
        buttons << radio;
    }
    return group;
}

void ConversionPage::showEvent(QShowEvent *event)
{
    if (!fittedToText_) {
        fittedToText_ = true;
        for (QRadioButton *button : fromButtons_ + toButtons_) {
            GrowToShowCaption(button);
        }
        GrowToShowCaption(convert_);
    }
    QWidget::showEvent(event);
}

QList<QWidget *> ConversionPage::FocusOrder() const
{
    QList<QWidget *> order;
    for (QRadioButton *button : fromButtons_) {
        order << button;
    }
    for (QRadioButton *button : toButtons_) {
        order << button;
    }
    order << input_ << convert_ << output_;
    return order;
}

std::vector<bool> ConversionPage::CheckedFlags(const QList<QRadioButton *> &buttons)
{
    std::vector<bool> flags;
    flags.reserve(static_cast<std::size_t>(buttons.size()));
    for (const QRadioButton *button : buttons) {
        flags.push_back(button->isChecked());
    }
    return flags;
}

void ConversionPage::ConvertClick()
{
    const QString result = ConvertQuantity(category_, input_->text(), CheckedFlags(fromButtons_),
                                           CheckedFlags(toButtons_));
    output_->setText(result);
}

} // namespace quantaro

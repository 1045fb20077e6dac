#include "ui/conversion_page.h"

#include "conversion/convert_quantity.h"
#include "ui/accessibility/announcer.h"
#include "ui/conversion_page_layout.h"
#include "ui/edit_field.h"
#include "ui/event_dispatch.h"
#include "ui/text_fit.h"
#include "ui/window_fonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

ConversionPage::ConversionPage(const UnitCategory &category,
                               const ConversionPageDescription &description, QWidget *parent)
    : QWidget(parent), category_(category)
{
    Q_ASSERT(category.Id == description.quantity);
    setObjectName(Numbered("TabSheet", description.tabSheet));
    const int unitCount = static_cast<int>(category.Units.size());
    const ConversionPageLayout layout = LayOutConversionPage(unitCount, description);

    fromGroup_ = AddUnitGroup(description.fromGroup, description.firstFromRadio, layout.fromGroup,
                              layout.fromRadios, true, fromButtons_);
    toGroup_ = AddUnitGroup(description.fromGroup + 1, description.firstFromRadio + unitCount,
                            layout.toGroup, layout.toRadios, false, toButtons_);

    // The arrow is drawn in the window-text colour: black in a light colour scheme, and still
    // readable in a dark one.
    QLabel *arrow =
        AddLabel(this, description.arrowLabel, QStringLiteral("→"), layout.arrowLabel.topLeft());
    arrow->setFont(PixelFont(kWindowFontFamily, 27, true));

    AddLabel(this, description.inputLabel, QStringLiteral("換算前値"), layout.inputLabel.topLeft());
    AddLabel(this, description.inputLabel + 1, QStringLiteral("換算後値"),
             layout.outputLabel.topLeft());
    if (description.note) {
        AddLabel(this, description.note->label, description.note->caption.toString(),
                 description.note->geometry.topLeft());
    }

    convert_ = new QPushButton(QStringLiteral("換算"), this);
    convert_->setObjectName(Numbered("Button", description.button));
    convert_->setGeometry(layout.convertButton);
    convert_->setAutoDefault(true); // Enter on the focused button presses it; no default button
    // A screen reader names each field by its label and the page's quantity.
    input_ =
        MakeEditField(this, Numbered("Edit", description.input),
                      QStringLiteral("換算前値（%1）").arg(category.PageCaption), layout.input);
    output_ =
        MakeEditField(this, Numbered("Edit", description.output),
                      QStringLiteral("換算後値（%1）").arg(category.PageCaption), layout.output);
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
    // Its name for a screen reader whatever accessible role the group is given.
    group->setAccessibleName(group->title());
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
    // Heard where the focus stays (on the button): the field's name and its whole new text.
    Announce(this, SpokenField(output_));
}

} // namespace quantaro

#include "ui/constants_page.h"

#include "conversion/unit_catalogue.h"
#include "ui/focus_chain.h"
#include "ui/select_after_focus.h"
#include "ui/text_fit.h"
#include "ui/window_fonts.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace quantaro {

namespace {

// One physical constant: its name, its value as a display text (never parsed) and its unit.
struct ConstantRow
{
    const char16_t *nameLabel;
    const char16_t *name;
    const char16_t *valueField;
    const char16_t *value;
    const char16_t *unitLabel;
    const char16_t *unit;
};

// Top to bottom; the Tab key visits the value fields in this order.
constexpr ConstantRow kConstants[] = {
    {u"Label5", u"光速（真空中）", u"Edit38", u"2.99792458E+08", u"Label18", u"m/s"},
    {u"Label6", u"透磁率（真空中）", u"Edit39", u"4π E-07", u"Label19", u"H/m"},
    {u"Label7", u"誘電率（真空中）", u"Edit40", u"8.8541878E-12", u"Label20", u"F/m"},
    {u"Label8", u"電荷（電子）", u"Edit41", u"1.6021773E-19", u"Label21", u"C"},
    {u"Label9", u"プランク定数", u"Edit42", u"6.626075E-34", u"Label22", u"J･s"},
    {u"Label10", u"アボガドロ数", u"Edit43", u"6.022137E+23", u"Label23", u"mol"},
    {u"Label11", u"ファラデー定数", u"Edit44", u"9.648531E+04", u"Label24", u"C/mol"},
    {u"Label12", u"ボーア磁子", u"Edit45", u"9.274015E-24", u"Label25", u"J/T"},
    {u"Label13", u"気体定数", u"Edit46", u"8.31451", u"Label26", u"J/(mol･K)"},
    {u"Label14", u"モル体積（理想気体）", u"Edit47", u"0.0224141", u"Label27", u"m^3/mol"},
    {u"Label15", u"ボルツマン定数", u"Edit48", u"1.38066E-23", u"Label28", u"J/K"},
    // Standard gravity is an acceleration: m/s^2.
    {u"Label16", u"重力加速度", u"Edit49", u"9.80665", u"Label29", u"m/s^2"},
};

constexpr int kNameLeft = 16;
constexpr int kValueLeft = 128;
constexpr int kUnitLeft = 224;
constexpr int kRowPitch = 18;
constexpr int kFirstLabelTop = 9;
constexpr int kFirstValueTop = 6;
constexpr int kValueWidth = 90;
constexpr int kValueHeight = 20;

// One line of the prefix table: the symbol and exponent of a negative power, then of a positive
// one. The micro sign is the Greek small letter mu, U+03BC.
struct PrefixRow
{
    struct Cell
    {
        const char16_t *label;
        const char16_t *text;
    };
    Cell cells[4];
};

constexpr PrefixRow kPrefixes[] = {
    {{{u"Label79", u"a"}, {u"Label87", u"-18"}, {u"Label95", u"da"}, {u"Label103", u" +1"}}},
    {{{u"Label80", u"f"}, {u"Label88", u"-15"}, {u"Label96", u"h"}, {u"Label104", u" +2"}}},
    {{{u"Label81", u"p"}, {u"Label89", u"-12"}, {u"Label97", u"k"}, {u"Label105", u" +3"}}},
    {{{u"Label82", u"n"}, {u"Label90", u" -9"}, {u"Label98", u"M"}, {u"Label106", u" +6"}}},
    {{{u"Label83", u"\u03BC"}, {u"Label91", u" -6"}, {u"Label99", u"G"}, {u"Label107", u" +9"}}},
    {{{u"Label84", u"m"}, {u"Label92", u" -3"}, {u"Label100", u"T"}, {u"Label108", u"+12"}}},
    {{{u"Label85", u"c"}, {u"Label93", u" -2"}, {u"Label101", u"P"}, {u"Label109", u"+15"}}},
    {{{u"Label86", u"d"}, {u"Label94", u" -1"}, {u"Label102", u"E"}, {u"Label110", u"+18"}}},
};

constexpr int kPrefixColumnLefts[] = {16, 32, 64, 80};
constexpr int kPrefixFirstTop = 16;
constexpr int kPrefixRowPitch = 16;

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QLabel *MakeLabel(QWidget *parent, const char16_t *name, const char16_t *text, int left, int top,
                  const QFont &font = WindowFont())
{
    auto *label = new QLabel(parent);
    label->setObjectName(Text(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(Text(text));
    // Not sized here: a label that was never resized takes the size of its text when it is first
    // shown, so the page's texts are measured when the page is opened, not at start-up.
    label->move(left, top);
    return label;
}

// A read-only value field: the user can select and copy its text, never change it. Sunken
// frame on the button-face colour of whatever colour scheme is in force.
class ValueField : public QLineEdit
{
public:
    explicit ValueField(QWidget *parent) : QLineEdit(parent) { TakeButtonFace(); }

protected:
    void changeEvent(QEvent *event) override
    {
        // A new scheme brings a new button face; setting the same one again sends nothing.
        if (event->type() == QEvent::PaletteChange) {
            TakeButtonFace();
        }
        QLineEdit::changeEvent(event);
    }

private:
    void TakeButtonFace()
    {
        QPalette face = palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            face.setColor(group, QPalette::Base, face.color(group, QPalette::Button));
        }
        setPalette(face);
    }
};

QLineEdit *MakeValueField(QWidget *parent, const char16_t *name, const char16_t *text, int left,
                          int top)
{
    auto *field = new ValueField(parent);
    field->setObjectName(Text(name));
    field->setFont(WindowFont());
    field->setFrame(true);
    field->setReadOnly(true);
    field->setText(Text(text));
    field->setCursorPosition(0);
    field->setGeometry(left, top, kValueWidth, kValueHeight);
    SelectAllAfterFocusArrives(field);
    return field;
}

} // namespace

ConstantsPage::ConstantsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));

    int row = 0;
    for (const ConstantRow &constant : kConstants) {
        const int labelTop = kFirstLabelTop + kRowPitch * row;
        // The names stand in a 112-pixel column: "モル体積（理想気体）" would run into its value
        // field in the monospaced stand-in.
        QLabel *name = MakeLabel(this, constant.nameLabel, constant.name, kNameLeft, labelTop,
                                 ProportionalWindowFont());
        QLineEdit *value = MakeValueField(this, constant.valueField, constant.value, kValueLeft,
                                          kFirstValueTop + kRowPitch * row);
        MakeLabel(this, constant.unitLabel, constant.unit, kUnitLeft, labelTop);
        // A screen reader names each field by the constant it holds and says its unit after the
        // value, as the row reads: "光速（真空中） 2.99792458E+08 m/s".
        name->setBuddy(value);
        value->setAccessibleDescription(Text(constant.unit));
        focusOrder_ << value;
        ++row;
    }

    // Pi, to the right of the first row: the digits every conversion step with pi uses.
    QLabel *pi = MakeLabel(this, u"Label117", u"π＝", 264, 9);
    QLineEdit *piValue = MakeValueField(this, u"Edit51", kPiText, 296, 6);
    pi->setBuddy(piValue);
    focusOrder_ << piValue;

    auto *prefixes = new QGroupBox(QStringLiteral("接頭語 (10^x)"), this);
    prefixes->setObjectName(QStringLiteral("GroupBox31"));
    prefixes->setFont(WindowFont());
    prefixes->setGeometry(288, 48, 113, 153);
    int line = 0;
    for (const PrefixRow &prefix : kPrefixes) {
        int column = 0;
        for (const PrefixRow::Cell &cell : prefix.cells) {
            MakeLabel(prefixes, cell.label, cell.text, kPrefixColumnLefts[column],
                      kPrefixFirstTop + kPrefixRowPitch * line);
            ++column;
        }
        ++line;
    }

    ChainTabOrder(focusOrder_);
}

void ConstantsPage::showEvent(QShowEvent *event)
{
    if (!fittedToText_) {
        fittedToText_ = true;
        for (QWidget *field : focusOrder_) {
            GrowToShowText(static_cast<QLineEdit *>(field));
        }
    }
    QWidget::showEvent(event);
}

QList<QWidget *> ConstantsPage::FocusOrder() const
{
    return focusOrder_;
}

} // namespace quantaro

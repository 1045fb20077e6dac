#include "ui/about_page.h"

#include "quantaro/version.h"
#include "ui/window_fonts.h"

#include <QLabel>

#ifndef QUANTARO_CREDIT
#error "QUANTARO_CREDIT, the about page's credit line, is defined by the build"
#endif

namespace quantaro {

namespace {

struct AboutLabel
{
    const char16_t *name;
    int left;
    int top;
    QString text;
    const QString &family;
    int pixelSize;
};

} // namespace

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setFocusPolicy(Qt::NoFocus);

    // Every label of the page is bold, in the window-text colour (black in a light colour scheme,
    // readable in a dark one), and sizes itself to its text.
    const AboutLabel labels[] = {
        {u"Label1", 24, 32, QStringLiteral("物理量単位換算ソフト"), kWindowFontFamily, 19},
        {u"Label2", 48, 64, QStringLiteral("Quantaro"), kLatinFontFamily, 48},
        {u"Label3", 104, 128, QStringLiteral("Ver." QUANTARO_VERSION), kLatinFontFamily, 19},
        {u"Label31", 192, 136, QStringLiteral("(2002 / 3 / 20  Update)"), kLatinFontFamily, 12},
        {u"Label4", 176, 200, QString::fromUtf8(QUANTARO_CREDIT), kLatinFontFamily, 12},
    };
    for (const AboutLabel &entry : labels) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromUtf16(entry.name));
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::NoFocus);
        label->setFont(PixelFont(entry.family, entry.pixelSize, true));
        label->setText(entry.text);
        label->move(entry.left, entry.top);
        label->adjustSize();
    }
}

} // namespace quantaro

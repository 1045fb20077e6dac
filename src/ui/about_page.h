#pragma once

#include <QWidget>

namespace quantaro {

// TabSheet1, "製品情報": the product's name, version, date and credit line. Takes no focus.
class AboutPage : public QWidget
{
public:
    explicit AboutPage(QWidget *parent = nullptr);
};

} // namespace quantaro

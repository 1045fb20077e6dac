#pragma once

#include <QList>
#include <QWidget>

namespace quantaro {

// TabSheet2, "物理定数": twelve physical constants and pi in read-only fields, and the table of
// decimal prefixes. Nothing on it computes.
class ConstantsPage : public QWidget
{
public:
    explicit ConstantsPage(QWidget *parent = nullptr);

    // The value fields in the order the Tab key visits them.
    QList<QWidget *> FocusOrder() const;

protected:
    // The values are measured when the page is first opened, not at start-up.
    void showEvent(QShowEvent *event) override;

private:
    QList<QWidget *> focusOrder_;
    bool fittedToText_ = false;
};

} // namespace quantaro

#pragma once

#include <QAccessibleWidget>

class QWidget;

namespace quantaro {

// A page of a page control, read like the tab that shows it. It remembers whether a reader has
// read it while it was hidden (RenewAccessibleObjects).
class AccessiblePage : public QAccessibleWidget
{
public:
    explicit AccessiblePage(QWidget *page);

    QAccessible::State state() const override;
    QAccessibleInterface *child(int index) const override;

    bool ReadWhileHidden() const { return readWhileHidden_; }

private:
    void NoteRead() const;

    mutable bool readWhileHidden_ = false;
};

// A screen reader keeps what it has read of an object under the object's identity, and the
// toolkit tells it of a page being shown only that the page is now "showing", never that it is
// "visible" again: a page the reader read while it was hidden (its state, or its controls
// through it) would stay "not visible" to the reader, which then skips the page and everything
// on it. Just before page, hidden, is shown: if a reader listens and has read the page while it
// was hidden, gives the page and every widget on it new accessible objects, with new
// identities, dropping the old ones, so that the reader reads them afresh. Otherwise the page's
// objects keep their identities, and a reader's references to them still answer.
void RenewAccessibleObjects(QWidget *page);

} // namespace quantaro

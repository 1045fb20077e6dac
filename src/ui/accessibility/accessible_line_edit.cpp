/*
 * Lets a screen reader read and edit a single-line field through the toolkit's text and
 * editable-text interfaces. Value, character count, text ranges and character rectangles all work
 * from shownText(), so their offsets agree, also where a mask is shown. Insertion and deletion are
 * both reduced to replaceText(), which shares the editable() check with setText(). Caret and
 * selection live in the field alone, and nothing is cached here.
 */
#include "ui/accessibility/accessible_line_edit.h"

#include "ui/accessibility/whole_text_run.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace quantaro {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

QLineEdit *AccessibleLineEdit::field() const
{
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleLineEdit::shownText() const
{
    // Echo modes other than Normal go through displayText(), which gives mask characters for
    // Password and an empty string for NoEcho.
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
}

bool AccessibleLineEdit::editable() const
{
    // A disabled field refuses changes here as well; state() leaves that part to the base class's
    // disabled flag.
    return !field()->isReadOnly() && field()->isEnabled();
}

QString AccessibleLineEdit::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return shownText();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleLineEdit::setText(QAccessible::Text kind, const QString &text)
{
    // Only the value is the field's text; a name or description is handled by the base class and
    // is not subject to the editable check.
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    if (editable()) {
        field()->setText(text);
    }
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return state;
}

void *AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A field has at most one selection, so index 0 is the only one that can give a range;
    // otherwise the offsets stay 0 and 0.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int AccessibleLineEdit::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // The field takes a start and a length: 2 to 5 is passed as 2 and 3. An end before the
        // start gives a negative length, which selects leftwards.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleLineEdit::cursorPosition() const
{
    return field()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset) {
        return {};
    }
    return shownText().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return static_cast<int>(shownText().size());
}

// The field scrolls its text; the caret's rectangle says where the shown text stands, and the
// other characters are measured from it.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString shown = shownText();
    // An offset equal to the length is the place after the last character and has no rectangle.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics = field()->fontMetrics();
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With the caret at x 50 after 40 pixels of text, a character with 16 pixels of text before it
    // starts at 50 + 16 - 40 = 26. Scrolling moves the caret's rectangle, so it is accounted for.
    const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                      caret.height());
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local)) {
        return -1;
    }
    // Given a point, this query returns the text position at that point, not the caret's own; the
    // point must be in the field's coordinates.
    return field()->inputMethodQuery(Qt::ImCursorPosition, QPointF(local)).toInt();
}

void AccessibleLineEdit::scrollToSubstring(int /*startIndex*/, int endIndex)
{
    // The field scrolls to keep its caret visible, so the caret moves along with the view.
    field()->setCursorPosition(endIndex);
}

QString AccessibleLineEdit::attributes(int offset, int *startOffset, int *endOffset) const
{
    WholeTextRun(offset, characterCount(), startOffset, endOffset);
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (!editable() || startOffset < 0 || startOffset > endOffset) {
        return;
    }
    // Inserting replaces the selection: in "abcd", 1 to 3 with "X" gives "aXd". An equal start and
    // end selects nothing and only places the caret, which makes a plain insertion; an empty text
    // makes a deletion.
    field()->setSelection(startOffset, endOffset - startOffset);
    field()->insert(text);
}

} // namespace quantaro

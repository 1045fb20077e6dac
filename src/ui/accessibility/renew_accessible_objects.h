#pragma once

class QWidget;

namespace quantaro {

// Gives root and every widget in it new accessible objects, with new identities, dropping the
// old ones. Call it just before a hidden page is shown. A screen reader keeps what it has read
// of an object, and the toolkit tells it of a page being shown only that the page is now
// "showing", never that it is "visible" again: a page read while it was hidden would stay
// "not visible" to the reader, which then skips the page and everything on it. Under new
// identities the reader reads the shown page afresh.
void RenewAccessibleObjects(QWidget *root);

} // namespace quantaro

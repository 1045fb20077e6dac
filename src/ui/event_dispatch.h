#pragma once

#include <functional>

class QAbstractButton;

namespace quantaro {

// The window's event dispatch for clicks: every click handler runs through RunClickHandler, the
// one place that catches an error escaping a handler and hands it to ReportError. Handlers
// themselves contain no error handling, and no exception ever reaches Qt's event loop.
void RunClickHandler(const std::function<void()> &handler);

// Binds a button's click (mouse, Space, or Enter on the focused button) to a handler.
void BindClick(QAbstractButton *button, std::function<void()> handler);

} // namespace quantaro

#pragma once

#include "core/errors.h"

namespace quantaro {

// Shows a failed action's error in an application-modal box: the application title as caption,
// the critical icon, one OK button, the message followed by ".". Returns when the box is closed.
void ReportError(const Exception &error);

} // namespace quantaro

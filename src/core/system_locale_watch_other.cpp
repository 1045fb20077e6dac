#include "core/system_locale_watch.h"

// Qt reads the system locale once, at start-up, on these systems: nothing to watch.

namespace quantaro {

SystemLocaleWatch::SystemLocaleWatch() = default;

SystemLocaleWatch::~SystemLocaleWatch() = default;

} // namespace quantaro

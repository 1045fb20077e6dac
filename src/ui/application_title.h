#pragma once

#include "quantaro/version.h"

#include <QString>

namespace quantaro {

// The application title: the window caption, the task-bar text and the caption of every report
// box. Written once, here.
inline QString ApplicationTitle()
{
    return QStringLiteral("物理量単位換算ソフト「Quantaro」Ver." QUANTARO_VERSION);
}

} // namespace quantaro

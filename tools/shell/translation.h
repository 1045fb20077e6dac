#pragma once

// The command's own texts in the user's language (translations/quantaro-convert_*.ts).

#include <QByteArray>

namespace quantaro::shell {

// One text, marked for lupdate with QT_TRANSLATE_NOOP in the context "quantaro-convert", as
// UTF-8: its translation for the user's messages locale, else the English source text.
QByteArray Tr(const char *source);

} // namespace quantaro::shell

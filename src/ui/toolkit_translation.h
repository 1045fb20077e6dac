#pragma once

class QLocale;
class QTranslator;

namespace quantaro {

// Qt's own texts in the user's language: a field's context menu, the tab row's scroll arrows,
// the buttons of the toolkit's dialogs. Loads Qt's translation for `locale` (qtbase_ja.qm on a
// Japanese desktop; Debian ships it in qt6-translations-l10n) from Qt's translations directory
// and installs it on the application, which owns it. The texts the window fixes itself keep
// their words in every language: the failure box's OK. Returns the installed translation, or
// nullptr where Qt has none for the locale (then Qt's texts stay English). Needs the application
// object; call it before the first widget is made, as a widget takes Qt's texts when it is made.
QTranslator *InstallToolkitTranslation(const QLocale &locale);

} // namespace quantaro

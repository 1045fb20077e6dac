#include "core/system_locale_watch.h"

#include "core/number_text.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cwchar>
#include <windows.h>

namespace quantaro {

namespace {

// Qt (6.4) passes WM_SETTINGCHANGE to its windows without telling anyone that the locale
// changed: no QEvent::LocaleChange, and its system locale keeps no copy of the separators, so
// only number text's own answers go stale.
//
// A switch to another region is followed only as far as Qt follows it: Qt keeps the locale id it
// read at start-up (renewed only by its LocaleChanged query, which nothing sends while the program
// runs), and Windows gives the user's own separators only for the user's current locale. Number
// text then writes and reads as Qt does, with that old locale's standard separators.
class RegionalSettingsFilter final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "windows_generic_MSG" || eventType == "windows_dispatcher_MSG") {
            const auto *msg = static_cast<const MSG *>(message);
            // lParam names the settings that changed; it may be null.
            if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
                std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0) {
                ForgetLocaleAnswers();
            }
        }
        return false; // Qt still handles the message
    }
};

} // namespace

SystemLocaleWatch::SystemLocaleWatch() : filter_(std::make_unique<RegionalSettingsFilter>())
{
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}

// The filter leaves Qt's list as it is destroyed.
SystemLocaleWatch::~SystemLocaleWatch() = default;

} // namespace quantaro

#pragma once

#include <QAbstractNativeEventFilter>
#include <memory>

namespace quantaro {

// Keeps number text in step with the user's regional settings while the program runs: on
// Windows, where Qt's system locale answers from those settings as they stand, it watches the
// system's notice that they changed (WM_SETTINGCHANGE "intl", sent to every top-level window)
// and makes number text ask the locale again (ForgetLocaleAnswers). Elsewhere the system locale
// never changes under a running program, and it does nothing.
//
// Made after the QCoreApplication and gone before it. Qt hands the filter only the messages of
// its own windows, so the program needs a top-level window for the notice to reach it.
class SystemLocaleWatch
{
public:
    SystemLocaleWatch();
    ~SystemLocaleWatch();
    SystemLocaleWatch(const SystemLocaleWatch &) = delete;
    SystemLocaleWatch &operator=(const SystemLocaleWatch &) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> filter_; // none where nothing is to be watched
};

} // namespace quantaro

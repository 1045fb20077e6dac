/*
 * Rewrites an environment so that LANG alone picks a program's locale, checks that a locale can be
 * loaded, and shortens its name.
 */
#include "launch_locale.h"

#include <clocale>
#include <locale.h>

namespace startup_bench {

std::vector<std::string> WithLocale(const std::vector<std::string> &environment,
                                    const std::string &locale)
{
    std::vector<std::string> result;
    for (const std::string &entry : environment) {
        const bool overrides = entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 ||
                               entry.rfind("LANGUAGE=", 0) == 0;
        if (!overrides) {
            result.push_back(entry);
        }
    }
    result.push_back("LANG=" + locale);
    return result;
}

bool LocaleIsAvailable(const std::string &locale)
{
    // newlocale only builds a locale object, so this process's own locale stays unchanged.
    const locale_t loaded = newlocale(LC_ALL_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
    if (loaded == static_cast<locale_t>(nullptr)) {
        return false;
    }
    freelocale(loaded);
    return true;
}

std::string ShortLocaleName(const std::string &locale)
{
    // Without "." or "@" the search gives npos and the whole name is kept.
    return locale.substr(0, locale.find_first_of(".@"));
}

} // namespace startup_bench

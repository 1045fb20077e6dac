// The locale a launched program runs in, given to it through its environment the way a desktop
// session gives it: LANG names the locale and nothing overrides it.
#pragma once

#include <string>
#include <vector>

namespace startup_bench {

// The environment with LANG set to the locale and LC_ALL, every other LC_* variable and LANGUAGE
// removed, so that the locale alone decides every category and the language of messages.
std::vector<std::string> WithLocale(const std::vector<std::string> &environment,
                                    const std::string &locale);

// True when the C library can load the locale (generated, like ja_JP.UTF-8 after locale-gen, or
// built in, like C.UTF-8). A missing one would silently fall back to C and measure that instead.
bool LocaleIsAvailable(const std::string &locale);

// The locale without its encoding, for the headings of ratio columns: "ja_JP.UTF-8" -> "ja_JP".
std::string ShortLocaleName(const std::string &locale);

} // namespace startup_bench

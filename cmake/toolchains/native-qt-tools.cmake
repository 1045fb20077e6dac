# What the cross toolchain files share: the find modes (headers, libraries and CMake packages
# from the target, programs from the build machine) and Qt's code generators and lrelease from
# the build machine's own Qt (Debian's qt6-base-dev and qt6-l10n-tools).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE quantaro_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the Qt that runs on the build machine")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${quantaro_build_triplet}/cmake CACHE PATH
    "CMake packages of the Qt that runs on the build machine")
# Qt's translation tools (LinguistTools: lupdate, lrelease) are the build machine's too. Debian's
# Qt for the target was not itself cross-built, so Qt looks for no tools package under
# QT_HOST_PATH; Qt 6.4 took them from QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH, but Qt 6.8 keeps
# only the entries of that list that end in lib/cmake or in the target's library directory, which
# the build machine's (lib/<build triplet>/cmake) is not. The package's own directory, CMake's
# hint for one package, works with both.
set(Qt6LinguistTools_DIR ${QT_HOST_PATH_CMAKE_DIR}/Qt6LinguistTools CACHE PATH
    "The CMake package of Qt's translation tools of the build machine")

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
# Qt's tools packages (LinguistTools: lrelease) are looked up there too, not among the target's.
set(QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH ${QT_HOST_PATH_CMAKE_DIR} CACHE STRING
    "Where Qt looks for its tools packages of the build machine")

# What the Debian cross toolchain files share; they set QUANTARO_TARGET_TRIPLET (the multiarch
# triplet, also the prefix of the cross compiler) and QUANTARO_TARGET_EMULATOR (the qemu-user
# program) first.
set(CMAKE_C_COMPILER ${QUANTARO_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QUANTARO_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUANTARO_TARGET_TRIPLET})

# Debian's multiarch libraries live in the root file system under lib/<triplet>, beside the
# native ones, so the root is "/" and the triplet keeps the two apart. Headers, libraries and CMake
# packages come from the target; programs (the build's tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's code generators run on the build machine: the native Qt's host tools.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE quantaro_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the Qt that runs on the build machine")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${quantaro_build_triplet}/cmake CACHE PATH
    "CMake packages of the Qt that runs on the build machine")
# Qt's tools packages (LinguistTools: lrelease) are looked up there too, not among the target's.
set(QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH ${QT_HOST_PATH_CMAKE_DIR} CACHE STRING
    "Where Qt looks for its tools packages of the build machine")

# The target's programs run under qemu-user. Debian's multiarch libc puts the target's dynamic
# loader where the program asks for it, and the loader finds the libraries under lib/<triplet>,
# so qemu needs no separate sysroot.
find_program(QUANTARO_EMULATOR_PROGRAM ${QUANTARO_TARGET_EMULATOR} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUANTARO_EMULATOR_PROGRAM})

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
include(${CMAKE_CURRENT_LIST_DIR}/native-qt-tools.cmake)

# The target's programs run under qemu-user. Debian's multiarch libc puts the target's dynamic
# loader where the program asks for it, and the loader finds the libraries under lib/<triplet>,
# so qemu needs no separate sysroot.
find_program(QUANTARO_EMULATOR_PROGRAM ${QUANTARO_TARGET_EMULATOR} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUANTARO_EMULATOR_PROGRAM})

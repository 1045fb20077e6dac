# A check that this configure cannot register (a tool it needs is missing) is said here, not left
# out in silence: a warning at configure time, and a line in <build>/checks-not-registered.txt,
# which the test command lists among what it skipped. Under CI=true, where scripts/setup has
# installed every tool, the configure stops instead.
file(REMOVE "${PROJECT_BINARY_DIR}/checks-not-registered.txt")

function(quantaro_check_not_registered name reason)
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "${name} cannot be registered: ${reason}. "
                            "scripts/setup installs it; under CI=true a missing check fails.")
    endif()
    message(WARNING "${name} is not registered: ${reason}")
    file(APPEND "${PROJECT_BINARY_DIR}/checks-not-registered.txt"
         "${name} not registered (${reason})\n")
endfunction()

# A check that only Linux has by nature (fontconfig, AT-SPI and Orca, the desktop entry's
# validators): not registered in a Windows tree, and listed in
# <build>/linux-only-checks.txt, which the Windows stage prints. Returns true in `result` where
# the check is to be registered.
file(REMOVE "${PROJECT_BINARY_DIR}/linux-only-checks.txt")

function(quantaro_linux_only result name reason)
    if(WIN32)
        file(APPEND "${PROJECT_BINARY_DIR}/linux-only-checks.txt" "${name}: ${reason}\n")
        set(${result} FALSE PARENT_SCOPE)
    else()
        set(${result} TRUE PARENT_SCOPE)
    endif()
endfunction()

# CTest keeps only the first 1024 bytes of a passing test's output, in its reports too: the test
# command reads the Qt Test functions that skipped themselves from there, and a long test's
# skips come late.
file(WRITE "${PROJECT_BINARY_DIR}/CTestCustom.cmake"
     "set(CTEST_CUSTOM_MAXIMUM_PASSED_TEST_OUTPUT_SIZE 4194304)\n")

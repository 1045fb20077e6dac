# Cross build for 64-bit Windows on an x86-64 Debian: Debian's MinGW-w64 compiler with POSIX
# threads (g++-mingw-w64-x86-64-posix, whose C++ runtime has std::thread and std::mutex), a Qt for
# Windows built from Debian's own qt6-base source (scripts/windows-qt, which prints its prefix),
# and Qt's host tools (moc, rcc, uic, lrelease) from the native Qt. Programs and tests run under
# Wine. Used by scripts/windows-qt for Qt itself and by the windows preset for Quantaro.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quantaro_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quantaro_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quantaro_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quantaro_mingw}-windres)
# No link time in the programs and DLLs (the PE header's time stamps, and its checksum over
# them), Qt's and Quantaro's: two builds of the same source give the same bytes on any machine.
foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
endforeach()

# The Windows Qt (QUANTARO_WINDOWS_QT, a prefix made by scripts/windows-qt) and the MinGW
# headers and libraries; programs come from the build machine.
set(QUANTARO_WINDOWS_QT "$ENV{QUANTARO_WINDOWS_QT}" CACHE PATH
    "Prefix of the Qt for Windows (scripts/windows-qt prints it)")
set(CMAKE_FIND_ROOT_PATH /usr/${quantaro_mingw})
if(QUANTARO_WINDOWS_QT)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${QUANTARO_WINDOWS_QT})
endif()
# A tree configured with another Qt for Windows (another of windows-qt's builds) would go on
# finding that Qt's CMake packages, whose folders are cached: they are looked up again.
if(QUANTARO_WINDOWS_QT AND DEFINED CACHE{Qt6_DIR})
    string(FIND "$CACHE{Qt6_DIR}" "${QUANTARO_WINDOWS_QT}/" quantaro_at)
    if(NOT quantaro_at EQUAL 0)
        get_property(quantaro_cached DIRECTORY PROPERTY CACHE_VARIABLES)
        foreach(quantaro_name IN LISTS quantaro_cached)
            if(quantaro_name MATCHES "^Qt6.*_DIR$")
                unset(${quantaro_name} CACHE)
            endif()
        endforeach()
    endif()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/native-qt-tools.cmake)

# The programs and tests run under Wine (scripts/lib/wine-run: the Wine prefix, the DLL path).
find_program(QUANTARO_WINE_RUN wine-run PATHS ${CMAKE_CURRENT_LIST_DIR}/../../scripts/lib
             NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUANTARO_WINE_RUN} --dll-dir ${QUANTARO_WINDOWS_QT}/bin)

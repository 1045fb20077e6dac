# Run by `cmake --install` (and cpack) in a Windows tree: installs into the prefix the DLLs that
# the programs and plugins import, and the DLLs those import, as their import tables name them.
# Set by QuantaroWindowsPackage.cmake:
#   quantaro_runtime_executables, quantaro_runtime_libraries   the files to read
#   quantaro_runtime_dirs       where the DLLs to ship are (Qt's bin, the MinGW-w64 runtime's)
#   quantaro_windows_dlls       Wine's DLLs, which stand for Windows' own: found there, left out
#   quantaro_objdump            the MinGW-w64 objdump, which reads the import tables
#   quantaro_strip              the MinGW-w64 strip, for `cmake --install --strip` and cpack
#   quantaro_installed_plugins  the plugins as installed (relative to the prefix), stripped too:
#                               install(IMPORTED_RUNTIME_ARTIFACTS) copies them as they are
#
# CMake's reading resolves a DLL by its name in lower case (Windows matches names without
# regard to case); on this case-sensitive file system that misses Qt6Core.dll and its kin. The
# names it leaves unresolved are looked up here without regard to case, and their own imports
# read in turn.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${quantaro_objdump})

# Every DLL of the runtime folders by its name in lower case; the first folder wins, as in the
# search.
foreach(dir IN LISTS quantaro_runtime_dirs)
    file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.[dD][lL][lL]")
    foreach(dll IN LISTS dlls)
        cmake_path(GET dll FILENAME name)
        string(TOLOWER "${name}" key)
        if(NOT DEFINED quantaro_dll_${key})
            set(quantaro_dll_${key} "${dll}")
        endif()
    endforeach()
endforeach()

set(executables ${quantaro_runtime_executables})
set(libraries ${quantaro_runtime_libraries})
set(shipped)
while(executables OR libraries)
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES ${executables}
        LIBRARIES ${libraries}
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved
        DIRECTORIES ${quantaro_runtime_dirs} ${quantaro_windows_dlls}
        # API sets: names Windows maps to its own DLLs, no files anywhere.
        PRE_EXCLUDE_REGEXES "^api-ms-win-" "^ext-ms-win-"
        POST_EXCLUDE_REGEXES "^${quantaro_windows_dlls}/")
    set(executables)
    set(libraries)
    foreach(name IN LISTS unresolved)
        # CMake names it in lower case (Debian 12's 3.25) or as the import table does (Debian
        # 13's 3.31).
        string(TOLOWER "${name}" key)
        if(NOT DEFINED quantaro_dll_${key})
            message(FATAL_ERROR "${name} is imported but is neither in ${quantaro_runtime_dirs} "
                                "nor one of Windows' own DLLs (${quantaro_windows_dlls})")
        endif()
        list(APPEND resolved "${quantaro_dll_${key}}")
        list(APPEND libraries "${quantaro_dll_${key}}")
    endforeach()
    if(shipped)
        list(REMOVE_ITEM libraries ${shipped})
    endif()
    list(APPEND shipped ${resolved})
    list(REMOVE_DUPLICATES shipped)
endwhile()

list(SORT shipped)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE SHARED_LIBRARY FILES ${shipped})
# Debian's MinGW-w64 runtime DLLs keep their symbols (libstdc++-6.dll is 23 MB with them, 2 MB
# without), and a user has no debugger to read them.
if(CMAKE_INSTALL_DO_STRIP)
    set(installed ${quantaro_installed_plugins})
    foreach(dll IN LISTS shipped)
        cmake_path(GET dll FILENAME name)
        list(APPEND installed ${name})
    endforeach()
    foreach(file IN LISTS installed)
        execute_process(COMMAND ${quantaro_strip} "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
